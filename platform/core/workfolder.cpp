/*
 * Finds the program's working folder and makes it current. HasWorkFolderOption scans the arguments
 * for the option, WorkFolder names the folder under home, and EnterWorkFolder creates it when
 * missing and changes into it. CurrentFolder reports where the process now runs.
 */
#include "platform/core/workfolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

bool HasWorkFolderOption(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], kWorkFolderOption) == 0) return true;
  return false;
}

std::string WorkFolder(const std::string& home) { return (fs::path(home) / "TK5063").string(); }

std::string EnterWorkFolder(const std::string& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  // With an error_code, a missing path gives a not-found status instead of throwing; anything
  // there that is no folder is refused.
  if (fs::exists(status) && !fs::is_directory(status)) return "a file of that name is in the way";
  if (!fs::exists(status)) {
    fs::create_directories(folder, ec);
    if (ec) return ec.message();
  }
  // After this, relative file names resolve inside the folder; an empty return means success.
  if (::chdir(folder.c_str()) != 0) return std::strerror(errno);
  return {};
}

std::string CurrentFolder() {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    // The buffer doubles from 4096 bytes while getcwd reports ERANGE; any other error, or a size
    // past 1 MiB, gives "/".
    if (errno != ERANGE || buf.size() > (1u << 20)) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

}  // namespace platform
