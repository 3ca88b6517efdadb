/*
 * Tests the merge of daily csv files. The name helpers turn dates into six-digit day keys, file
 * masks and the "-from-to.csv" merged name. MergeFolder reads each day's matching files from From
 * to To, within one month, into a MergeBuffer and writes them as one file whose lines end in a
 * lone CR. The fixture gives each test a fresh temporary folder and one buffer that is reused by
 * every merge in that test. The line helpers build padded records, so line counts and byte
 * contents can be predicted exactly.
 */
#include "monitor/core/merge.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "configurator/unprivileged.h"
#include "monitor/core/load.h"
#include "platform/messagebox.h"
#include "support/filesizelimit.h"
#include "support/notempfile.h"

namespace {

using namespace monitor;
using Result = MergeOutcome::Result;

// Reads in binary so CR and CR LF bytes compare unchanged; a file that cannot be opened reads as
// an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder per test, removed with the fixture; buffer_ outlives single merges, so a second
// Merge in one test runs on the buffer the first one filled.
class MergeFolderTest : public testing::Test {
 protected:
  // Path("") yields the folder itself, which the tests use to make subfolders.
  std::string Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is flushed and closed at the end of the statement, so the file is whole
    // before any merge reads it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  bool Exists(const std::string& name) const {
    return QFileInfo::exists(QString::fromStdString(Path(name)));
  }
  // Runs with default steps, reading and writing by full paths inside the temporary folder.
  MergeOutcome Merge(QDate from, QDate to) {
    return MergeFolder(dir_.path().toStdString(), from, to, buffer_);
  }

  QTemporaryDir dir_;
  MergeBuffer buffer_;
};

// "<tag> line <i>" padded to a record's length.
std::string Line(const std::string& tag, int i) {
  std::string s = tag + " line " + std::to_string(i) + ",";
  s.resize(90, '.');
  return s;
}
// Each line gets the given end; with an empty end the last line has no terminator at all.
std::string Lines(const std::string& tag, int n, const std::string& end) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += Line(tag, i) + end;
  return s;
}

TEST(MergeNames, DigitsPatternsAndRange) {
  // Only the first two characters are kept, so 123 gives "12", not "23".
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(12), "12");
  EXPECT_EQ(TwoDigits(123), "12");
  EXPECT_EQ(DayDigits(QDate(2009, 3, 5)), "090305");
  EXPECT_EQ(DayDigits(QDate(2099, 12, 31)), "991231");
  EXPECT_EQ(DayDigits(QDate(2105, 1, 2)), "050102");  // outside 2000..2099: year modulo 100
  // 1999 also reduces to its last two digits, "99".
  EXPECT_EQ(DayDigits(QDate(1999, 1, 2)), "990102");
  EXPECT_EQ(DayPattern(QDate(2009, 3, 5)), "090305*.csv");
  // The size is 18: a dash, six digits, a dash, six digits and ".csv".
  EXPECT_EQ(MergedFileName(QDate(2009, 3, 1), QDate(2009, 3, 15)), "-090301-090315.csv");
  EXPECT_EQ(MergedFileName(QDate(2009, 3, 1), QDate(2009, 3, 15)).size(), 18u);

  EXPECT_TRUE(SameMonth(QDate(2009, 3, 1), QDate(2009, 3, 31)));
  EXPECT_FALSE(SameMonth(QDate(2009, 3, 1), QDate(2009, 4, 2)));
  EXPECT_FALSE(SameMonth(QDate(2009, 3, 1), QDate(2010, 3, 1)));
  // With From after To, only the From day is searched.
  EXPECT_EQ(MergeDays(QDate(2009, 3, 20), QDate(2009, 3, 10)),
            std::vector<QDate>{QDate(2009, 3, 20)});
  // Both ends of the range are included.
  EXPECT_EQ(MergeDays(QDate(2009, 2, 27), QDate(2009, 2, 28)),
            (std::vector<QDate>{QDate(2009, 2, 27), QDate(2009, 2, 28)}));

  struct Case {
    const char* name;
    bool match;
  } cases[] = {{"090305.csv", true},   {"090305a.csv", true},   {"090305b.CSV", true},
               {"0903051.txt", false}, {"0903051.csvx", false}, {"-090305-090306.csv", false},
               {"09030.csv", false},   {"090305csv", false},    {"090306a.csv", false}};
  // A match needs the day's six digits at the start and a ".csv" end in any letter case; a
  // different day, a five-digit start or a leading dash does not match.
  for (const Case& c : cases) EXPECT_EQ(MatchesDay(c.name, "090305"), c.match) << c.name;
}

