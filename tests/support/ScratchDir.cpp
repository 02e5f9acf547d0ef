#include "support/ScratchDir.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <vector>

namespace testing_support {

namespace {
// Every folder handed out goes when the test process ends, so runs never pile
// up folders in the temporary folder (screenshots meant to be kept go to
// ZF_SHOT_DIR instead).
struct Dossiers {
    std::mutex verrou;
    std::vector<std::filesystem::path> tous;
    ~Dossiers() {
        std::error_code ec;
        for (const auto& d : tous) std::filesystem::remove_all(d, ec);
    }
};
Dossiers& dossiers() {
    static Dossiers d;
    return d;
}
}  // namespace

std::filesystem::path ScratchDir(const std::string& prefix) {
    static std::atomic<unsigned> count{0};
    auto d = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    auto& registre = dossiers();
    std::lock_guard<std::mutex> garde(registre.verrou);
    registre.tous.push_back(d);
    return d;
}

}  // namespace testing_support
