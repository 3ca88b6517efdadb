// Table and chart prints on the recording canvas and on PDF files, and the errors of a
// missing printer.
#include "monitor/printing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <stdexcept>
#include <string>

#include "form_fixture.h"
#include "monitor/chartlayer.h"
#include "monitor/core/csvconfig.h"
#include "platform/messagebox.h"
#include "platform/textprinter.h"

namespace {

using platform::PrintedText;
using platform::TextPrinter;

// Each cell gets a text unique to its place: Cell(2, 0) is "r0c2". A recorded text therefore tells
// which cell it came from, and the x map in the first test can key on it.
std::string Cell(int col, int row) { return "r" + std::to_string(row) + "c" + std::to_string(col); }

// Holds what ReadPdf learns from a file's raw bytes. Zero counts and empty bytes are what a file
// that can't be opened gives.
struct PdfFacts {
  int pages = 0;
  double width = 0, height = 0;  // of the first page's MediaBox
  QByteArray bytes;
};

PdfFacts ReadPdf(const QString& path) {
  PdfFacts f;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return f;
  f.bytes = file.readAll();
  // Latin-1 maps every byte to one character, so binary stream bytes can't stop the regular
  // expressions from reading the text around them.
  const QString text = QString::fromLatin1(f.bytes);
  // Counts page objects. The lookahead turns away "/Pages" and any longer name that starts with
  // "/Page", so only leaf pages count.
  f.pages = static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?![s\\w])")));
  const QRegularExpressionMatch m =
      QRegularExpression(
          "/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]")
          .match(text);
  // Only the first MediaBox is read. Width is x2 minus x1: [0 0 842 595] gives 842 by 595, which
  // the chart tests take as landscape.
  if (m.hasMatch()) {
    f.width = m.captured(3).toDouble() - m.captured(1).toDouble();
    f.height = m.captured(4).toDouble() - m.captured(2).toDouble();
  }
  return f;
}

// The job title as the PDF's information dictionary holds it (UTF-16 big-endian).
bool HasTitle(const PdfFacts& f, const std::string& title) {
  // Builds the big-endian form after its FE FF mark by putting a zero byte before each character:
  // "AB" becomes FE FF 00 41 00 42.
  QByteArray utf16("\xfe\xff", 2);
  for (char c : title) {
    utf16.append('\0');
    utf16.append(c);
  }
  // A title stored as plain bytes is accepted as well.
  return f.bytes.contains(utf16) || f.bytes.contains(QByteArray::fromStdString(title));
}

// A chart with a fixed axis from -45 to 145 and a fixed size. TearDown clears the default-printer
// hook so a hook set in one test can't reach the next.
struct ChartPrint : ::testing::Test {
  monitor::Chart chart{"ChannelChartT1"};
  void SetUp() override {
    chart.SetTitleLine("Temperature");
    chart.SetMinimumFixed(-45);
    chart.SetMaximumFixed(145);
    chart.resize(1217, 600);
  }
  // Adds 500 blue points whose values cycle 0..89 (i % 90) with x index i. The labels "1".."500"
  // go with the series as a shared vector.
  void AddPoints() {
    monitor::ChartSeries* s = chart.AddSeries("TraceSeries1");
    s->SetTitle("T1");
    std::vector<monitor::PlotPoint> points;
    auto labels = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < 500; ++i) {
      points.push_back({static_cast<double>(i % 90), monitor::colour::kBlue, i});
      labels->push_back(std::to_string(i + 1));
    }
    s->Assign(monitor::PlotSeries(std::move(points)), std::move(labels));
  }
  void TearDown() override { platform::SetDefaultPrinterHook(nullptr); }
};