TEST_F(MergeFolderTest, JoinsTheDaysFilesLineByLineEndedByCarriageReturns) {
  Write("090305b.csv", Lines("b", 2, "\r\n"));
  Write("090305a.csv", "short\r\n\r\n" + Lines("a", 100, "\r\n"));  // header and blank kept
  Write("0903051.txt", Lines("txt", 3, "\r\n"));
  // A folder whose name fits the mask is not read as a day file.
  QDir(QString::fromStdString(Path(""))).mkdir("090305c.csv");  // a folder, not a file
  Write("090306.csv", Lines("six", 1, "\r"));                   // no CR LF: one line
  Write("090307.csv", Lines("seven", 1, ""));                   // no line end at all
  Write("090308.csv", Lines("eight", 1, "\r\n"));               // after To

  std::vector<std::string> patterns;
  MergeSteps steps;
  // onDay is called once per day in the range, even for a day with no file.
  steps.onDay = [&](const std::string& p) { patterns.push_back(p); };
  const MergeOutcome out =
      MergeFolder(dir_.path().toStdString(), QDate(2009, 3, 5), QDate(2009, 3, 7), buffer_, steps);
  ASSERT_EQ(out.result, Result::Written);
  EXPECT_EQ(out.name, "-090305-090307.csv");
  EXPECT_EQ(out.files,
            (std::vector<std::string>{"090305a.csv", "090305b.csv", "090306.csv", "090307.csv"}));
  EXPECT_EQ(patterns, (std::vector<std::string>{"090305*.csv", "090306*.csv", "090307*.csv"}));
  // The 106 lines are made up of "short", a blank line, 100 "a" lines, 2 "b" lines, one "six" line
  // and one "seven" line; files are taken in name order, so 090305a comes before 090305b.
  EXPECT_EQ(out.lines, 106);
  EXPECT_FALSE(out.truncated);
  const std::string want = "short\r\r" + Lines("a", 100, "\r") + Lines("b", 2, "\r") +
                           Lines("six", 1, "\r") + Lines("seven", 1, "\r");
  EXPECT_EQ(ReadAll(Path(out.name)), want);

  // The merged file loads with its lone CRs as line ends; the short lines are skipped.
  const LoadResult r = LoadCSV(ReadFileBytes(Path(out.name)), LoadOptions{});
  // Loading skips the short header and the blank line, leaving 104 records.
  EXPECT_EQ(r.records, 104);
  EXPECT_EQ(r.table.cell(1, 1), "a line 1");
}

// As the window runs it: in the current folder by bare names, its reads and the write
// through the caller's steps, each day's mask before that day's files.
TEST_F(MergeFolderTest, TheCallersStepsReadAndWriteTheCurrentFolderByBareNames) {
  Write("090301.csv", Lines("x", 2, "\r\n"));
  Write("090303.csv", Lines("y", 1, "\r\n"));
  const QString before = QDir::currentPath();
  // The empty folder argument at 138 makes the merge use bare names in the current folder; the
  // current folder is put back at 139.
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  std::vector<std::string> calls;
  MergeSteps steps;
  steps.onDay = [&](const std::string& p) { calls.push_back("day " + p); };
  steps.open = [&](const std::string& name) {
    calls.push_back("open " + name);
    // open replaces the default read, so it has to load the file into buffer_ itself or nothing
    // would be merged.
    buffer_.FileOpen(name);
  };
  steps.save = [&](const std::string& name, int count) {
    calls.push_back("save " + name + " " + std::to_string(count));
    // The count 3 is the 2 "x" lines plus the 1 "y" line.
    return buffer_.FileSave(name, count);
  };
  const MergeOutcome out = MergeFolder("", QDate(2009, 3, 1), QDate(2009, 3, 3), buffer_, steps);
  QDir::setCurrent(before);
  EXPECT_EQ(out.result, Result::Written);
  EXPECT_EQ(calls, (std::vector<std::string>{"day 090301*.csv", "open 090301.csv",
                                             "day 090302*.csv", "day 090303*.csv",
                                             "open 090303.csv", "save -090301-090303.csv 3"}));
  EXPECT_EQ(ReadAll(Path(out.name)), Lines("x", 2, "\r") + Lines("y", 1, "\r"));
}

TEST_F(MergeFolderTest, FromLaterThanToSearchesTheFromDayOnly) {
  Write("090320.csv", Lines("twenty", 2, "\r\n"));
  Write("090315.csv", Lines("fifteen", 2, "\r\n"));
  // The name keeps the dates in the order given, and 090315 is not read although it lies between
  // them.
  const MergeOutcome out = Merge(QDate(2009, 3, 20), QDate(2009, 3, 10));
  ASSERT_EQ(out.result, Result::Written);
  EXPECT_EQ(out.name, "-090320-090310.csv");
  EXPECT_EQ(ReadAll(Path(out.name)), Lines("twenty", 2, "\r"));
}

