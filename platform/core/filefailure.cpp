/*
 * Builds the one-line messages for file failures. FullPath makes a path absolute, FailureOfFile
 * and FolderFailure fill a FileFailure, and Reason picks the wording from `where` and the error
 * number. FileFailureLine and WithFileLine put the text together and turn it into Windows-1252
 * through BoxText. StartFailureLine checks the folder to decide whether a missing file at start is
 * worth a line at all.
 */
#include "platform/core/filefailure.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QString>

#include "platform/core/cp1252.h"

namespace platform {

namespace {
// Paths and the system's texts are the locale's bytes; a box shows Windows-1252.
std::string BoxText(const std::string& local) { return ToCp1252(QString::fromLocal8Bit(local)); }
}  // namespace

std::string FullPath(const std::string& name) {
  // With an error_code, absolute throws nothing; when it fails, the name is returned as given.
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(name, ec);
  if (ec) return name;
  // lexically_normal drops "." and ".." without touching the disk: "/tmp/x/." becomes "/tmp/x/",
  // and the trailing slash is then removed. The root "/" is only one character long, so it stays.
  std::string path = full.lexically_normal().string();
  if (path.size() > 1 && path.back() == '/') path.pop_back();  // a folder's, as "/tmp/x/."
  return path;
}

FileFailure FailureOfFile(const std::string& name, int error) {
  return FileFailure{FileFailure::Where::File, FullPath(name), error};
}

FileFailure FolderFailure(const std::string& name) {
  // For "/home/u/s.ini" this gives "/home/u". An empty parent, as for a bare name kept when
  // FullPath failed, becomes the root.
  std::filesystem::path parent = std::filesystem::path(FullPath(name)).parent_path();
  if (parent.empty()) parent = std::filesystem::path("/");
  const std::string folder = parent.string();
  FileFailure f{FileFailure::Where::Folder, folder, 0};
  // Adding an entry to a folder needs both write and search permission, and AT_EACCESS checks them
  // with the effective ids, as an open would. When access is allowed, error stays 0.
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) f.error = errno;
  return f;
}

namespace {
// The reason and the remedy after the path; `folder` tells that the path is the folder's.
std::string Reason(const FileFailure& f, bool& folder) {
  // EACCES and EPERM both lead to the permission texts.
  const bool denied = f.error == EACCES || f.error == EPERM;
  folder = f.where == FileFailure::Where::Folder;
  switch (f.where) {
    case FileFailure::Where::Private:
      if (denied)
        return " can be read by other users and can't be made private, as it belongs to "
               "another user: remove it, or ask its owner to.";
      break;
    case FileFailure::Where::Folder:
      if (denied)
        return " takes no new file (no write permission): start the program in a folder of "
               "your own, or ask the folder's owner for write access.";
      if (f.error == ENOENT || f.error == ENOTDIR) return " does not exist.";
      if (f.error == EROFS) return " is on a read-only disk.";
      break;
    case FileFailure::Where::File:
      if (denied)
        return ": permission denied: give yourself read and write access to the file, or "
               "start the program in a folder of your own.";
      if (f.error == EISDIR || f.error == ENODEV)
        return " is a folder or a device, not a settings file: rename or remove it.";
      if (f.error == EROFS) return " is on a read-only disk.";
      break;
  }
  // A full disk or quota gets this text whatever `where` is. Any other error falls through to the
  // system's text, or to "unknown error" for 0.
  if (f.error == ENOSPC
#ifdef EDQUOT
      || f.error == EDQUOT
#endif
  )
    return ": the disk is full.";
  std::string text = ": ";
  text += f.error != 0 ? std::strerror(f.error) : "unknown error";
  text += '.';
  return text;
}
}  // namespace

std::string FileFailureLine(const FileFailure& f) {
  bool folder = false;
  const std::string reason = Reason(f, folder);
  // Only a folder's path is preceded by "The folder "; File and Private reasons follow the path
  // directly.
  std::string line = folder ? "The folder " : "";
  line += f.path;
  line += reason;
  return BoxText(line);
}

std::string WithFileLine(const std::string& what, const std::string& name, FileState state,
                         FileKind kind) {
  std::string text = what;
  // Makes `what` end in exactly one full stop ("Disk full" becomes "Disk full.") before the CRLF
  // that puts the path on its own line.
  if (text.empty() || text.back() != '.') text += '.';
  text += "\r\n" + BoxText(FullPath(name));
  // A merged file is written again by the next merge, so only two outcomes are told; NotReadWhole
  // gets the second text.
  if (kind == FileKind::Merged) {
    text += state == FileState::PartlyRewritten
                ? " is damaged: it was partly rewritten in place (its folder takes no new "
                  "file) and its old content could not be put back: merge again once there is "
                  "room on its disk."
                : " was left as it was: merge again once there is room on its disk.";
    return text;
  }
  switch (state) {
    case FileState::NotReadWhole:
      text += " could not be read whole: \"Save Setting\" writes it again.";
      break;
    case FileState::LeftAsItWas:
      text +=
          " was left as it was: make room on its disk, or start the program in a folder "
          "of your own.";
      break;
    case FileState::PartlyRewritten:
      text +=
          " was partly rewritten in place (its folder takes no new file) and may now be "
          "damaged: make room on its disk and save again.";
      break;
  }
  return text;
}

std::string StartFailureLine(const std::string& name, const FileFailure& failure) {
  // Only a File failure with ENOENT can be a first start; any other failure is reported as it is.
  if (failure.where != FileFailure::Where::File || failure.error != ENOENT)
    return FileFailureLine(failure);
  const FileFailure folder = FolderFailure(name);
  // A missing file in a folder that takes new files says nothing; otherwise the folder's line
  // explains why it can't be created.
  return folder.error != 0 ? FileFailureLine(folder) : std::string();
}

}  // namespace platform
