// The CSV page: the daily and merged files, the merge period, the levels, the table and
// its two charts.
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "monitor/chartlayer.h"
#include "monitor/csvgrid.h"
#include "monitor/fixedcells.h"
#include "monitor/folderlists.h"
#include "monitor/form.h"
#include "platform/controls.h"
#include "platform/lazypage.h"
#include "platform/widgets.h"

namespace monitor {

namespace {

// The level boxes only show what their bars set: read-only with NoFocus keeps them out of typing
// and the tab order, and the grey base marks them as display only.
void ReadOnlyGrey(QLineEdit* e) {
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  platform::SetBase(e, QColor(0xD4, 0xD0, 0xC8));
}

// A picker starts at today's date, opens a calendar popup and shows the date in the system's short
// format, so its text follows the user's locale.
QDateEdit* DatePicker(const QString& objectName, const QString& hint, QWidget* parent) {
  auto* d = platform::Named(new QDateEdit(QDate::currentDate(), parent), objectName, hint);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
  d->setToolTip(hint);
  return d;
}

}  // namespace

// Only the empty lazy page is made here; the caller adds the returned widget as the tab, and the
// controls come later through EnsureCSVPage.
QWidget* TForm1::BuildCSVPage() {
  // Its controls and charts are built right after the window's first frame, or before
  // when first needed.
  TabSheetCSV = new platform::LazyPage([this] { BuildCSVCharts(); });
  TabSheetCSV->setObjectName(QStringLiteral("TabSheetCSV"));
  TabSheetCSV->setAccessibleName(QStringLiteral("CSV (Table and Chart)"));
  return TabSheetCSV;
}

// The flag is set before building, so a call that arrives while BuildCSVControls or BindCSVPage is
// running returns at once and the page is never built twice. StartCSVPage runs here only when
// started_ is already set.
void TForm1::EnsureCSVPage() {
  if (csvPageBuilt_) return;
  csvPageBuilt_ = true;
  BuildCSVControls();
  BindCSVPage();
  platform::NameByCaptions(TabSheetCSV);
  if (started_) StartCSVPage();
}

// The left side is a column fixed at 250 px holding the folders and file lists, the Merge group
// and the Levels group. The right side holds the header row and, below it, a splitter with the
// table and the charts.
void TForm1::BuildCSVControls() {
  QWidget* p = TabSheetCSV;
  auto* top = new QHBoxLayout(p);

  auto* side = new QVBoxLayout;
  DriveComboBox1 = platform::Named(new DriveComboBox(p), QStringLiteral("DriveComboBox1"),
                                   QStringLiteral("Drive"));
  DirectoryListBox1 = platform::Named(new DirectoryListBox(p), QStringLiteral("DirectoryListBox1"),
                                      QStringLiteral("Folders"));
  DirectoryListBox2 = platform::Named(new DirectoryListBox(p), QStringLiteral("DirectoryListBox2"),
                                      QStringLiteral("Folders of merged files"));
  // DirectoryListBox2 is never shown: it only feeds FileListBox8 through SetFileList, and the
  // folder-change handlers keep it on the same folder as the visible lists.
  DirectoryListBox2->hide();
  FileListBox1 = platform::Named(new FileListBox(p), QStringLiteral("FileListBox1"),
                                 QStringLiteral("Daily CSV files"));
  FileListBox1->SetMask(QStringLiteral("*.csv"));
  FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  FileListBox1->setToolTip(QStringLiteral("Double click: show the file"));
  AttachPopup(FileListBox1, PopupMenuListBox1);
  FileListBox8 = platform::Named(new FileListBox(p), QStringLiteral("FileListBox8"),
                                 QStringLiteral("Merged CSV files"));
  // The mask limits this list to CSV files whose names start with '-', the merged files.
  FileListBox8->SetMask(QStringLiteral("-*.csv"));
  FileListBox8->setSelectionMode(QAbstractItemView::SingleSelection);
  FileListBox8->setToolTip(QStringLiteral("Double click: show the merged file"));
  AttachPopup(FileListBox8, PopupMenuListBox8);
  DirectoryListBox1->SetFileList(FileListBox1);
  DirectoryListBox1->SetDriveCombo(DriveComboBox1);
  DirectoryListBox2->SetFileList(FileListBox8);
  // At start the drive combo shows the root of the folder list's current directory, so the combo
  // and the list agree before the user touches either.
  DriveComboBox1->ShowIndex(DriveComboBox1->RootIndexOf(DirectoryListBox1->Directory()));
  side->addWidget(DriveComboBox1);
  side->addWidget(DirectoryListBox1, 2);
  side->addWidget(new QLabel(QStringLiteral("Daily files"), p));
  side->addWidget(FileListBox1, 3);
  side->addWidget(new QLabel(QStringLiteral("Merged files"), p));
  side->addWidget(FileListBox8, 2);

  auto* merge = new QGroupBox(QStringLiteral("Merge"), p);
  auto* mg = new QGridLayout(merge);
  DateTimePicker1 = DatePicker(QStringLiteral("DateTimePicker1"), QStringLiteral("From"), merge);
  DateTimePicker2 = DatePicker(QStringLiteral("DateTimePicker2"), QStringLiteral("To"), merge);
  RunButton = platform::MakeButton(merge, QStringLiteral("RunButton"),
                                   QStringLiteral("Merge files"), QStringLiteral("Merge files"));
  RunButton->setToolTip(QStringLiteral("Run for period"));
  mg->addWidget(platform::MakeLabel(merge, QStringLiteral("From"), DateTimePicker1), 0, 0);
  mg->addWidget(DateTimePicker1, 0, 1);
  mg->addWidget(platform::MakeLabel(merge, QStringLiteral("To"), DateTimePicker2), 1, 0);
  mg->addWidget(DateTimePicker2, 1, 1);
  mg->addWidget(RunButton, 2, 0, 1, 2);
  side->addWidget(merge);

  auto* levels = new QGroupBox(QStringLiteral("Levels"), p);
  auto* lv = new QGridLayout(levels);
  ScrollBar1 = platform::Named(new QScrollBar(Qt::Horizontal, levels), QStringLiteral("ScrollBar1"),
                               QStringLiteral("T LEVEL"));
  // The T level runs from -40 to 100 and the A level from 0 to 100; a page click moves either bar
  // by 10.
  ScrollBar1->setRange(-40, 100);
  ScrollBar1->setPageStep(10);
  ScrollBar1->setMinimumWidth(110);
  TLEVEL = platform::MakeEdit(levels, QStringLiteral("TLEVEL"), QStringLiteral("T LEVEL value"),
                              QStringLiteral("0"));
  ReadOnlyGrey(TLEVEL);
  TLEVEL->setMaximumWidth(44);
  ScrollBar2 = platform::Named(new QScrollBar(Qt::Horizontal, levels), QStringLiteral("ScrollBar2"),
                               QStringLiteral("A LEVEL"));
  ScrollBar2->setRange(0, 100);
  ScrollBar2->setPageStep(10);
  ALEVEL = platform::MakeEdit(levels, QStringLiteral("ALEVEL"), QStringLiteral("A LEVEL value"),
                              QStringLiteral("0"));
  ReadOnlyGrey(ALEVEL);
  ALEVEL->setMaximumWidth(44);
  lv->addWidget(new QLabel(QStringLiteral("T LEVEL"), levels), 0, 0);
  lv->addWidget(ScrollBar1, 0, 1);
  lv->addWidget(TLEVEL, 0, 2);
  lv->addWidget(new QLabel(QStringLiteral("A LEVEL"), levels), 1, 0);
  lv->addWidget(ScrollBar2, 1, 1);
  lv->addWidget(ALEVEL, 1, 2);
  Xmode = platform::Named(new QCheckBox(QStringLiteral("axel X - Date/Time"), levels),
                          QStringLiteral("Xmode"), QStringLiteral("axel X - Date/Time"));
  lv->addWidget(Xmode, 2, 0, 1, 3);
  side->addWidget(levels);

  auto* sideBox = new QWidget(p);
  sideBox->setLayout(side);
  sideBox->setFixedWidth(250);
  side->setContentsMargins(0, 0, 0, 0);
  top->addWidget(sideBox);

  auto* main = new QVBoxLayout;
  auto* head = new QHBoxLayout;
  vFileName =
      platform::Named(new QLabel(p), QStringLiteral("vFileName"), QStringLiteral("File shown"));
  QFont f = vFileName->font();
  f.setBold(true);
  vFileName->setFont(f);
  // StatusLine is read-only and takes no focus, with the same starting text as the transfer page's
  // cSTATUS.
  StatusLine =
      platform::MakeEdit(p, QStringLiteral("StatusLine"), QStringLiteral("FTP connection state"),
                         QStringLiteral("FTP Disconnected"));
  StatusLine->setReadOnly(true);
  StatusLine->setFocusPolicy(Qt::NoFocus);
  StatusLine->setMaximumWidth(160);
  platform::SetBase(StatusLine, Qt::yellow);
  ExitButton = platform::MakeButton(p, QStringLiteral("ExitButton"), QStringLiteral("Exit"),
                                    QStringLiteral("Exit"));
  head->addWidget(vFileName, 1);
  head->addWidget(StatusLine);
  head->addWidget(ExitButton);
  main->addLayout(head);

  // grid_ holds the data and is owned by the form; the table view sees it only through the
  // FixedCellsProxy wrapped around it.
  grid_ = new CsvGrid(this);
  auto* fixed = new FixedCellsProxy(this);
  fixed->setSourceModel(grid_);
  StringGrid1 = platform::Named(new QTableView(p), QStringLiteral("StringGrid1"),
                                QStringLiteral("CSV table"));
  StringGrid1->setModel(fixed);
  ShowCornerCell(StringGrid1, grid_);
  QHeaderView* captions = StringGrid1->horizontalHeader();
  QHeaderView* numbers = StringGrid1->verticalHeader();
  captions->setDefaultSectionSize(CsvGrid::kDefaultColWidth);
  captions->setMinimumSectionSize(8);
  captions->setFixedHeight(CsvGrid::kDefaultRowHeight + 2);
  captions->setHighlightSections(false);
  numbers->setMinimumSectionSize(CsvGrid::kDefaultRowHeight);
  numbers->setDefaultSectionSize(CsvGrid::kDefaultRowHeight);
  numbers->setSectionResizeMode(QHeaderView::Fixed);
  // The row-number header is as wide as grid column 0.
  numbers->setFixedWidth(GridColWidth(0));
  numbers->setHighlightSections(false);
  // The column widths are fixed in pixels: pick the largest font whose date text fits
  // its column.
  QFont small = StringGrid1->font();
  // The loop tries 12, 11, 10, 9 and 8 px and stops at the first size where the date text plus 6
  // px fits column 1. Example: with column 1 at 64 px, if the text is 66 px wide at 11 px but 58
  // px at 10 px, 10 px is kept. If nothing fits, the loop ends with 8 px and that size is used.
  for (int px = 12; px >= 8; --px) {
    small.setPixelSize(px);
    if (QFontMetrics(small).horizontalAdvance(QStringLiteral("00.00.0000")) + 6 <= GridColWidth(1))
      break;
  }
  // The same font goes to the cells and to both headers, so captions, row numbers and cells keep
  // one height and look.
  StringGrid1->setFont(small);
  captions->setFont(small);
  numbers->setFont(small);
  StringGrid1->setWordWrap(false);
  StringGrid1->setTextElideMode(Qt::ElideNone);
  StringGrid1->setToolTip(QStringLiteral("Right button: print "));
  AttachPopup(StringGrid1, PopupMenuPrint);

  // The charts of this page side by side below the table.
  csvCharts_ = new QHBoxLayout;
  // The table and the chart box get equal stretch in a vertical splitter; csvCharts_ stays empty
  // until BuildCSVCharts adds the charts.
  auto* split = new QSplitter(Qt::Vertical, p);
  split->addWidget(StringGrid1);
  auto* chartBox = new QWidget(split);
  chartBox->setLayout(csvCharts_);
  csvCharts_->setContentsMargins(0, 0, 0, 0);
  split->addWidget(chartBox);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  main->addWidget(split, 1);
  top->addLayout(main, 1);
  // Widths are applied last, after the headers, their font and the model are all set.
  ApplyColumnWidths();
}

// A set Charts[kChart1] counts as "charts built". EnsureCSVPage must run first because csvCharts_
// is created by BuildCSVControls. Charts whose page is kCSV are added in id order, left to right.
void TForm1::BuildCSVCharts() {
  if (Charts[kChart1]) return;  // built already
  EnsureCSVPage();
  for (int id = 0; id < kChartCount; ++id) {
    if (ChartInfoOf(id).page != ChartPage::kCSV) continue;
    Chart* c = BuildChart(id);
    c->setMinimumHeight(264);
    csvCharts_->addWidget(c);
  }
}

// BindCSVPage is called only from EnsureCSVPage, after the controls it connects exist.
void TForm1::BindCSVPage() {
  connect(ExitButton, &QPushButton::clicked, this, [this] { ExitBtnClick(); });
  connect(DirectoryListBox1, &DirectoryListBox::Change, this,
          [this] { DirectoryListBox1Change(); });
  // A new drive chosen in the combo is passed to DirectoryListBox1.
  connect(DriveComboBox1, &DriveComboBox::Change, this,
          [this] { DirectoryListBox1->SetDrive(DriveComboBox1->Drive()); });

  // Loading and merging.
  platform::OnSignal(this, FileListBox1, &QListWidget::itemDoubleClicked,
                     [this] { FileListBox1DblClick(); });
  platform::OnSignal(this, FileListBox8, &QListWidget::itemDoubleClicked,
                     [this] { FileListBox8DblClick(); });
  platform::OnClick(this, RunButton, [this] { MergeButtonClick(); });

  // Levels.
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
}

}  // namespace monitor