TEST_F(MergeFolderTest, DifferentMonthsNoFilesAndEmptyFilesWriteNothing) {
  Write("090301.csv", Lines("x", 2, "\r\n"));
  // Either the month or the year differing refuses the merge before anything is written.
  EXPECT_EQ(Merge(QDate(2009, 3, 1), QDate(2009, 4, 2)).result, Result::DifferentMonths);
  EXPECT_EQ(Merge(QDate(2009, 3, 1), QDate(2010, 3, 2)).result, Result::DifferentMonths);
  EXPECT_FALSE(Exists("-090301-090402.csv"));
  EXPECT_STREQ(kMergeMonthMessage, "Enable only in one month array");

  // Only 090301.csv exists, so no file falls in days 2 to 31.
  EXPECT_EQ(Merge(QDate(2009, 3, 2), QDate(2009, 3, 31)).result, Result::NoFiles);
  EXPECT_STREQ(kMergeNoFilesMessage, "no csv-files in selected period");

  Write("090410.csv", "");
  // Text after the 0x1A mark is not taken, so neither file gives a line and no merged file
  // appears.
  Write("090411.csv", "\x1a rest after the end mark\r\n");
  const MergeOutcome empty = Merge(QDate(2009, 4, 10), QDate(2009, 4, 11));
  EXPECT_EQ(empty.result, Result::NoLines);
  EXPECT_FALSE(Exists("-090410-090411.csv"));

  // A missing file yields 0 from FileOpen and leaves the buffer at 0 lines.
  EXPECT_EQ(buffer_.FileOpen(Path("missing.csv")), 0);
  EXPECT_EQ(buffer_.LineCount(), 0);
}

TEST_F(MergeFolderTest, MergedFileThatCannotBeCreated) {
  Write("090301.csv", Lines("x", 2, "\r\n"));
  Write("-090301-090302.csv", "older merge\r");
  // A folder in the merged file's place makes creation fail.
  QDir(QString::fromStdString(Path(""))).mkdir("-090301-090301.csv");
  EXPECT_EQ(Merge(QDate(2009, 3, 1), QDate(2009, 3, 1)).result, Result::NotCreated);
  // A later merge of the same range replaces the older file.
  EXPECT_EQ(Merge(QDate(2009, 3, 1), QDate(2009, 3, 2)).result, Result::Written);
  EXPECT_EQ(ReadAll(Path("-090301-090302.csv")), Lines("x", 2, "\r"));
}

// A merged file whose write fails is named in the error with what became of it. Where its
// folder takes no new file it is rewritten in place, and a failure part-way puts its old bytes
// back; only where they could not be read first is it left damaged, and the error says so.
TEST(MergeSave, AFailedWriteNamesTheMergedFileAndLeavesItAsItWasWhereItCan) {
  // Root can read a file without read permission, so under root the file is also handed to
  // kNobody.
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    bool inPlace;
    bool readable;
  } cases[] = {
      {"through a new file", false, true},
      {"in place", true, true},
      {"in place, not readable", true, false},
  };
  const std::string old = "older merge\r";
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString(), path = folder + "/-090301-090301.csv";
    std::ofstream(folder + "/090301.csv", std::ios::binary) << Lines("x", 100, "\r\n");
    std::ofstream(path, std::ios::binary) << old;
    if (k.inPlace) testsupport::TakeTemporaryNames(folder, "-090301-090301.csv");
    if (!k.readable) {
      // Merged by an ordinary user, whose file it is: its missing read permission counts.
      cfgtest::OpenFolderForOthers(folder);
      if (root) {
        ASSERT_EQ(::chown(path.c_str(), cfgtest::kNobody, cfgtest::kNobody), 0);
      }
      // Write-only: the old bytes cannot be read before the rewrite begins.
      ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    }
    MergeBuffer buffer;
    std::string error;
    try {
      // 100 lines of 91 bytes make 9100 bytes, well over the 4000-byte limit, so the write fails
      // part-way.
      testsupport::FileSizeLimit limit(4000);
      auto merge = [&] { MergeFolder(folder, QDate(2009, 3, 1), QDate(2009, 3, 1), buffer); };
      if (k.readable)
        merge();
      else
        cfgtest::AsOrdinaryUser(merge);
    } catch (const platform::Error& e) {
      error = e.what();
    }
    ::chmod(path.c_str(), 0600);
    if (k.readable) {
      EXPECT_EQ(error, "Disk write error (File too large).\r\n" + path +
                           " was left as it was: merge again once there is room on its disk.");
      EXPECT_EQ(ReadAll(path), old);
    } else {
      EXPECT_EQ(error, "Disk write error (File too large).\r\n" + path +
                           " is damaged: it was partly rewritten in place (its folder takes no "
                           "new file) and its old content could not be put back: merge again "
                           "once there is room on its disk.");
      // The first 4000 bytes of the new content stayed in the file.
      EXPECT_EQ(ReadAll(path), Lines("x", 100, "\r").substr(0, 4000));
    }
  }
}

