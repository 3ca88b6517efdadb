#pragma once
// Replacing a file so that a failed write leaves it as it was: the bytes go into a new file in
// the same folder, which is flushed to disk and then renamed over the old one. Only where the
// folder takes no new file is the old file overwritten in place, and a failure there may leave
// it damaged (PartlyWrittenError says so).
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/core/filefailure.h"

namespace platform {

struct AtomicWriteOptions {
  mode_t mode = 0666;        // permissions of the new file (the umask applies)
  bool keepOldMode = false;  // a replaced file keeps its permissions and owner instead
  // A file overwritten in place gets its old bytes back when the write fails part-way.
  bool restoreOnFailure = false;
};

// Writes `bytes` as the whole content of `path`; a link is followed and its file replaced.
// Returns false, changing nothing, when the file cannot be written: `path` is a folder or
// not a regular file, an existing file at `path` is not writable, or the folder takes no
// new file and there is no old file; `failure`, when given, then says where and why. When
// the folder takes no new file but a writable old file exists, that file is overwritten in
// place and then cut to length; unless it keeps its old mode, it first loses every
// permission that `mode` does not give (a file that others could read becomes its owner's
// alone), and where that can't be done it is left as it was (false). Throws platform::Error
// ("Disk full" or "Disk write error (...)") when writing fails once begun: a file replaced by a
// new one then stays as it was and the new file is removed; a file overwritten in place stays
// as it was only when no byte reached it, else the error is a PartlyWrittenError (the file may
// hold part of the new bytes, or the new bytes not yet on the disk, or its old tail). With
// `restoreOnFailure`, the old bytes that the new ones cover are read first and, after such a
// failure, written back and the file cut to its old length; only when that fails too (or the
// file could not be read) is the error a PartlyWrittenError.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         AtomicWriteOptions options = {}, FileFailure* failure = nullptr);
inline bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode,
                                FileFailure* failure = nullptr) {
  return WriteFileAtomically(path, bytes, AtomicWriteOptions{mode, false}, failure);
}

// Removes what interrupted replacements of `path` left behind (a kill during a save): the
// temporary files ".<name>.tmp<pid>_<n>" beside the file (beside the file a link leads to)
// whose writer has ended (RemoveFilesOfEndedWriters). Files of a live process stay. Meant for a program's
// start, before any save of its own: a file that names this process is then one of an
// earlier process that had the same number, and goes too. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& path);

// A file whose writer looks gone here stays until it has been unchanged for this long: in a
// folder shared over the network it may be another machine's, whose process number means
// nothing here, and a live writer never stays silent so long (a few times the 30 s that a
// transfer waits for data).
inline constexpr int kWriterQuietSeconds = 10 * 60;

// Removes the regular files of `folder` (empty: the current one) for which `owner` gives the
// number of the process that writes them (0 for other names), whose writer has ended and
// which have not changed for more than kWriterQuietSeconds. A writer has ended when its
// process is gone, or the number now belongs to a process started after the file was last
// written (after a restart, say); with `ownToo`, also when it is this process's number.
// Returns how many were removed.
int RemoveFilesOfEndedWriters(const std::string& folder,
                              const std::function<pid_t(const std::string&)>& owner, bool ownToo);

// Writes every byte to `fd`, again after an interruption; 0, or the error number of the
// failure (ENOSPC when the system takes no byte). `written`, when given, gets how many bytes
// the system took.
int WriteAll(int fd, std::string_view bytes, std::size_t* written = nullptr);

// The message of a failed write: "Disk full" for a full disk or quota, else
// "<what> (<system text>)".
std::string WriteErrorText(const char* what, int error);

}  // namespace platform
