// The merge through the window's Merge button on a temporary folder.
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "form_fixture.h"
#include "monitor/csvgrid.h"
#include "monitor/folderlists.h"
#include "support/filesizelimit.h"
#include "support/notempfile.h"

namespace monitor_test {
namespace {

// Builds a 34-field record for the given day of March 2009 at hour i. For example, Rec('2', 3)
// begins "02.03.2009,03:00:00". Only one-digit hours form a valid time, which is why the callers
// use i % 10.
std::string Rec(char day, int i) {
  std::string r = "0" + std::string(1, day) + ".03.2009,0" + std::to_string(i) +
                  ":00:00,+001.0,000001,+002.0,10.0,20.0,30.0,40.0,50.0,60.0,70.0,80.0";
  for (int k = 0; k < 20; ++k) r += ",0";
  return r + ",000";
}

std::string ReadAll(const std::string& path) {
  // Reads in binary mode, so the merged file's lone "\r" line ends arrive unchanged.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FormTest, MergeJoinsTheDaysWritesTheMergedFileAndShowsIt) {
  Write("090301.csv", "head\r\n" + Rec('1', 1) + "\r\n" + Rec('1', 2) + "\r\n");
  Write("090302a.csv", Rec('2', 1) + "\r\n");
  Write("090302b.csv", Rec('2', 2) + "\r\n");
  Write("0903021.txt", Rec('2', 3) + "\r\n");
  Write("090304.csv", Rec('4', 1) + "\r\n");  // after the range
  auto& f = Form();
  f.DateTimePicker1->setDate(QDate(2009, 3, 1));
  f.DateTimePicker2->setDate(QDate(2009, 3, 3));
  f.RunButton->click();

  EXPECT_TRUE(messages.empty()) << messages.front().text;
  const std::string merged = ReadAll(Path("-090301-090303.csv"));
  // Each merged line ends in "\r" alone. The "head" line is copied along with the rest, both
  // 090302 files are picked up by their day prefix, and the .txt file is skipped.
  EXPECT_EQ(merged, "head\r" + Rec('1', 1) + "\r" + Rec('1', 2) + "\r" + Rec('2', 1) + "\r" +
                        Rec('2', 2) + "\r");
  EXPECT_EQ(f.vFileName->text(), "-090301-090303.csv");
  // The table holds its header plus four records, because "head" is too short to be a record.
  EXPECT_EQ(f.Grid()->RowCount(), 1 + 4);  // the short line is not a record
  EXPECT_EQ(f.Grid()->cell(1, 3), "02.03.2009");
  EXPECT_EQ(f.FileListBox1->Mask(), "*.csv");
  EXPECT_TRUE(f.FileListBox1->Names().contains("090304.csv"));
  EXPECT_EQ(f.FileListBox8->Names(), QStringList{"-090301-090303.csv"});
  // The five .csv files are 090301, 090302a, 090302b, 090304 and the new merged file.
  EXPECT_EQ(f.LocalFiles1cnt->text(), "5");
}

TEST_F(FormTest, MergeOfAReversedRangeSearchesTheFromDayOnly) {
  Write("090320.csv", Rec('2', 1) + "\r\n");
  Write("090315.csv", Rec('1', 1) + "\r\n");
  auto& f = Form();
  f.DateTimePicker1->setDate(QDate(2009, 3, 20));
  f.DateTimePicker2->setDate(QDate(2009, 3, 10));
  f.RunButton->click();
  // From the 20th back to the 10th only the from-day's file is read, and the merged name keeps the
  // two dates in the order given.
  EXPECT_EQ(ReadAll(Path("-090320-090310.csv")), Rec('2', 1) + "\r");
}

TEST_F(FormTest, MergeRefusesTwoMonthsAndEmptyPeriods) {
  Write("090301.csv", Rec('1', 1) + "\r\n");
  auto& f = Form();
  f.DateTimePicker1->setDate(QDate(2009, 3, 1));
  f.DateTimePicker2->setDate(QDate(2009, 4, 2));
  f.RunButton->click();
  f.DateTimePicker1->setDate(QDate(2009, 5, 1));
  f.DateTimePicker2->setDate(QDate(2009, 5, 9));
  f.RunButton->click();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Enable only in one month array",
                                               "no csv-files in selected period"}));
  // These notices carry no icon. After them neither merged file nor loaded file exists, and the
  // daily mask is back in place.
  EXPECT_EQ(messages[0].icon, platform::Icon::None);
  EXPECT_EQ(f.FileListBox1->Mask(), "*.csv");
  EXPECT_EQ(f.FileListBox8->count(), 0);
  EXPECT_TRUE(f.vFileName->text().isEmpty());
}