// The merged name can be a link to a daily file of the range: that file is not replaced.
TEST_F(MergeFolderTest, MergedNameLinkedToADailyFileLeavesItAlone) {
  const std::string day = Lines("x", 2, "\r\n");
  Write("090301.csv", day);
  // The link points at the day file in the range; the merge refuses it rather than writing through
  // it.
  ASSERT_EQ(::symlink("090301.csv", Path("-090301-090301.csv").c_str()), 0);
  EXPECT_EQ(Merge(QDate(2009, 3, 1), QDate(2009, 3, 1)).result, Result::NotCreated);
  EXPECT_EQ(ReadAll(Path("090301.csv")), day);
}

// A daily file that opens but fails to read ends the merge with an error; nothing is written.
TEST_F(MergeFolderTest, ADailyFileThatFailsToReadRaises) {
  Write("090301.csv", Lines("x", 2, "\r\n"));
  // Reading this process's memory at offset 0 fails with an input/output error.
  ASSERT_EQ(::symlink("/proc/self/mem", Path("090302.csv").c_str()), 0);
  // The error propagates out of MergeFolder, and no merged file is left behind.
  EXPECT_THROW(Merge(QDate(2009, 3, 1), QDate(2009, 3, 2)), platform::Error);
  EXPECT_FALSE(Exists("-090301-090302.csv"));
}

TEST_F(MergeFolderTest, StopsAtTheBufferAndKeepsTheFirst16383Lines) {
  Write("090301.csv", Lines("one", 6000, "\r\n"));
  Write("090302.csv", Lines("two", 6000, "\r\n"));
  Write("090303.csv", Lines("three", 6000, "\r\n"));
  Write("090304.csv", Lines("four", 10, "\r\n"));
  // The cap of 16383 lines is reached as 6000 + 6000 + 4383, so the fourth day is never opened.
  const MergeOutcome out = Merge(QDate(2009, 3, 1), QDate(2009, 3, 4));
  ASSERT_EQ(out.result, Result::Written);
  EXPECT_EQ(out.lines, kMergeBufferLines);
  EXPECT_TRUE(out.truncated);
  // Files lists only the files that were read; 090304.csv is absent.
  EXPECT_EQ(out.files, (std::vector<std::string>{"090301.csv", "090302.csv", "090303.csv"}));
  const std::string want =
      Lines("one", 6000, "\r") + Lines("two", 6000, "\r") + Lines("three", 4383, "\r");
  EXPECT_EQ(ReadAll(Path(out.name)), want);

  // Exactly 16383 lines fit without a word.
  Write("090310.csv", Lines("ten", 16383, "\r\n"));
  const MergeOutcome fits = Merge(QDate(2009, 3, 10), QDate(2009, 3, 10));
  EXPECT_FALSE(fits.truncated);
  EXPECT_EQ(ReadAll(Path(fits.name)), Lines("ten", 16383, "\r"));
  // One more, and the last is left out.
  Write("090311.csv", Lines("eleven", 16384, "\r\n"));
  // With 16384 lines, exactly one is dropped and truncated is set.
  EXPECT_TRUE(Merge(QDate(2009, 3, 11), QDate(2009, 3, 11)).truncated);
  EXPECT_EQ(ReadAll(Path("-090311-090311.csv")), Lines("eleven", 16383, "\r"));
}

TEST_F(MergeFolderTest, SampleDaysMergeIntoTheSampleMergedFile) {
  // The sample folder comes from a build macro; the merged result must equal the stored sample
  // byte for byte.
  const std::string samples = TK_SAMPLES_DIR;
  for (const char* day : {"261201.csv", "261202.csv", "261203.csv", "261204.csv"})
    Write(day, ReadAll(samples + "/" + day));
  const MergeOutcome out = Merge(QDate(2026, 12, 1), QDate(2026, 12, 4));
  ASSERT_EQ(out.result, Result::Written);
  EXPECT_EQ(ReadAll(Path(out.name)), ReadAll(samples + "/-261201-261204.csv"));
}

}  // namespace
