/*
 * Writes a download into a temporary file created exclusively in the target's folder and renames
 * it over the target in Commit. Until that rename succeeds, the destructor closes the file and
 * removes the temporary. Write and Commit keep the errno of a failing call in error_, which
 * Error() reports as text.
 */
#include "monitor/core/downloadfile.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "monitor/core/transfers.h"
#include "platform/core/atomicfile.h"

namespace monitor {

DownloadFile::DownloadFile(const std::string& target) : target_(target) {
  // A short name of our own in the target's folder: it fits whatever name the target has,
  // and the process number keeps two programs' downloads apart.
  static unsigned serial = 0;
  const std::size_t slash = target_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  // Up to 100 names are tried. O_EXCL makes an existing name fail with EEXIST, which moves on to
  // the next serial; any other error stops at once.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = folder + DownloadTemporaryName(::getpid(), ++serial);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // When the target already exists as a regular file, the temporary takes its permission bits, so
  // the renamed file keeps them.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd_, old.st_mode & 07777);
}

DownloadFile::~DownloadFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

// Falls back to EIO's text when no errno was recorded.
std::string DownloadFile::Error() const { return std::strerror(error_ ? error_ : EIO); }

bool DownloadFile::Write(const char* data, std::size_t n) {
  if (const int err = platform::WriteAll(fd_, std::string_view(data, n))) {
    error_ = err;
    return false;
  }
  size_ += static_cast<std::int64_t>(n);
  return true;
}

bool DownloadFile::Commit(bool sync) {
  if (sync && ::fdatasync(fd_) != 0) return Failed();
  // fd_ is cleared before close, so the destructor never closes it again, even when close fails.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Failed();
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return Failed();
  committed_ = true;
  return true;
}

bool DownloadFile::Failed() {
  error_ = errno;
  return false;
}

}  // namespace monitor
