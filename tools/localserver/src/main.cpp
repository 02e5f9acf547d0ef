// The local game server: serves the client on a loopback address for `make play`
// and the end-to-end tests, and stops on SIGINT/SIGTERM, on stdin close when
// asked, or after a bounded time.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameServer.h"

namespace {

// The text is kept by hand beside the parser in main, so a default such as 14400 seconds stands in
// both places and has to be changed in both.
const char* kHelp =
    "Usage: localserver [options]\n"
    "A local stand-in of the Zanfora game server, for development and tests.\n"
    "It serves loopback addresses only and prints one line when ready:\n"
    "  localserver ready http://127.0.0.1:<port>/\n"
    "Point the client's base-address setting at that address.\n"
    "\n"
    "Options:\n"
    "  --host ADDR           loopback address to bind: 127.0.0.1 (default), ::1 or localhost\n"
    "  --port N              port to bind; 0 (default) picks a free one\n"
    "  --data-dir DIR        folder of players.json and server.log; without it nothing is kept\n"
    "  --fixtures DIR        reply templates, levels and texts (default: the source tree's)\n"
    "  --max-seconds N       stop by itself after N seconds (default 14400; 0: no limit)\n"
    "  --stop-on-stdin-close stop when standard input reaches its end (for a parent process)\n"
    "  --plain-replies       send the replies of ciphered actions as plain JSON\n"
    "  --quiet               no log lines on stderr (server.log still gets them)\n"
    "  --start-time T        the server's clock starts at Unix time T and runs on real seconds\n"
    "  --seed N              the server's draws (session ids, slot machine) from N, so a run replays\n"
    "  --help                this text\n"
    "\n"
    "Test switches (loopback only, never from a web page):\n"
    "  POST /__control/fault  target=<ACTION|ping|texts|images|music|*> kind=<kind> [count=N|-1]\n"
    "                         [after=N] [ms=N] [marker=TEXT] [xml_id=N]\n"
    "      count: how many requests it spoils (-1: all); after: how many pass first\n"
    "      kinds: delay hang close http500 garbage marker refused_version wrong_id zero_id no_service retry browser_conflict save_refused\n"
    "  POST /__control/release  let every request held by a delay or hang go on to its normal reply\n"
    "  POST /__control/clear  disarm every fault and forget cached replies\n"
    "  GET  /__control/requests, /__control/reports  what was received, as JSON\n"
    "Request bodies are read up to 2 MB; a longer one is refused with 413.\n"
    "Stops on SIGINT or SIGTERM.\n";

// Accepts text only if the whole of it is one decimal number: "80" passes, while "", "80x" and a
// value too large for long long fail and leave out untouched. A minus sign is accepted, so each
// caller checks its own range.
bool readInt(const char* text, long long& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an older error would
    // otherwise look like a bad number.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    localserver::ServerOptions options;
    long long maxSeconds = 14400;
    bool watchStdin = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop's own step
        // then goes past both. With "--port 8080" at i = 1 it returns argv[2] and leaves i at 2,
        // and parsing resumes at 3. An option that comes last without its value ends the process
        // with status 2.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "localserver: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--host") {
            options.host = value();
        } else if (arg == "--port") {
            if (!readInt(value(), n) || n < 0 || n > 65535) {
                std::fprintf(stderr, "localserver: bad port\n");
                return 2;
            }
            options.port = static_cast<int>(n);
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--fixtures") {
            options.fixtures = value();
        } else if (arg == "--max-seconds") {
            // Zero passes here because it means no limit, which the wait loop tests for.
            if (!readInt(value(), n) || n < 0) {
                std::fprintf(stderr, "localserver: bad --max-seconds\n");
                return 2;
            }
            maxSeconds = n;
        } else if (arg == "--stop-on-stdin-close") {
            watchStdin = true;
        } else if (arg == "--plain-replies") {
            options.cipherReplies = false;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--start-time") {
            if (!readInt(value(), n) || n <= 0) {
                std::fprintf(stderr, "localserver: --start-time needs Unix seconds\n");
                return 2;
            }
            // The server's clock starts there and runs on real seconds, so a
            // test's run never straddles a day the fixtures count by.
            const auto launched = std::chrono::steady_clock::now();
            // n lives for one pass of the loop while the clock is called later, so the lambda
            // holds its own copy.
            const long long start = n;
            options.clock = [launched, start] {
                // The steady clock is immune to changes of the system time, and the cast drops
                // fractions: with T = 1000, a call 2.7 seconds after launch gives 1002.
                return start + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - launched).count();
            };
        } else if (arg == "--seed") {
            if (!readInt(value(), n) || n < 0) {
                std::fprintf(stderr, "localserver: --seed needs a whole number\n");
                return 2;
            }
            options.seed = static_cast<std::uint64_t>(n);
        } else {
            std::fprintf(stderr, "localserver: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }

    // The signals are taken synchronously below, so every thread must block them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it is set before the server is created and started. A
    // thread left unblocked could receive SIGINT and end the process without reaching stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);

    localserver::GameServer server(options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "localserver: %s\n", error.c_str());
        // Status 1 means the server could not start; status 2 is kept for bad options.
        return 1;
    }
    std::printf("localserver ready %s\n", server.baseUrl().c_str());
    // Into a pipe stdout is block buffered, so without the flush a parent waiting for this line
    // would not see it.
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    // Stays as it is when the time runs out, the one exit from the loop that sets no reason.
    const char* why = "deadline";
    for (;;) {
        if (maxSeconds > 0 && std::chrono::steady_clock::now() >= deadline) break;
        if (watchStdin) {
            pollfd in{STDIN_FILENO, POLLIN, 0};
            // The zero timeout makes this a mere check; the pause of each round is in
            // sigtimedwait.
            if (poll(&in, 1, 0) > 0) {
                char buf[256];
                // Input is read and dropped, because the end only shows once everything before it
                // is consumed. A result of 0 is that end, and an error stops the server too.
                if (read(STDIN_FILENO, buf, sizeof buf) <= 0) {
                    why = "stdin closed";
                    break;
                }
            }
        }
        timespec wait{0, 100 * 1000 * 1000};
        // Returns at once on a stop signal, or -1 after 100 ms, which lets the loop look at the
        // deadline and stdin again.
        int sig = sigtimedwait(&stopSignals, nullptr, &wait);
        if (sig == SIGINT || sig == SIGTERM) {
            why = sig == SIGINT ? "SIGINT" : "SIGTERM";
            break;
        }
    }
    server.stop();
    std::fprintf(stderr, "localserver: stopped (%s)\n", why);
    return 0;
}
