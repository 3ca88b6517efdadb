#pragma once
// UUCP lock files, LCK..<device> holding the owner's PID, by which Linux serial programs share
// ports: the driver takes one before it opens a port and removes it when it lets the port go,
// or at exit.
#include <string>
#include <sys/types.h>

namespace serial {

// The folder of the UUCP lock files by which Linux serial programs share ports, /var/lock.
// Tests point it at a folder of their own.
const std::string& LockFolder();
void SetLockFolder(const std::string& folder);
// The PID that the content of a lock file names, 0 when it names none: a file of exactly four
// bytes holds a binary PID in host order; otherwise ten ASCII digits after leading blanks,
// alone on their line or followed by a blank and more text. Pass the whole file's content
// (a longer file may be cut after its first line).
pid_t LockFilePid(const std::string& bytes);
// The lock file of a device: "LCK.." and the base name of the device the path leads to.
std::string LockFileOf(const std::string& device);

// Whether a process runs (one this process may not signal counts as running).
bool Alive(pid_t pid);

// What TakeLock did: the port is in use, its lock is taken, or it goes unlocked.
enum class Lock { kBusy, kTaken, kNone };

// Takes the lock of a device. A lock naming a live process (this one too: another driver),
// or one whose owner can't be read, means the port is in use. A lock of a process that is
// gone is removed. Where the folder can't be written the port goes unlocked, as before there
// were lock files.
Lock TakeLock(const std::string& path, pid_t& owner);

// Puts a taken lock on the list of locks removed at exit.
void Hold(const std::string& path);
// Takes a lock off that list and removes it when it is this process's own.
void Release(const std::string& path);

}  // namespace serial