// 37 columns by 2 rows must give exactly 74 recorded texts, all on page 0. Row 0 stands at y 240
// and row 1 at 276, a pitch of 36. The x starts are fixed per column, for example column 1 at 230
// and column 2 at 374, whatever the cell texts are. After the job the recorder is no longer
// printing.
TEST(TablePrint, RowsAndColumnsStandAtTheirFixedPlaces) {
  auto printer = TextPrinter::Recorder();
  monitor::PrintTable(*printer, 37, 2, Cell);
  EXPECT_EQ(printer->Title(), "Print from FERN-LOG software");
  EXPECT_FALSE(printer->Printing());

  const std::vector<PrintedText>& out = printer->Recorded();
  ASSERT_EQ(out.size(), 2u * 37u);
  std::map<int, int> rowOfY;
  std::map<std::string, int> x;
  for (const PrintedText& t : out) {
    EXPECT_EQ(t.font, "Currier New");
    EXPECT_EQ(t.size, 8);
    EXPECT_EQ(t.color, QColor(Qt::black));
    EXPECT_EQ(t.page, 0);
    // rowOfY counts texts per y. x keeps each text's x, and that needs the unique texts from Cell.
    ++rowOfY[t.y];
    x[t.text] = t.x;
  }
  EXPECT_EQ(rowOfY, (std::map<int, int>{{240, 37}, {276, 37}}));
  const std::map<int, int> starts = {{0, 150},   {1, 230},   {2, 374},  {3, 518},   {4, 630},
                                     {5, 742},   {6, 854},   {7, 934},  {14, 1494}, {15, 1542},
                                     {34, 2214}, {35, 2246}, {36, 2294}};
  for (auto [col, want] : starts) {
    EXPECT_EQ(x[Cell(col, 0)], want) << "column " << col;
    EXPECT_EQ(x[Cell(col, 1)], want) << "column " << col;
  }
}

// The widest texts of a logger record and of the header stay clear of the next column.
TEST(TablePrint, CellTextsFitTheirColumns) {
  // Vector position is the column index: 34 header texts, and a record of 3 fields plus 3 plus 8
  // plus 20 = 34.
  std::vector<std::string> header = {"16383", "Date", "Time", "T1", "T2", "T3",  "A1", "A2", "A3",
                                     "A4",    "A5",   "A6",   "A7", "A8", "D12", "11", "10", "9",
                                     "8",     "7",    "6",    "5",  "4",  "3",   "2",  "1",  "O8",
                                     "7",     "6",    "5",    "4",  "3",  "2",   "1"};
  std::vector<std::string> record = {"16383",  "31.12.2026", "23:59:59",
                                     "-040.0", "999999",     "+100.0"};
  for (int i = 0; i < 8; ++i) record.push_back("99.9");
  for (int i = 0; i < 20; ++i) record.push_back("1");
  auto printer = TextPrinter::Recorder();
  // A 1-by-1 print is run only so that TextWidth measures with the print's font.
  monitor::PrintTable(*printer, 1, 1, Cell);  // the font stays set after the job
  for (const std::vector<std::string>* row : {&header, &record}) {
    for (std::size_t col = 0; col < row->size(); ++col) {
      EXPECT_LT(printer->TextWidth((*row)[col]), monitor::PrintColumnAdvance(static_cast<int>(col)))
          << (*row)[col] << " in column " << col;
    }
  }
}

// Rows are kept while their y stays below the page height. For 3300: 240 + 36 * 84 = 3264 fits,
// while row 85 would stand at 3300 and does not. For 3508 the last row is 90 (3480; row 91 would
// be 3516). On a page 900 wide the last column is 6, which starts at 854, because column 7 starts
// at 934.
TEST(TablePrint, OnePageOnlyWhatLiesAboveItsBottomAndLeftOfItsEdge) {
  struct Case {
    QSize page;
    int lastRow, lastCol;
  };
  for (const Case& c : {Case{QSize(2550, 3300), 84, 2}, Case{QSize(2480, 3508), 90, 2},
                        Case{QSize(900, 3300), 84, 6}}) {
    auto printer = TextPrinter::Recorder(c.page);
    monitor::PrintTable(*printer, c.page.width() < 1000 ? 35 : 3, 500, Cell);
    int maxY = 0, maxX = 0;
    for (const PrintedText& t : printer->Recorded()) {
      maxY = std::max(maxY, t.y);
      maxX = std::max(maxX, t.x);
    }
    EXPECT_EQ(maxY, 240 + 36 * c.lastRow) << c.page.height();
    // The last text recorded is the rightmost printed cell of the bottom printed row.
    EXPECT_EQ(printer->Recorded().back().text, Cell(c.lastCol, c.lastRow)) << c.page.width();
    EXPECT_LT(maxX, c.page.width());
  }
}

