#include "serial/lockfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace serial {

namespace {

std::string& Folder() {
  static std::string folder = "/var/lock";
  return folder;
}

// The PID a lock file names, read from an open lock file; 0 when it names none.
pid_t LockOwnerOfFile(int fd) {
  char bytes[64];
  ssize_t n;
  do {
    n = ::read(fd, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  // A lock file is small: what one read gives is all of it, or at least its first line.
  return n > 0 ? LockFilePid(std::string(bytes, static_cast<std::size_t>(n))) : 0;
}

// The PID a lock file names (0 when it names none); `exists` tells whether there is a file
// at all (one that can't be read counts as there).
pid_t LockOwner(const std::string& path, bool& exists) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  exists = fd >= 0 || errno != ENOENT;
  if (fd < 0) return 0;
  const pid_t pid = LockOwnerOfFile(fd);
  ::close(fd);
  return pid;
}

// Removes a lock file when it is this process's own.
void RemoveOwnLock(const std::string& path) {
  bool exists = false;
  if (LockOwner(path, exists) == ::getpid()) ::unlink(path.c_str());
}

// The locks this process holds, removed at exit too, when no destructor runs.
std::vector<std::string>& HeldLocks() {
  static auto* held = new std::vector<std::string>;  // outlives every exit handler
  return *held;
}

void RemoveHeldLocks() {
  for (const std::string& path : HeldLocks()) RemoveOwnLock(path);
}

}  // namespace

// Linux never hands out a PID above 2^22 (PID_MAX_LIMIT on 64-bit systems).
constexpr long kPidLimit = 4194304;

pid_t LockFilePid(const std::string& bytes) {
  // Four bytes are a binary PID in host order, whatever they look like: 14649 is "99\0\0".
  // Four ASCII bytes such as "123\n" make no PID a system can have and are read as text.
  if (bytes.size() == sizeof(std::int32_t)) {
    std::int32_t binary = 0;
    std::memcpy(&binary, bytes.data(), sizeof binary);
    if (binary > 0 && binary <= kPidLimit) return static_cast<pid_t>(binary);
  }
  // Text: blanks, up to ten digits, then the end, a line end or a blank and whatever a
  // program writes after its PID ("%10d prog user\n").
  std::size_t i = bytes.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  const std::size_t first = i;
  long pid = 0;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && i - first < 10)
    pid = pid * 10 + (bytes[i++] - '0');
  if (i == first) return 0;
  if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != ' ' && bytes[i] != '\t') return 0;
  return pid > 0 && pid <= kPidLimit ? static_cast<pid_t>(pid) : 0;
}

const std::string& LockFolder() { return Folder(); }
void SetLockFolder(const std::string& folder) { Folder() = folder; }

// Lock files are named after the base name of the device the path leads to, as the Linux
// convention has it: /dev/ttyUSB0 is LCK..ttyUSB0, and a device in a subfolder, such as the
// pty /dev/pts/3, is LCK..3, the name other serial programs give it.
std::string LockFileOf(const std::string& device) {
  char real[PATH_MAX];
  const std::string path = ::realpath(device.c_str(), real) ? std::string(real) : device;
  return Folder() + "/LCK.." + path.substr(path.rfind('/') + 1);
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

Lock TakeLock(const std::string& path, pid_t& owner) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool exists = false;
    owner = LockOwner(path, exists);
    if (exists) {
      if (owner <= 0 || Alive(owner)) return Lock::kBusy;
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Lock::kNone;  // stale, not ours
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      char text[16];
      const int len = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
      const bool written = ::write(fd, text, static_cast<std::size_t>(len)) == len;
      ::close(fd);
      if (written) return Lock::kTaken;
      ::unlink(path.c_str());
      return Lock::kNone;
    }
    if (errno != EEXIST) return Lock::kNone;
    // Another program took it meanwhile: look at its lock.
  }
  bool exists = false;
  owner = LockOwner(path, exists);
  return Lock::kBusy;
}

void Hold(const std::string& path) {
  static const bool atExit = std::atexit(RemoveHeldLocks) == 0;
  (void)atExit;
  HeldLocks().push_back(path);
}

void Release(const std::string& path) {
  auto& held = HeldLocks();
  held.erase(std::remove(held.begin(), held.end(), path), held.end());
  RemoveOwnLock(path);
}

}  // namespace serial
