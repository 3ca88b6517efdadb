/*
 * Turns a failed port open into one line of advice for the user. OpenFailureOf records the failure
 * when Connect meets it: the absolute path, where a link leads, and, for a denied access only, the
 * device's group and owner. OpenFailureLine later copies that record. For kHeld without a holder
 * it first searches for one, taking the kernel's flock list first and then every readable
 * /proc/<pid>/fd folder. It then picks the wording by kind, and for kSystem by the error number.
 */
#include "serial/portdiagnosis.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "platform/core/filefailure.h"

namespace serial {

namespace {

// The process that holds an flock on the device node `target`, from the kernel's list of
// locks; 0 when none does.
pid_t ProcessWithDeviceLocked(const struct stat& target) {
  // The "e" in the mode, a glibc extension, opens the file close-on-exec.
  FILE* f = std::fopen("/proc/locks", "re");
  if (!f) return 0;
  pid_t found = 0;
  char line[256];
  // The loop stops at the first match; a line longer than the buffer arrives in pieces, and a
  // piece that does not fit the format fails sscanf and is passed over.
  while (!found && std::fgets(line, sizeof line, f)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 00:19:5 0 EOF": the holder and major:minor:inode
    char kind[16];
    long pid = 0;
    unsigned devMajor = 0, devMinor = 0;
    unsigned long inode = 0;
    // The device field is hex major, hex minor, then a decimal inode: "00:19:5" gives major 0,
    // minor 25, inode 5. These are compared with st_dev and st_ino, the file system and inode the
    // node lives in, since an flock sits on the inode. POSIX and other lock kinds fail the strcmp.
    if (std::sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%lu", kind, &pid, &devMajor, &devMinor,
                    &inode) == 5 &&
        std::strcmp(kind, "FLOCK") == 0 && pid > 0 && devMajor == major(target.st_dev) &&
        devMinor == minor(target.st_dev) && inode == target.st_ino)
      found = static_cast<pid_t>(pid);
  }
  std::fclose(f);
  return found;
}

// A process that holds `device`: the one with an flock on it, else another process that has it
// open, among those whose descriptors may be looked at (a user's own, or all for root); 0
// when none is found.
pid_t ProcessHoldingDevice(const std::string& device) {
  struct stat target {};
  // A path that can't be read or is no character device is never searched for.
  if (::stat(device.c_str(), &target) != 0 || !S_ISCHR(target.st_mode)) return 0;
  if (const pid_t locker = ProcessWithDeviceLocked(target)) return locker;
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  pid_t found = 0;
  while (const dirent* e = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(e->d_name, &end, 10);
    // Only all-digit names are processes; the end check drops names such as "self". This process's
    // own descriptors are not reported.
    if (pid <= 0 || *end != '\0' || pid == ::getpid()) continue;
    const std::string fdFolder = std::string("/proc/") + e->d_name + "/fd";
    DIR* fds = ::opendir(fdFolder.c_str());
    // Without privilege, another user's fd folder can't be opened and is skipped; this is the "a
    // user's own, or all for root" rule.
    if (!fds) continue;
    while (const dirent* d = ::readdir(fds)) {
      struct stat st {};
      // stat follows each descriptor's link to the open file. Matching st_rdev, the device number,
      // catches the device under any path or link.
      if (d->d_name[0] != '.' && ::stat((fdFolder + "/" + d->d_name).c_str(), &st) == 0 &&
          S_ISCHR(st.st_mode) && st.st_rdev == target.st_rdev) {
        found = static_cast<pid_t>(pid);
        break;
      }
    }
    ::closedir(fds);
    if (found) break;
  }
  ::closedir(proc);
  return found;
}

std::string GroupName(gid_t gid) {
  std::vector<char> buffer(16384);
  group g{};
  group* result = nullptr;
  // On any failure, including a buffer too small for the entry, the number is returned as text.
  if (::getgrgid_r(gid, &g, buffer.data(), buffer.size(), &result) == 0 && result)
    return result->gr_name;
  return std::to_string(gid);
}

std::string UserName(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd p{};
  passwd* result = nullptr;
  if (::getpwuid_r(uid, &p, buffer.data(), buffer.size(), &result) == 0 && result)
    return result->pw_name;
  return std::to_string(uid);
}

// Where a link leads, as an absolute path; empty when `path` is no link.
std::string LinkTarget(const std::string& path) {
  char text[PATH_MAX];
  // readlink does not end the text with a NUL, so the string is built from its length; a path that
  // is no link gives -1.
  const ssize_t n = ::readlink(path.c_str(), text, sizeof text - 1);
  if (n <= 0) return {};
  std::string target(text, static_cast<std::size_t>(n));
  // A relative target is joined to the link's folder, unnormalized: "/dev/serial/by-id/x" leading
  // to "../../ttyUSB0" gives "/dev/serial/by-id/../../ttyUSB0".
  if (target[0] != '/') {
    const auto slash = path.rfind('/');
    target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
  }
  return target;
}

}  // namespace