TEST(TablePrint, EmptyCellsPrintNothingAndAFailureDropsTheJob) {
  QTemporaryDir dir;
  const QString path = dir.filePath("table.pdf");
  auto pdf = TextPrinter::Pdf(path.toStdString());
  // Only cell (0, 0) has text. The file still has exactly one page, in portrait, though 128 rows
  // are asked for.
  monitor::PrintTable(*pdf, 35, 128, [](int col, int row) {
    return row == 0 && col == 0 ? std::string("0") : std::string();
  });
  const PdfFacts facts = ReadPdf(path);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_GT(facts.height, facts.width);  // the printer's own (portrait) orientation

  // A cell that can't be read ends the print: no half document is left behind.
  const QString broken = dir.filePath("broken.pdf");
  auto pdf2 = TextPrinter::Pdf(broken.toStdString());
  // The throw at row 5 leaves PrintTable as platform::Error. Afterwards the job has ended and no
  // file exists at the path.
  EXPECT_THROW(monitor::PrintTable(*pdf2, 3, 10,
                                   [](int col, int row) -> std::string {
                                     if (row == 5) throw platform::Error("cell lost");
                                     return Cell(col, row);
                                   }),
               platform::Error);
  EXPECT_FALSE(pdf2->Printing());
  EXPECT_FALSE(QFile::exists(broken));
}

// Showing the chart and processing events gives its laid-out screen size first. The loop then
// prints it empty and then with points, each to its own file. Each file must be one landscape page
// whose title holds the job name.
TEST_F(ChartPrint, ChartPrintsAloneOnOneLandscapePageTitledWithItsName) {
  QTemporaryDir dir;
  chart.show();
  QCoreApplication::processEvents();
  const QSizeF onScreen = chart.chart()->size();
  for (bool withPoints : {false, true}) {  // an empty chart prints too, with its title
    if (withPoints) AddPoints();
    const QString path = dir.filePath(withPoints ? "full.pdf" : "empty.pdf");
    auto pdf = TextPrinter::Pdf(path.toStdString());
    monitor::PrintChart(chart, "ChannelChartT1", *pdf);
    const PdfFacts facts = ReadPdf(path);
    EXPECT_EQ(facts.pages, 1) << withPoints;
    EXPECT_GT(facts.width, facts.height) << withPoints;
    EXPECT_TRUE(HasTitle(facts, "ChannelChartT1")) << withPoints;
  }
  // The chart on screen keeps its size after printing.
  QCoreApplication::processEvents();
  // Events are processed again so any resize the print caused would have been applied before the
  // sizes are compared.
  EXPECT_EQ(chart.chart()->size(), onScreen);
}

// The hook hands out a PDF printer, so the PrintChart overload without a printer writes to that
// file, and in landscape.
TEST_F(ChartPrint, DefaultPrinterPrintsTheChartLandscape) {
  QTemporaryDir dir;
  const QString path = dir.filePath("default.pdf");
  platform::SetDefaultPrinterHook([&] { return TextPrinter::Pdf(path.toStdString()); });
  AddPoints();
  monitor::PrintChart(chart, "ChannelChartT1");
  const PdfFacts facts = ReadPdf(path);
  EXPECT_EQ(facts.pages, 1);
  EXPECT_GT(facts.width, facts.height);
}

TEST_F(ChartPrint, NoDefaultPrinterRaisesTheErrorAndPrintsNothing) {
  // A null printer from the hook means no default printer. Both printer-less overloads must throw
  // this exact text. ADD_FAILURE is reached only when no throw happened.
  platform::SetDefaultPrinterHook([] { return std::unique_ptr<TextPrinter>(); });
  for (int which = 0; which < 2; ++which) {
    try {
      if (which == 0) {
        monitor::PrintTable(3, 2, Cell);
      } else {
        monitor::PrintChart(chart, "ChannelChartT1");
      }
      ADD_FAILURE() << "no error raised by print " << which;
    } catch (const platform::Error& e) {
      EXPECT_STREQ(e.what(), "There is no default printer currently selected");
    }
  }
}

