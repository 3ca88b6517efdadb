// Replacing a settings file: what a failed save leaves, and the clean-up after a killed one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QTemporaryDir>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "configurator/unprivileged.h"
#include "platform/core/atomicfile.h"
#include "platform/core/error.h"
#include "support/deadpid.h"
#include "support/filesizelimit.h"
#include "support/notempfile.h"

namespace fs = std::filesystem;

// What a save killed half-way leaves beside the file is removed at the next start: only the
// temporary names of that file, only when their process is gone.
TEST(StaleTemporaryFiles, OnlyOurOwnNamesOfEndedProcessesGo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  const fs::path target = folder / "real";
  fs::create_directory(target);
  // The settings file is a link: its temporaries lie beside the file it leads to.
  std::ofstream(target / "TK5063.cfg") << "saved";
  fs::create_symlink(target / "TK5063.cfg", folder / "TK5063.cfg");

  const std::string dead = std::to_string(testsupport::DeadPid());
  const std::string alive = std::to_string(::getppid());
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".TK5063.cfg.tmp" + dead + "_0", true},
      {".TK5063.cfg.tmp" + dead + "_99", true},
      {".TK5063.cfg.tmp" + alive + "_0", false},   // its save may be under way
      {".TK5063.cfg.tmp" + dead + "_100", false},  // not a name a save makes
      {".TK5063.cfg.tmp0" + dead + "_0", false},
      {".TK5063.cfg.tmp" + dead + "_0x", false},
      {".TK5063.cfg.tmp" + dead, false},
      {".csv.cfg.tmp" + dead + "_0", false},  // another file's
      {"TK5063.cfg.tmp" + dead + "_0", false},
  };
  for (const auto& c : cases) std::ofstream(target / c.name) << "partial";
  // A live process's number, on a file written long before that process started: its
  // writer was another process of the same number, before a restart.
  const fs::path reused = target / (".TK5063.cfg.tmp" + alive + "_1");
  std::ofstream(reused) << "partial";
  const timespec old[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, reused.c_str(), old, 0), 0);
  for (const auto& c : cases)
    if (c.removed) {
      ASSERT_EQ(::utimensat(AT_FDCWD, (target / c.name).c_str(), old, 0), 0);
    }
  fs::create_directory(target / (".TK5063.cfg.tmp" + dead + "_1"));  // not a file
  std::ofstream(folder / (".TK5063.cfg.tmp" + dead + "_0")) << "beside the link";

  EXPECT_EQ(platform::RemoveStaleTemporaryFiles((folder / "TK5063.cfg").string()), 3);
  EXPECT_FALSE(fs::exists(reused));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(target / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(target / (".TK5063.cfg.tmp" + dead + "_1")));
  EXPECT_TRUE(fs::exists(folder / (".TK5063.cfg.tmp" + dead + "_0")));
  EXPECT_TRUE(fs::exists(target / "TK5063.cfg"));
  EXPECT_TRUE(fs::is_symlink(folder / "TK5063.cfg"));
}

// A temporary whose writer is gone here may be written from another machine that shares the
// folder, whose process numbers mean nothing here: it goes only once it has not changed for
// longer than a live writer stays silent. At start, this process's own number counts as gone.
TEST(StaleTemporaryFiles, GoOnlyOnceUnchangedForLongerThanALiveWriterStaysSilent) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  const std::string dead = std::to_string(testsupport::DeadPid());
  const std::string own = std::to_string(::getpid());
  const std::string alive = std::to_string(::getppid());
  const int bound = platform::kWriterQuietSeconds;
  const struct {
    std::string writer;
    int age;  // seconds since the file last changed
    bool removed;
  } cases[] = {
      {dead, 0, false}, {dead, bound - 60, false}, {dead, bound + 60, true},
      {own, 0, false},  {own, bound + 60, true},   {alive, 0, false},
  };
  const time_t now = ::time(nullptr);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const fs::path file = folder / (".csv.cfg.tmp" + cases[i].writer + "_" + std::to_string(i));
    std::ofstream(file) << "partial";
    const timespec at[2] = {{now - cases[i].age, 0}, {now - cases[i].age, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), at, 0), 0);
  }
  int removed = 0;
  for (const auto& c : cases) removed += c.removed;
  EXPECT_EQ(platform::RemoveStaleTemporaryFiles((folder / "csv.cfg").string()), removed);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = ".csv.cfg.tmp" + cases[i].writer + "_" + std::to_string(i);
    EXPECT_EQ(fs::exists(folder / name), !cases[i].removed)
        << name << ", unchanged for " << cases[i].age << " s";
  }
}