TEST_F(FormTest, AMergeBeyondTheBufferKeepsTheFirst16383LinesAndSaysSo) {
  std::string day1, day2;
  for (int i = 0; i < 9000; ++i) day1 += Rec('1', i % 10) + "\r\n";
  for (int i = 0; i < 9000; ++i) day2 += Rec('2', i % 10) + "\r\n";
  Write("090301.csv", day1);
  Write("090302.csv", day2);
  Write("090303.csv", Rec('3', 1) + "\r\n");  // found after the buffer is full: not read
  auto& f = Form();
  f.DateTimePicker1->setDate(QDate(2009, 3, 1));
  f.DateTimePicker2->setDate(QDate(2009, 3, 3));
  f.RunButton->click();

  EXPECT_EQ(Texts(), std::vector<std::string>{monitor::kMergeLimitMessage});
  std::string want;
  for (int i = 0; i < 9000; ++i) want += Rec('1', i % 10) + "\r";
  // All 9000 lines of day 1 are kept, plus 16383 − 9000 = 7383 lines of day 2.
  for (int i = 0; i < 16383 - 9000; ++i) want += Rec('2', i % 10) + "\r";
  EXPECT_EQ(ReadAll(Path("-090301-090303.csv")), want);
  EXPECT_EQ(f.MergeLineCount(), monitor::kMergeBufferLines);
  EXPECT_EQ(f.Grid()->RowCount(), 1 + 16383);
  EXPECT_EQ(f.vFileName->text(), "-090301-090303.csv");
}

TEST_F(FormTest, AMergedFileThatCannotBeWrittenIsNotReplacedByAnOlderOne) {
  Write("090301.csv", Rec('1', 1) + "\r\n");
  ASSERT_TRUE(QDir(root_).mkdir("-090301-090301.csv"));  // a folder holds the name
  auto& f = Form();
  f.DateTimePicker1->setDate(QDate(2009, 3, 1));
  f.DateTimePicker2->setDate(QDate(2009, 3, 1));
  f.RunButton->click();
  ASSERT_EQ(messages.size(), 1u);
  // A folder already holds the merged name, so the file cannot be created, and the Stop box names
  // it.
  EXPECT_EQ(messages[0].text, "Cannot create file -090301-090301.csv.");
  EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
  EXPECT_EQ(f.FileListBox1->Mask(), "*.csv");
}

// Where the folder takes no new file the merged file is rewritten in place; a write that fails
// part-way puts the older merged file back, and the box names it and says so. Nothing is
// loaded.
TEST_F(FormTest, AMergedFileThatFailsPartWayInPlaceIsPutBackAndNamed) {
  // The 100 records are each over 100 bytes, so the merged file passes the 4000-byte limit
  // part-way through.
  std::string day;
  for (int i = 0; i < 100; ++i) day += Rec('1', i % 10) + "\r\n";
  Write("090301.csv", day);
  Write("-090301-090301.csv", "older merge\r");
  testsupport::TakeTemporaryNames(root_.toStdString(), "-090301-090301.csv");
  auto& f = Form();
  f.DateTimePicker1->setDate(QDate(2009, 3, 1));
  f.DateTimePicker2->setDate(QDate(2009, 3, 1));
  {
    // The limit lasts only for the click and ends when this block closes.
    testsupport::FileSizeLimit limit(4000);
    f.RunButton->click();
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Disk write error (File too large).\r\n" +
                                  Path("-090301-090301.csv") +
                                  " was left as it was: merge again once there is room on its "
                                  "disk.");
  EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
  // The older merged file is put back with its content unchanged, and nothing is loaded.
  EXPECT_EQ(Read("-090301-090301.csv"), "older merge\r");
  EXPECT_TRUE(f.vFileName->text().isEmpty());
  EXPECT_EQ(f.FileListBox1->Mask(), "*.csv");
}

}  // namespace
}  // namespace monitor_test
