// The UUCP lock files: the PID they name, the name they go by, and the driver taking them,
// honouring other programs' and removing stale ones, and dropping its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "serial/lockfile.h"
#include "serial/serialdrv.h"
#include "driver_fixture.h"

using namespace serial;
using namespace serial_test;

namespace {

std::string Slurp(const std::string& path) {
  std::string out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[64];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string AsciiPid(long pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10ld\n", pid);
  return text;
}

std::string BinaryPid(std::int32_t pid) { return std::string(reinterpret_cast<char*>(&pid), 4); }

// The PID a lock file's content names, in both formats; 0 where it names none.
TEST(LockFiles, ThePidIsReadInBothFormats) {
  const struct {
    std::string bytes;
    pid_t pid;
  } cases[] = {
      {"      1234\n", 1234},
      {"1234\n", 1234},
      {"      1234 minicom user\n", 1234},
      {"1234", 1234},             // four ASCII bytes make no PID a system can have
      {"123\n", 123},             // nor do these
      {BinaryPid(14649), 14649},  // "99\0\0": looks like digits, is binary
      {BinaryPid(4194304), 4194304},
      {BinaryPid(12345678), 0},  // beyond every PID, and no text either
      {BinaryPid(-1), 0},
      {BinaryPid(0), 0},
      {"", 0},
      {"   \n", 0},
      {"garbage\n", 0},
      {"12ab\n", 0},
      {"12345678901\n", 0},    // eleven digits
      {"      5000000\n", 0},  // above the largest PID
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(LockFilePid(c.bytes), c.pid);
  }
}

// A PID whose process is gone.
pid_t DeadProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// A pty in /dev/pts is locked by its base name, also when a link leads to it; the lock
// folder is the driver's.
TEST_F(Locks, LockFileIsNamedAfterTheDeviceTheNameLeadsTo) {
  const std::string base = pty.SlavePath().substr(pty.SlavePath().rfind('/') + 1);
  EXPECT_EQ(lock, LockFolder() + "/LCK.." + base);
  const std::string link = LockFolder() + "/com-link";
  ASSERT_EQ(symlink(pty.SlavePath().c_str(), link.c_str()), 0);
  EXPECT_EQ(LockFileOf(link), lock);
  unlink(link.c_str());
  EXPECT_EQ(LockFileOf("/dev/tk5063-missing/ttyUSB7"), LockFolder() + "/LCK..ttyUSB7");
}

// While connected the driver holds a lock with its PID as ten digits and a newline; a second
// driver stays out; disconnecting and destroying the driver remove the lock.
TEST_F(Locks, TheDriverLocksThePortWhileItHoldsIt) {
  ASSERT_TRUE(drv.Connect());
  EXPECT_EQ(drv.HeldLock(), lock);
  EXPECT_EQ(Slurp(lock), AsciiPid(getpid()));
  TSerialPortDriver second;
  second.SetPortName(pty.SlavePath());
  EXPECT_FALSE(second.Connect());
  drv.Disconnect();
  EXPECT_FALSE(Exists(lock));
  EXPECT_TRUE(drv.HeldLock().empty());
  {
    TSerialPortDriver third;
    third.SetPortName(pty.SlavePath());
    ASSERT_TRUE(third.Connect());
    EXPECT_TRUE(Exists(lock));
  }
  EXPECT_FALSE(Exists(lock));
  // A device that can't be opened leaves no lock behind.
  drv.SetPortName("/dev/tk5063-no-such-device");
  EXPECT_FALSE(drv.Connect());
  EXPECT_FALSE(Exists(LockFileOf("/dev/tk5063-no-such-device")));
}

// Another program's lock: a live owner keeps the port closed (and the lock as it is); an
// owner that is gone leaves a stale lock, which the driver replaces by its own.
TEST_F(Locks, AnotherProgramsLockIsHonouredAndAStaleOneRemoved) {
  int release = -1;
  const pid_t live = LiveProcess(release);
  ASSERT_GT(live, 0);
  const pid_t dead = DeadProcess();
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
  };
  const Case cases[] = {
      {"live owner, ten digits", AsciiPid(live), false},
      {"live owner, binary PID", BinaryPid(live), false},
      {"live owner, text after the PID", WithProgram(live), false},
      {"owner not readable", "garbage\n", false},
      {"owner gone", AsciiPid(dead), true},
      {"owner gone, no blanks", std::to_string(dead) + "\n", true},
      {"owner gone, binary PID", BinaryPid(dead), true},
      {"owner gone, text after the PID", WithProgram(dead), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spit(lock, c.bytes);
    EXPECT_EQ(drv.Connect(), c.opens);
    EXPECT_EQ(drv.Connected(), c.opens);
    EXPECT_EQ(Slurp(lock), c.opens ? AsciiPid(getpid()) : c.bytes);
    drv.Disconnect();
    unlink(lock.c_str());
  }
  close(release);
  int status = 0;
  waitpid(live, &status, 0);
}

// Where the lock folder can't be written the port opens unlocked, as it did before.
TEST_F(Locks, AFolderThatCannotBeWrittenLeavesThePortUnlocked) {
  const std::string folder = LockFolder();
  SetLockFolder(folder + "/missing");
  EXPECT_TRUE(drv.Connect());
  EXPECT_TRUE(drv.HeldLock().empty());
  drv.Disconnect();
  SetLockFolder(folder);
}

// A program that ends by exit(), without destroying its driver, leaves no lock behind.
TEST_F(Locks, TheLockGoesAtExit) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string path = pty.SlavePath();
  EXPECT_EXIT(
      {
        auto* held = new TSerialPortDriver;  // never destroyed
        held->SetPortName(path);
        std::exit(held->Connect() && Exists(held->HeldLock()) ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(Exists(lock));
}

}  // namespace
