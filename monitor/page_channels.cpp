// The channel pages: Temperature, Counter 1 and 2 and the eight analog channels, each its
// chart with the chart's name, the analog ones with their multiplier and Refresh. Their tabs
// are there from the start; a page's controls and chart are built when it is first shown or
// its chart first printed, and until then the page's name and multiplier are kept for it.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "monitor/chartlayer.h"
#include "monitor/form.h"
#include "platform/lazypage.h"
#include "platform/controls.h"
#include "platform/core/cp1252.h"
#include "platform/widgets.h"

namespace monitor {

namespace {
constexpr int kCoarseMax = 100;  // multiplier bars: 0..100 and 0..999 thousandths
constexpr int kFineMax = 999;

// Channel n of page "Analog n", 0 for the other channel pages.
int AnalogOf(ChartId id) { return id >= kChannelChartA1 ? id - kChannelChartA1 + 1 : 0; }
}  // namespace

void TForm1::BuildChannelPages() {
  for (int id = kChannelChartT1; id < kChartCount; ++id) {
    const ChartInfo& info = ChartInfoOf(id);
    const QString caption = QString::fromLatin1(info.title);
    auto* p = new platform::LazyPage([this, id] { BuildChannelPage(static_cast<ChartId>(id)); });
    p->setObjectName(QString::fromLatin1(info.pageName));
    p->setAccessibleName(caption);
    PageControl1->addTab(p, caption);
    if (const int n = AnalogOf(static_cast<ChartId>(id)))
      TabSheetA[n] = p;
    else if (id == kChannelChartT1)
      TabSheetT1 = p;
    else if (id == kChannelChartC1)
      TabSheetC1 = p;
    else
      TabSheetC2 = p;
    channels_[static_cast<std::size_t>(id)].name = caption;
  }
}

QWidget* TForm1::PageOf(ChartId id) const {
  if (const int n = AnalogOf(id)) return TabSheetA[n];
  return id == kChannelChartT1 ? TabSheetT1 : id == kChannelChartC1 ? TabSheetC1 : TabSheetC2;
}

QLineEdit* TForm1::NameEdit(ChartId id) const {
  if (const int n = AnalogOf(id)) return AName[n];
  return id == kChannelChartT1 ? T1Name : id == kChannelChartC1 ? C1Name : C2Name;
}

void TForm1::BuildChannelPage(ChartId id) {
  if (NameEdit(id)) return;  // built already
  const int n = AnalogOf(id);
  const ChartInfo& info = ChartInfoOf(id);
  const QString caption = QString::fromLatin1(info.title);
  // "T1Name" on page "TabSheetT1"; its Print button is Button3, those of the counter pages
  // Button1 and Button2, that of page "Analog n" Button(3 + n).
  QLineEdit* edit =
      platform::MakeEdit(nullptr,
                         QString::fromLatin1(info.pageName).remove(QStringLiteral("TabSheet")) +
                             QStringLiteral("Name"),
                         caption + QStringLiteral(" chart name"), caption);
  const int printNumber = n > 0 ? 3 + n : id == kChannelChartT1 ? 3 : id == kChannelChartC1 ? 1 : 2;
  QPushButton* print = platform::MakeButton(nullptr, QStringLiteral("Button%1").arg(printNumber),
                                            QStringLiteral("Print"), QStringLiteral("Print"));
  if (n > 0) {
    AName[n] = edit;
    PrintAButton[n] = print;
    RefreshAButton[n] = platform::MakeButton(nullptr, QStringLiteral("Button%1").arg(23 - n),
                                             QStringLiteral("Refresh"), QStringLiteral("Refresh"));
  } else if (id == kChannelChartT1) {
    T1Name = edit;
    PrintTButton = print;
  } else if (id == kChannelChartC1) {
    C1Name = edit;
    PrintC1Button = print;
  } else {
    C2Name = edit;
    PrintC2Button = print;
  }
  LayOutChannelPage(id, edit, print, n);

  // What the page shows, as the start-up would have put it into the controls: the name
  // (its tab and chart took it already), then the multiplier through the bars' handlers.
  const ChannelState& kept = channels_[static_cast<std::size_t>(id)];
  edit->setText(kept.name);
  BindChannelPage(id);
  if (n > 0) {
    ScrollBarA[n]->setValue(kept.coarse);
    ScrollBarA0[n]->setValue(kept.fine);
  }
  platform::NameByCaptions(PageOf(id));
}

void TForm1::LayOutChannelPage(ChartId id, QLineEdit* nameEdit, QPushButton* print, int analog) {
  Chart* chart = BuildChart(id);
  QWidget* p = PageOf(id);
  auto* top = new QHBoxLayout(p);
  chart->setParent(p);
  top->addWidget(chart, 1);

  auto* side = new QVBoxLayout;
  nameEdit->setParent(p);
  platform::SetBase(nameEdit, QColor(0xD4, 0xD0, 0xC8));
  nameEdit->setMinimumWidth(130);
  side->addWidget(platform::MakeLabel(p, QStringLiteral("Name"), nameEdit));
  side->addWidget(nameEdit);
  if (analog > 0) {
    const int n = analog;
    auto* mul = new QGroupBox(QStringLiteral("Multiplier"), p);
    auto* g = new QGridLayout(mul);
    ScrollBarA[n] =
        platform::Named(new QScrollBar(Qt::Vertical, mul), platform::Nr("ScrollBarA", n),
                        QStringLiteral("Multiplier A%1 whole part").arg(n));
    ScrollBarA[n]->setRange(0, kCoarseMax);
    ScrollBarA[n]->setPageStep(10);
    ScrollBarA[n]->setValue(1);
    ScrollBarA0[n] =
        platform::Named(new QScrollBar(Qt::Vertical, mul), platform::Nr("ScrollBarA0", n),
                        QStringLiteral("Multiplier A%1 thousandths").arg(n));
    ScrollBarA0[n]->setRange(0, kFineMax);
    ScrollBarA0[n]->setPageStep(10);
    ScrollBarA0[n]->setValue(0);
    ScrollBarA[n]->setMinimumHeight(260);
    ScrollBarA0[n]->setMinimumHeight(260);
    g->addWidget(new QLabel(QStringLiteral("0"), mul), 0, 0, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("0,000"), mul), 0, 1, Qt::AlignHCenter);
    g->addWidget(ScrollBarA[n], 1, 0, Qt::AlignHCenter);
    g->addWidget(ScrollBarA0[n], 1, 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("100"), mul), 2, 0, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("0,999"), mul), 2, 1, Qt::AlignHCenter);
    MulA[n] = platform::MakeEdit(mul, platform::Nr("MulA", n),
                                 QStringLiteral("Multiplier A%1").arg(n), QStringLiteral("1"));
    MulA[n]->setEnabled(false);
    platform::SetBase(MulA[n], QApplication::palette().color(QPalette::Light));
    {
      // Disabled only so that nobody types into it: the value stays plainly readable.
      QPalette pal = MulA[n]->palette();
      pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
      MulA[n]->setPalette(pal);
    }
    g->addWidget(MulA[n], 3, 0, 1, 2);
    side->addWidget(mul);
    RefreshAButton[n]->setParent(p);
    RefreshAButton[n]->setToolTip(QStringLiteral("Reload the selected merged file"));
    side->addWidget(RefreshAButton[n]);
  }
  side->addStretch(1);
  print->setParent(p);
  side->addWidget(print);
  top->addLayout(side);
}