std::string ProgramName(pid_t pid) {
  std::string name;
  if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/comm").c_str(), "re")) {
    char text[64] = {};
    if (std::fgets(text, sizeof text, f)) name = text;
    std::fclose(f);
  }
  while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  return name;
}

TOpenFailure OpenFailureOf(TOpenFailure::Kind kind, int error, const std::string& device,
                           const std::string& lock) {
  TOpenFailure f;
  f.kind = kind;
  f.error = error;
  f.device = platform::FullPath(device);
  f.linkTarget = LinkTarget(f.device);
  f.lockFile = lock;
  struct stat st {};
  // stat follows a link, so the group and owner are those of the device itself.
  if (kind == TOpenFailure::kSystem && (error == EACCES || error == EPERM) &&
      ::stat(f.device.c_str(), &st) == 0) {
    f.group = GroupName(st.st_gid);
    // Both bits are needed because Connect opens the device for reading and writing.
    f.groupMayOpen = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    f.owner = UserName(st.st_uid);
  }
  return f;
}

std::string OpenFailureLine(const TOpenFailure& failure) {
  static const char* const kNoSerialPort = " is not a serial port: choose another port.";
  // The holder of a held device is sought only when the line is made: the search reads the
  // kernel's lock list, which is slow on some systems, and the start-up need not wait for it.
  TOpenFailure f = failure;
  // The copy keeps the caller's record unchanged, so a record still without a holder is searched
  // again on every call.
  if (f.kind == TOpenFailure::kHeld && f.holder == 0) {
    f.holder = ProcessHoldingDevice(f.device);
    if (f.holder) f.holderName = ProgramName(f.holder);
  }
  const std::string dev =
      f.linkTarget.empty() ? f.device : f.device + " (a link to " + f.linkTarget + ")";
  const std::string holder = f.holderName.empty()
                                 ? "process " + std::to_string(f.holder)
                                 : f.holderName + " (process " + std::to_string(f.holder) + ")";
  const std::string close = ": close that program first.";
  switch (f.kind) {
    case TOpenFailure::kNone: return {};
    case TOpenFailure::kLocked:
      // Connect sets holder only when the lock's owner was alive.
      if (f.holder > 0)
        return dev + " is in use by " + holder + ", which holds its lock file " + f.lockFile +
               close;
      return dev + " is locked by the file " + f.lockFile +
             ", which names no running program that could be read: remove that file if no "
             "program uses the port.";
    case TOpenFailure::kHeld:
      return dev + " is in use by " + (f.holder > 0 ? holder : "another program") + close;
    case TOpenFailure::kSettings:
      // ENOTTY comes from a device that takes no terminal settings at all.
      if (f.error == ENOTTY) return dev + kNoSerialPort;
      return dev + " does not take the line settings (" + std::strerror(f.error) + ").";
    case TOpenFailure::kSystem: break;
  }
  switch (f.error) {
    case EACCES:
    case EPERM:
      // With crw-rw---- root:dialout the user is told to join dialout; a device whose group is
      // root, or lacks read and write, gets the owner line instead.
      if (f.groupMayOpen && f.group != "root")
        return dev + ": permission denied. You must be a member of the group \"" + f.group +
               "\" that owns the device: add yourself (sudo usermod -aG " + f.group +
               " $USER), then log out and log in again.";
      return dev + ": permission denied. Only " + (f.owner.empty() ? "its owner" : f.owner) +
             " may open the device: ask your administrator for access.";
    case ENOENT:
    case ENOTDIR:
      // With a link, stat failing means its target is missing, so the link and its target are both
      // named.
      if (!f.linkTarget.empty())
        return "The port link " + f.device + " points to " + f.linkTarget +
               ", which does not exist: nothing is plugged in there. Plug in the device, or "
               "point the link to where it is.";
      return f.device +
             " does not exist: nothing is plugged in there. Plug in the device, or choose "
             "another port.";
    case EISDIR: return dev + kNoSerialPort;
    case ENXIO:
    case ENODEV:
    case EIO:
      return dev + ": no device answers there (" + std::strerror(f.error) +
             "). Check that it is plugged in, or choose another port.";
    default: return dev + ": " + std::strerror(f.error) + ".";
  }
}

}  // namespace serial
