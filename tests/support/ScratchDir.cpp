#include "support/ScratchDir.h"

#include <unistd.h>

#include <atomic>

namespace testing_support {

std::filesystem::path ScratchDir(const std::string& prefix) {
    static std::atomic<unsigned> count{0};
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
}

}  // namespace testing_support
