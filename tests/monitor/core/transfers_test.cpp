// The rules of the copy-from-date key, of the names a transfer may write locally, and of
// which download temporaries are left over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "monitor/core/transfers.h"
#include "platform/core/atomicfile.h"
#include "support/deadpid.h"

namespace monitor_test {
namespace {

// ---- the copy-from-date key and local names ----------------------------------------------

TEST(CopyFromDateKey, IsTheDayAsYYMMDD) {
  EXPECT_EQ(monitor::CopyFromDateKey(2018, 10, 10), "181010");
  EXPECT_EQ(monitor::CopyFromDateKey(2019, 1, 5), "190105");
  EXPECT_EQ(monitor::CopyFromDateKey(2100, 12, 31), "001231");
}

TEST(CopyFromDateKey, NamesThatReachTheKey) {
  const struct {
    const char* name;
    bool reaches;
  } cases[] = {
      {"181010.csv", true},           // the day itself
      {"181010", true},               // exactly six characters
      {"181011_0800.csv", true},      // a later day
      {"190101.csv", true},           // a later year
      {"181009.csv", false},          // the day before
      {"180930.csv", false},          // an earlier month
      {"-181001_181031.csv", false},  // merged files start with '-'
      {"18101.csv", false},           // '.' sorts before the digits
      {"1810", false},                // a leading part of the key is the smaller
      {"", false},
      {"\xE9xport.csv", true},  // compared by code: 0xE9 is above every digit
      {"README.csv", true},     // letters sort after digits
  };
  for (const auto& c : cases)
    EXPECT_EQ(monitor::ReachesDateKey(c.name, "181010"), c.reaches) << c.name;
}

TEST(SafeLocalName, RefusesNamesThatLeaveTheFolder) {
  for (const char* good : {"181010.csv", "a b.csv", "-181001_181031.csv", "..a.csv", "x\\y.csv"})
    EXPECT_TRUE(monitor::SafeLocalName(good)) << good;
  for (const std::string& bad :
       {std::string(), std::string("."), std::string(".."), std::string("../x.csv"),
        std::string("a.csv/../../b"), std::string("/etc/x.csv"), std::string("a\0b.csv", 7)})
    EXPECT_FALSE(monitor::SafeLocalName(bad)) << bad;
}

TEST(DownloadTemporary, ItsNameGivesItsProcessAndNothingElseDoes) {
  EXPECT_EQ(monitor::DownloadTemporaryName(4321, 7), ".fernlog-4321-7.part");
  const struct {
    const char* name;
    pid_t owner;
  } cases[] = {
      {".fernlog-4321-7.part", 4321},
      {".fernlog-1-1.part", 1},
      {".fernlog-0-1.part", 0},
      {".fernlog-4194305-1.part", 0},
      {".fernlog-12a-1.part", 0},
      {".fernlog-12-.part", 0},
      {".fernlog-12.part", 0},
      {"x.fernlog-12-1.part", 0},
      {".fernlog-12-1.part.csv", 0},
      {".fernlog--1.part", 0},
      {"261201.csv", 0},
      {".fernlog-99999999999-1.part", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(monitor::DownloadTemporaryOwner(c.name), c.owner) << c.name;
}

// A download temporary whose process is gone here may be another machine's running download
// in a folder shared over the network: it goes only once it has not changed for longer than a
// live download stays silent. A running download's temporary stays.
TEST(DownloadTemporary, GoesOnlyOnceItsWriterIsGoneAndItHasLongBeenUnchanged) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  const pid_t dead = testsupport::DeadPid();
  const int bound = platform::kWriterQuietSeconds;
  const struct {
    pid_t writer;
    int age;  // seconds since the file last changed
    bool removed;
  } cases[] = {
      {dead, 0, false},         {dead, bound - 60, false},
      {dead, bound + 60, true}, {::getpid(), 0, false},  // this process's own download
      {::getppid(), 0, false},
  };
  const time_t now = ::time(nullptr);
  std::vector<std::string> names;
  for (const auto& c : cases) {
    names.push_back(monitor::DownloadTemporaryName(c.writer, names.size()));
    const std::string file = folder + "/" + names.back();
    std::ofstream(file) << "partial";
    const timespec at[2] = {{now - c.age, 0}, {now - c.age, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), at, 0), 0);
  }
  int removed = 0;
  for (const auto& c : cases) removed += c.removed;
  EXPECT_EQ(monitor::RemoveStaleDownloadTemporaries(folder), removed);
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(::access((folder + "/" + names[i]).c_str(), F_OK) == 0, !cases[i].removed)
        << names[i] << ", unchanged for " << cases[i].age << " s";
}

}  // namespace
}  // namespace monitor_test
