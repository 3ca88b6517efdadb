/*
 * Builds the daily-file date key and compares remote names against it, checks whether a remote
 * name can become a local file name, and makes and reads the ".fernlog-<pid>-<n>.part" download
 * temporary names. Stale temporaries are removed through the platform helper, which gets
 * DownloadTemporaryOwner to tell which process wrote each one.
 */
#include "monitor/core/transfers.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/atomicfile.h"

namespace monitor {

std::string CopyFromDateKey(int year, int month, int day) {
  char key[16];
  // The year is made non-negative before padding: 2024 gives 24, and -5 gives (-5 + 100) % 100 =
  // 95.
  std::snprintf(key, sizeof key, "%02d%02d%02d", ((year % 100) + 100) % 100, month % 100,
                day % 100);
  return key;
}

bool ReachesDateKey(std::string_view name, std::string_view key) {
  // char_traits<char> compares as unsigned char, i.e. by code.
  return name.substr(0, 6).compare(key) >= 0;
}

bool SafeLocalName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A line break would end the command that names the file.
  return name.find_first_of(std::string_view("/\0\r\n", 4)) == std::string_view::npos;
}

namespace {
constexpr std::string_view kTempHead = ".fernlog-";
constexpr std::string_view kTempTail = ".part";

bool AllDigits(std::string_view t) {
  // Both parts must be one to ten digits, so a name with an empty or non-digit part gives 0.
  if (t.empty() || t.size() > 10) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string DownloadTemporaryName(pid_t pid, unsigned n) {
  return std::string(kTempHead) + std::to_string(pid) + "-" + std::to_string(n) +
         std::string(kTempTail);
}

pid_t DownloadTemporaryOwner(std::string_view name) {
  // For example, ".fernlog-12-3.part" has the middle "12-3", which splits at the dash into the pid
  // 12 and the count 3.
  if (name.size() <= kTempHead.size() + kTempTail.size() ||
      name.substr(0, kTempHead.size()) != kTempHead ||
      name.substr(name.size() - kTempTail.size()) != kTempTail)
    return 0;
  const std::string_view middle =
      name.substr(kTempHead.size(), name.size() - kTempHead.size() - kTempTail.size());
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos || !AllDigits(middle.substr(0, dash)) ||
      !AllDigits(middle.substr(dash + 1)))
    return 0;
  const long pid = std::strtol(std::string(middle.substr(0, dash)).c_str(), nullptr, 10);
  return pid > 0 && pid <= 4194304 ? static_cast<pid_t>(pid) : 0;
}

int RemoveStaleDownloadTemporaries(const std::string& folder) {
  return platform::RemoveFilesOfEndedWriters(
      folder, [](const std::string& name) { return DownloadTemporaryOwner(name); }, false);
}

}  // namespace monitor
