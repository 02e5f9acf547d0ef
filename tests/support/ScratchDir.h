#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// A folder of its own under the system's temporary folder. CTest runs every
// test in its own process, several at once: the name holds the process id and a
// per-process count, so two tests never share (or delete) each other's files.
// The folder is removed when the process ends.
std::filesystem::path ScratchDir(const std::string& prefix);

}  // namespace testing_support