// Where the folder takes no new file the save overwrites the file in place. A write that fails
// (here the file-size limit, which binds root too) says whether a byte reached the file: only
// if none did is it as it was. Through a new file it always is.
TEST(AtomicWrite, AFailedSaveSaysWhetherItRewroteTheFilePartly) {
  const struct {
    const char* what;
    bool inPlace;
    rlim_t limit;
    bool partly;
  } cases[] = {
      {"through a new file", false, 1000, false},
      {"in place, part-way", true, 1000, true},
      {"in place, before the first byte", true, 0, false},
  };
  const std::string old(4136, 'o'), fresh(4136, 'n');
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString(), path = folder + "/TK5063.cfg";
    std::ofstream(path, std::ios::binary) << old;
    if (k.inPlace) testsupport::TakeTemporaryNames(folder, "TK5063.cfg");
    std::string error;
    bool partly = false;
    try {
      testsupport::FileSizeLimit limit(k.limit);
      platform::WriteFileAtomically(path, fresh, 0600);
    } catch (const platform::PartlyWrittenError& e) {
      partly = true;
      error = e.what();
    } catch (const platform::Error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, "Disk write error (File too large)");
    EXPECT_EQ(partly, k.partly);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              k.partly ? fresh.substr(0, k.limit) + old.substr(k.limit) : old);
  }
}

// With restoreOnFailure, a write in place that fails part-way puts back the old bytes it
// reached and cuts the file to its old length: the file is as it was, and the error says only
// what failed. Where the old bytes could not be read first, the file stays partly rewritten.
TEST(AtomicWrite, AFailedWriteInPlacePutsTheOldBytesBack) {
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    std::size_t oldSize;
    rlim_t limit;
    bool readable;
  } cases[] = {
      {"an old file the new bytes outgrow", 3000, 4000, true},
      {"an old file longer than the limit", 8000, 1000, true},
      {"an old file that can't be read", 3000, 1000, false},
  };
  const std::string fresh(4136, 'n');
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString(), path = folder + "/-090301-090302.csv";
    std::string old;
    for (std::size_t i = 0; i < k.oldSize; ++i) old += static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary) << old;
    testsupport::TakeTemporaryNames(folder, "-090301-090302.csv");
    // Written as an ordinary user, whose file it is, so that a file without read permission
    // can't be read even where the tests run as root.
    cfgtest::OpenFolderForOthers(folder);
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), cfgtest::kNobody, cfgtest::kNobody), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), k.readable ? 0600 : 0200), 0);
    platform::AtomicWriteOptions options;
    options.restoreOnFailure = true;
    std::string error;
    bool partly = false;
    try {
      testsupport::FileSizeLimit limit(k.limit);
      cfgtest::AsOrdinaryUser([&] { platform::WriteFileAtomically(path, fresh, options); });
    } catch (const platform::PartlyWrittenError& e) {
      partly = true;
      error = e.what();
    } catch (const platform::Error& e) {
      error = e.what();
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(error, "Disk write error (File too large)");
    EXPECT_EQ(partly, !k.readable);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              k.readable ? old : fresh.substr(0, k.limit) + old.substr(k.limit));
  }
}
