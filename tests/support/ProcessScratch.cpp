/*
 * Gives the test process a scratch folder and points its environment at subfolders of it. The path
 * and the process that made it are kept in function statics, set once by IsolateProcess() and read
 * again by the exit handler that deletes the tree.
 */
#include "support/ProcessScratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {
namespace fs = std::filesystem;

namespace {

fs::path& root() {
    static fs::path r;
    return r;
}
pid_t& owner() {
    static pid_t p = 0;
    return p;
}

void removeRoot() {
    // A forked child that exits must not take its parent's folder with it.
    if (root().empty() || ::getpid() != owner()) return;
    std::error_code ec;
    fs::remove_all(root(), ec);
}

void point(const char* variable, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    ::setenv(variable, folder.c_str(), 1);
}

}  // namespace

void IsolateProcess() {
    // A later call keeps the first folder.
    if (!root().empty()) return;
    const char* tmp = std::getenv("TMPDIR");
    // Read before TMPDIR is redirected below; unset or empty falls back to /tmp.
    const fs::path base = tmp && *tmp ? fs::path(tmp) : fs::path("/tmp");
    std::random_device rd;
    root() = base / ("zf-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000));
    owner() = ::getpid();
    std::error_code ec;
    fs::create_directories(root(), ec);
    if (ec) {
        std::fprintf(stderr, "cannot make the test's scratch folder %s: %s\n", root().c_str(), ec.message().c_str());
        std::exit(1);
    }
    // Registered after the first call to root() has built its static path. Exit work runs in
    // reverse order, so the handler still finds that path alive.
    std::atexit(removeRoot);
    point("HOME", root() / "home");
    point("XDG_DATA_HOME", root() / "xdg-data");
    point("XDG_CACHE_HOME", root() / "xdg-cache");
    point("XDG_CONFIG_HOME", root() / "xdg-config");
    point("TMPDIR", root() / "tmp");
    point("TEST_TMPDIR", root() / "tmp");
    // The game's data folder rules stay the game's: the test only names the folder.
    point("ZF_DATA_DIR", root() / "data");
}

const fs::path& ProcessScratchRoot() { return root(); }

}  // namespace testing_support
