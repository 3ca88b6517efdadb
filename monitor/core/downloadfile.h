#pragma once
// A download's local file: written beside the target under a short name of its own
// (DownloadTemporaryName), which replaces the target only by Commit, so a failed download
// leaves the target as it was and no part of it behind. A file that replaces an existing one
// takes over its permissions.
#include <cstddef>
#include <cstdint>
#include <string>

namespace monitor {

class DownloadFile {
 public:
  explicit DownloadFile(const std::string& target);
  // Removes the temporary unless it was committed.
  ~DownloadFile();
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  bool Opened() const { return fd_ >= 0; }
  // The system's reason for the first failure.
  std::string Error() const;
  std::int64_t Size() const { return size_; }
  bool Write(const char* data, std::size_t n);
  // With `sync` the bytes are on the disk before the file takes the target's place.
  bool Commit(bool sync);

 private:
  bool Failed();
  std::string target_, temp_;
  int fd_ = -1;
  int error_ = 0;
  std::int64_t size_ = 0;
  bool committed_ = false;
};

}  // namespace monitor