TEST(TextPrinter, PdfThatCannotBeWrittenIsAnError) {
  // Creating the printer for an unwritable path doesn't throw. The error appears once PrintTable
  // runs, and the job is not left open.
  auto pdf = TextPrinter::Pdf("/nonexistent-folder/x/table.pdf");
  EXPECT_THROW(monitor::PrintTable(*pdf, 3, 2, Cell), platform::Error);
  EXPECT_FALSE(pdf->Printing());
}

}  // namespace

// The print menu items and the chart print buttons.
namespace monitor_test {
namespace {

// Resets the hook to an empty function before the form fixture tears down.
class PrintTest : public FormTest {
 protected:
  void TearDown() override {
    platform::SetDefaultPrinterHook({});
    FormTest::TearDown();
  }
};

// Two menu items plus 3 + 8 buttons give 13 messages. Each is a stop box, and its text ends with a
// full stop that the platform::Error text lacks.
TEST_F(PrintTest, WithoutADefaultPrinterEveryPrintShowsTheError) {
  platform::SetDefaultPrinterHook([] { return std::unique_ptr<platform::TextPrinter>(); });
  auto& f = Form();
  f.Print2->trigger();
  f.Print1->trigger();
  ShowEveryPage();  // where the chart print buttons are
  std::vector<QPushButton*> buttons{f.PrintTButton, f.PrintC1Button, f.PrintC2Button};
  for (int n = 1; n <= 8; ++n) buttons.push_back(f.PrintAButton[n]);
  for (QPushButton* b : buttons) b->click();
  ASSERT_EQ(messages.size(), 2u + 11u);
  for (const auto& m : messages) {
    EXPECT_EQ(m.text, "There is no default printer currently selected.");
    EXPECT_EQ(m.icon, platform::Icon::Stop);
  }
}

TEST_F(PrintTest, TheTablePrintAndAChartPrintEachHandAJobToThePrinter) {
  std::string target;
  // target is captured by reference, so the hook reads it when a print asks for its printer.
  // Setting target before each trigger names that job's file.
  platform::SetDefaultPrinterHook([&] { return platform::TextPrinter::Pdf(Path(target)); });
  auto& f = Form();
  f.LoadCSVFile(std::string(TK_SAMPLES_DIR) + "/261201.csv", ',');
  target = "table.pdf";
  f.Print2->trigger();
  target = "chart.pdf";
  ShowPage(f.TabSheetA[4]);
  f.PrintAButton[4]->click();
  EXPECT_TRUE(messages.empty()) << messages.front().text;
  // Both files must exist with some content; a missing file has size 0.
  EXPECT_GT(QFileInfo(QString::fromStdString(Path("table.pdf"))).size(), 0);
  EXPECT_GT(QFileInfo(QString::fromStdString(Path("chart.pdf"))).size(), 0);
}

// Eleven buttons, each printing its own file named after its job. The title, page count and
// orientation are checked per job.
TEST_F(PrintTest, EachPrintButtonPrintsItsOwnChartTitledWithItsName) {
  std::string target;
  platform::SetDefaultPrinterHook([&] { return platform::TextPrinter::Pdf(Path(target)); });
  auto& f = Form();
  ShowEveryPage();
  std::vector<std::pair<QPushButton*, std::string>> cases{{f.PrintTButton, "ChannelChartT1"},
                                                          {f.PrintC1Button, "ChannelChartC1"},
                                                          {f.PrintC2Button, "ChannelChartC2"}};
  for (int n = 1; n <= 8; ++n)
    cases.emplace_back(f.PrintAButton[n], "ChannelChartA" + std::to_string(n));
  for (const auto& [button, job] : cases) {
    target = job + ".pdf";
    button->click();
    const PdfFacts facts = ReadPdf(QString::fromStdString(Path(target)));
    EXPECT_EQ(facts.pages, 1) << job;
    EXPECT_GT(facts.width, facts.height) << job;
    EXPECT_TRUE(HasTitle(facts, job)) << job;
  }
  EXPECT_TRUE(messages.empty());
}

// What a chart's print puts on its page, drawn on a smaller page (the same drawing, scaled).
QImage PrintedPage(monitor::Chart& chart) {
  // Filled white first so that areas the chart leaves unpainted compare equal between runs.
  QImage image(1100, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  chart.PrintPage(painter, image.rect());
  return image;
}

// A chart is built with its page when the page is first shown or the chart first printed, its
// series from the load before. Loaded and printed before its page was ever shown, loaded
// before and then shown, or shown before the load: on paper and on the screen the same chart,
// its title from csv.cfg, its multiplied curve and its level line among it.
TEST_F(PrintTest, AChartLoadedOrPrintedBeforeItsPageWasShownIsAsAfterShowingIt) {
  // TLevel and ALevel are the level lines' values. Coarse[0] 2 with Fine[0] 500 is the
  // configuration under which the check below expects the trace to be 2.5 times its series. The
  // names supply the titles.
  monitor::TCSVConfig rec;
  rec.Host.set("127.0.0.1");
  rec.TLevel = 5;
  rec.ALevel = 50;
  rec.Coarse.fill(1);
  rec.Coarse[0] = 2;
  rec.Fine[0] = 500;
  rec.T1Name.set("Boiler");
  rec.C1Name.set("Gas <1>");
  rec.AName[0].set("Tank");
  ASSERT_TRUE(monitor::SaveCSVConfig(Path("csv.cfg"), rec));
  const std::string sample = std::string(TK_SAMPLES_DIR) + "/-261201-261204.csv";
  struct Seen {
    std::vector<QImage> print, screen;
  };
  enum Order { kPrintedFirst, kLoadedFirst, kShownFirst };
  // Each run resets the form, so every order starts from a fresh window. The order decides whether
  // pages are shown before the load and whether the charts are printed before any page was shown.
  const auto run = [&](Order order) {
    form.reset();
    auto& f = Form();
    f.OnCreate();
    f.show();
    QCoreApplication::processEvents();
    const auto showAll = [&] {
      for (int id = 0; id < monitor::kChartCount; ++id) {
        ShowPage(f.findChild<QWidget*>(monitor::ChartInfoOf(id).pageName));
        QCoreApplication::processEvents();
      }
    };
    if (order == kShownFirst) showAll();
    f.LoadCSVFile(sample, ',');
    Seen seen;
    // In kPrintedFirst every chart is printed while its page has never been shown.
    if (order == kPrintedFirst)
      for (int id = 0; id < monitor::kChartCount; ++id)
        seen.print.push_back(PrintedPage(*f.ChartById(id)));
    showAll();
    // Each page is shown again right before its grab so the grab holds the laid-out chart. The
    // other orders print here, after showing.
    for (int id = 0; id < monitor::kChartCount; ++id) {
      ShowPage(f.findChild<QWidget*>(monitor::ChartInfoOf(id).pageName));
      QCoreApplication::processEvents();
      seen.screen.push_back(f.ChartById(id)->grab().toImage());
      if (order != kPrintedFirst) seen.print.push_back(PrintedPage(*f.ChartById(id)));
    }
    EXPECT_EQ(f.ChartById(monitor::kChannelChartT1)->TitleText(), "Boiler");
    EXPECT_EQ(f.SeriesById(monitor::kTraceSeries5)->Points().value(0),
              2.5 * f.SeriesById(monitor::kSeries5)->Points().value(0));
    // The level series' first value is ALevel, 50.
    EXPECT_EQ(f.SeriesById(monitor::kTraceSeries13)->Points().value(0), 50);
    return seen;
  };
  // The shown-first run is the reference. The other two orders must match it pixel for pixel,
  // since QImage == compares the image data.
  const Seen shown = run(kShownFirst);
  for (const Order order : {kPrintedFirst, kLoadedFirst}) {
    const Seen seen = run(order);
    for (int id = 0; id < monitor::kChartCount; ++id) {
      SCOPED_TRACE(std::string(monitor::ChartInfoOf(id).name) +
                   (order == kPrintedFirst ? ", printed first" : ", loaded first"));
      EXPECT_TRUE(seen.print[static_cast<std::size_t>(id)] ==
                  shown.print[static_cast<std::size_t>(id)]);
      EXPECT_TRUE(seen.screen[static_cast<std::size_t>(id)] ==
                  shown.screen[static_cast<std::size_t>(id)]);
    }
  }
}

}  // namespace
}  // namespace monitor_test
