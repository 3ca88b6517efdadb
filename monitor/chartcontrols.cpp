// The level bars, the analog multipliers, the Refresh buttons and the channel names.
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTabWidget>

#include "monitor/chartlayer.h"
#include "monitor/form.h"
#include "platform/controls.h"

namespace monitor {

void TForm1::ScrollBar1Change() {
  TLEVEL->setText(QString::number(ScrollBar1->value()));
  TLevelValue = ScrollBar1->value();
}

void TForm1::ScrollBar2Change() {
  ALEVEL->setText(QString::number(ScrollBar2->value()));
  ALevelValue = ScrollBar2->value();
}

namespace {
// The multiplier in general form: shortest text of up to 15 significant digits, with
// the system's decimal separator.
QString MultiplierText(int coarse, int fine) {
  return QLocale::system().toString(fine * 0.001 + coarse, 'g', 15);
}
}  // namespace

void TForm1::ScrollBarAChange(int n) {
  MulA[n]->setText(MultiplierText(ScrollBarA[n]->value(), ScrollBarA0[n]->value()));
}

void TForm1::ScrollBarA0Change(int n) { ScrollBarAChange(n); }

void TForm1::RefreshA(int) { FileListBox8DblClick(); }

void TForm1::RenameChannel(ChartId id) {
  const QLineEdit* edit = NameEdit(id);
  PageControl1->setTabText(PageControl1->indexOf(PageOf(id)), edit->text());
  SetChartTitle(id, platform::Text(edit));
  Charts[id]->Repaint();
}

void TForm1::T1NameChange() { RenameChannel(kChannelChartT1); }
void TForm1::C1NameChange() { RenameChannel(kChannelChartC1); }
void TForm1::C2NameChange() { RenameChannel(kChannelChartC2); }
void TForm1::ANameChange(int n) { RenameChannel(ChannelChartA(n)); }

}  // namespace monitor
