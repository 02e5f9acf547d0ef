#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace localserver::testing {

// The game binary run as a developer runs it: a child process with these
// arguments and, added to this process's environment, these variables; its
// output and error output both go to one log file. Run waits for its end up
// to a bound and kills it past that.
struct GameProcess {
    std::string binary;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    std::filesystem::path workDir;  // where it runs (its relative screenshots land there)
    std::filesystem::path log;

    struct Result {
        bool started = false;
        bool timedOut = false;
        int exitCode = -1;  // -1 unless it exited by itself
    };
    Result Run(double maxSeconds) const;

    // The same in steps, for a test that acts on the running game: Start,
    // then Signal it (SIGTERM, say), then Wait for its end.
    bool Start();
    bool Signal(int sig) const;
    Result Wait(double maxSeconds);
    int pid = -1;  // while started and not waited for
};

}  // namespace localserver::testing
