#pragma once
// Why a port could not be opened, for the user: the driver records what Connect met (the
// system's error, another program's lock file or its hold on the device, where a link leads,
// who may open the device) and OpenFailureLine words it, looking up who holds the device.
#include <string>
#include <sys/types.h>

namespace serial {

// Why the last Connect of a driver failed, as the system told it.
struct TOpenFailure {
  enum Kind {
    kNone,      // the last Connect succeeded, or none was made
    kSystem,    // the device could not be opened: `error`
    kLocked,    // a lock file names a live process (`holder`), or no process that can be read
    kHeld,      // another program has the device open for itself (`holder` when given)
    kSettings,  // the device took no line settings (`error`; ENOTTY: it is no serial line)
  };
  Kind kind = kNone;
  int error = 0;
  std::string device;         // the path opened, made absolute
  std::string linkTarget;     // where the device path leads when it is a link, else empty
  std::string lockFile;       // kLocked: the lock file
  pid_t holder = 0;           // the holding process, 0 when unknown
  std::string holderName;     // its program name, empty when unknown
  std::string group;          // kSystem with EACCES: the group that owns the device
  bool groupMayOpen = false;  // that group may read and write the device
  std::string owner;          // the user who owns the device
};

// One line for the user: the device (and, for a link, where it points), the reason in plain
// words and what to do about it. Empty for kNone. For kHeld without a `holder` the process
// that holds the device is looked for now.
std::string OpenFailureLine(const TOpenFailure& failure);

// The failure of opening `device`, with where it leads and, when access was denied, who owns it.
TOpenFailure OpenFailureOf(TOpenFailure::Kind kind, int error, const std::string& device,
                           const std::string& lock);

// The name a process runs under, empty when it can't be read.
std::string ProgramName(pid_t pid);

}  // namespace serial
