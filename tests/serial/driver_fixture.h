#pragma once
// The serial driver on a real pseudo-terminal, the test playing the device on the master, and
// the lock files of other programs put in its way: the fixtures of the driver's, the lock
// files' and the open failures' tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "serial/serialdrv.h"
#include "support/lockfolder.h"
#include "support/pty.h"

namespace serial_test {

using serial::LockFileOf;
using serial::TSerialPortDriver;
using testsupport::PtyPair;
using testsupport::WaitUntil;

inline int InputQueued(int fd) {
  int n = -1;
  ioctl(fd, FIONREAD, &n);
  return n;
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.Open());
    drv.SetPortName(pty.SlavePath());
    drv.SetPollingDelay(60000);  // ticks are driven by hand unless a test says otherwise
    drv.OnReceiveData = [this](TSerialPortDriver*, const void* p, std::uint32_t n) {
      data.emplace_back(static_cast<const char*>(p), n);
    };
    drv.OnReceivePacket = [this](TSerialPortDriver*, const void* p, std::uint32_t n) {
      packets.emplace_back(static_cast<const char*>(p), n);
    };
  }

  // Puts bytes into the driver's input queue and waits until the kernel shows all of them.
  void Feed(const std::string& bytes) {
    const int before = InputQueued(pty.SlaveFd());
    pty.Write(bytes);
    ASSERT_TRUE(WaitUntil(
        [&] { return InputQueued(pty.SlaveFd()) >= before + static_cast<int>(bytes.size()); },
        2000));
  }

  PtyPair pty;
  TSerialPortDriver drv;
  std::vector<std::string> data, packets;
};

class Locks : public Driver {
 protected:
  void SetUp() override {
    Driver::SetUp();
    lock = LockFileOf(pty.SlavePath());
  }
  std::string lock;
};

inline void Spit(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// What some serial programs write: the PID, their name and their user.
inline std::string WithProgram(long pid) {
  char text[48];
  std::snprintf(text, sizeof text, "%10ld minicom user\n", pid);
  return text;
}

// A process that lives until the returned pipe end is closed.
inline pid_t LiveProcess(int& release) {
  int p[2];
  if (pipe(p) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    char c;
    close(p[1]);
    (void)!read(p[0], &c, 1);
    _exit(0);
  }
  close(p[0]);
  release = p[1];
  return child;
}

}  // namespace serial_test
