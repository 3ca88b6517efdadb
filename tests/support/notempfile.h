#pragma once
// Makes a save of a file go into the file itself, as where its folder takes no new file: every
// temporary name a save by this process would try beside it is taken (which binds root too).
#include <unistd.h>

#include <fstream>
#include <string>

namespace testsupport {

inline void TakeTemporaryNames(const std::string& folder, const std::string& name) {
  for (int i = 0; i < 100; ++i)
    std::ofstream(folder + "/." + name + ".tmp" + std::to_string(::getpid()) + "_" +
                  std::to_string(i));
}

}  // namespace testsupport