void TForm1::BindChannelPage(ChartId id) {
  if (const int n = AnalogOf(id)) {
    connect(ScrollBarA[n], &QScrollBar::valueChanged, this, [this, n] { ScrollBarAChange(n); });
    connect(ScrollBarA0[n], &QScrollBar::valueChanged, this, [this, n] { ScrollBarA0Change(n); });
    connect(AName[n], &QLineEdit::textChanged, this, [this, n] { ANameChange(n); });
    platform::OnClick(this, RefreshAButton[n], [this, n] { RefreshA(n); });
    platform::OnClick(this, PrintAButton[n], [this, n] { PrintA(n); });
  } else if (id == kChannelChartT1) {
    connect(T1Name, &QLineEdit::textChanged, this, [this] { T1NameChange(); });
    platform::OnClick(this, PrintTButton, [this] { PrintTClick(); });
  } else if (id == kChannelChartC1) {
    connect(C1Name, &QLineEdit::textChanged, this, [this] { C1NameChange(); });
    platform::OnClick(this, PrintC1Button, [this] { PrintC1(); });
  } else {
    connect(C2Name, &QLineEdit::textChanged, this, [this] { C2NameChange(); });
    platform::OnClick(this, PrintC2Button, [this] { PrintC2(); });
  }
}

std::string TForm1::ChannelName(ChartId id) const {
  if (const QLineEdit* edit = NameEdit(id)) return platform::Text(edit);
  return platform::ToCp1252(channels_[static_cast<std::size_t>(id)].name);
}

int TForm1::CoarseOf(int n) const {
  return ScrollBarA[n] ? ScrollBarA[n]->value()
                       : channels_[static_cast<std::size_t>(ChannelChartA(n))].coarse;
}

int TForm1::FineOf(int n) const {
  return ScrollBarA0[n] ? ScrollBarA0[n]->value()
                        : channels_[static_cast<std::size_t>(ChannelChartA(n))].fine;
}

void TForm1::RestoreChannelName(ChartId id, const std::string& name) {
  if (QLineEdit* edit = NameEdit(id)) {
    platform::SetText(edit, name);  // its handler renames the tab and the chart
  } else {
    ChannelState& kept = channels_[static_cast<std::size_t>(id)];
    kept.name = platform::FromCp1252(name);
    PageControl1->setTabText(PageControl1->indexOf(PageOf(id)), kept.name);
  }
  SetChartTitle(id, TitleLine(name));
}

void TForm1::RestoreMultiplier(int n, int coarse, int fine) {
  if (ScrollBarA[n]) {
    ScrollBarA[n]->setValue(coarse);
    ScrollBarA0[n]->setValue(fine);
  } else {
    // As the bars would take them: within their ranges.
    ChannelState& kept = channels_[static_cast<std::size_t>(ChannelChartA(n))];
    kept.coarse = std::clamp(coarse, 0, kCoarseMax);
    kept.fine = std::clamp(fine, 0, kFineMax);
  }
}

}  // namespace monitor
