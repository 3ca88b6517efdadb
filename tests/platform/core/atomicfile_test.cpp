// Replacing a settings file: what a failed save leaves, and the clean-up after a killed one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
