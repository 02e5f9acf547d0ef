// The server binary as make play and the end-to-end runs use it: a child process
// that prints its ready line and stops on a signal or when its stdin closes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "platform/Json.h"

namespace {

// A raw handle for the tests that need the binary's output or exit code directly. spawn fills it
// and nothing cleans up by itself: the test closes in and out, and reaps the process through
// waitExit. pid stays -1 when the pipes or the fork fail, which the tests catch by asserting that
// it is above 0.
struct Child {
    pid_t pid = -1;
    int in = -1;   // the child's stdin
    int out = -1;  // the child's stdout
};

// The first element of args becomes the child's argv[0], a display name only; the program run is
// ZF_LOCALSERVER_BIN whatever it says.
Child spawn(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        // If the child kept the write end of its own stdin pipe, it would never see end of file
        // there when the parent closes its side.
        close(toChild[1]);
        close(fromChild[0]);
        // execv wants a null-terminated array of mutable pointers. They point into args, which the
        // forked copy keeps alive until the new program replaces it.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZF_LOCALSERVER_BIN, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, so its pending output is not written twice; waitExit then answers
        // 127.
        _exit(127);
    }
    // The parent lets go of the child's ends, so that a read on out reports end of file once the
    // child is gone. The read loop of the help test ends on that.
    close(toChild[0]);
    close(fromChild[1]);
    return {pid, toChild[1], fromChild[0]};
}

// Everything the child wrote until its first line end, waiting at most ~10 s.
std::string readLine(int fd) {
    std::string line;
    // A thousand rounds of at most 10 ms each make the bound. A read takes up to 256 bytes, so the
    // result may hold text past the first line end.
    for (int i = 0; i < 1000 && line.find('\n') == std::string::npos; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        // End of file or an error: what was read so far is returned, perhaps with no line end or
        // empty, and portOf then answers 0 unless the ready prefix is there.
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    return line;
}

// The child's exit status, or -1 when it did not stop within ~10 s (it is then killed).
int waitExit(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        // With WNOHANG, waitpid answers 0 while the child still runs, and the loop goes on. A
        // child ended by a signal gives 128, whichever signal it was, so it cannot pass for a
        // normal exit with 0.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        // poll without descriptors serves as a 10 ms sleep.
        poll(nullptr, 0, 10);
    }
    kill(pid, SIGKILL);
    // A killed child still has to be waited for, or it would stay as a zombie for the rest of the
    // test run.
    waitpid(pid, nullptr, 0);
    return -1;
}

int portOf(const std::string& readyLine) {
    const std::string prefix = "localserver ready http://127.0.0.1:";
    if (readyLine.rfind(prefix, 0) != 0) return 0;
    return std::atoi(readyLine.c_str() + prefix.size());
}

TEST(ServerProcessTest, HelpDocumentsTheOptions) {
    Child c = spawn({"localserver", "--help"});
    ASSERT_GT(c.pid, 0);
    std::string text;
    char buf[4096];
    // The output is drained to its end before waiting for the exit: a child blocked on a full pipe
    // could not finish.
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    EXPECT_EQ(waitExit(c.pid), 0);
    for (const char* option : {"--host", "--port", "--data-dir", "--fixtures", "--max-seconds",
                               "--stop-on-stdin-close", "--plain-replies", "--quiet", "/__control/fault"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    close(c.in);
    close(c.out);
}

TEST(ServerProcessTest, StopsOnEachSignalAndOnStdinClose) {
    // Each round has a server of its own. After a signal, stop() is still called, and it must
    // report exit status 0 just as it does when it ends the server itself.
    for (int how : {0, SIGTERM, SIGINT}) {
        localserver::ServerProcess server;
        ASSERT_TRUE(server.start(ZF_LOCALSERVER_BIN));
        EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
        httplib::Client client("127.0.0.1", server.port());
        auto ping = client.Get("/coinFacebook/services/ping.php");
        ASSERT_TRUE(ping);
        EXPECT_EQ(ping->body, "OK");
        if (how != 0) kill(server.pid(), how);
        EXPECT_EQ(server.stop(), 0) << "signal " << how;  // 0 alone: stdin closed
        EXPECT_FALSE(server.running());
    }
}

TEST(ServerProcessTest, KeepsAccountsAcrossARestartOfTheProcess) {
    // Both runs share this folder, which is what carries the account over; the process id in its
    // name keeps test processes running side by side apart.
    const std::string data = ::testing::TempDir() + "zf_process_" + std::to_string(::getpid());
    for (int run = 0; run < 2; ++run) {
        localserver::ServerProcess server;
        ASSERT_TRUE(server.start(ZF_LOCALSERVER_BIN, {"--data-dir", data}));
        httplib::Client client("127.0.0.1", server.port());
        auto init = client.Post("/coinFacebook/services/tavra/init_tavra.php", "xml_id=5&uid=9&lid=0",
                                "application/x-www-form-urlencoded");
        ASSERT_TRUE(init);
        // The login must carry the session that INIT has just given out, while the unchanged
        // device_id is what ties both runs to one account.
        auto session = platform::parseJson(init->body).value()["ij"]["session"].get<std::string>();
        auto login = client.Post("/services/login.php", "xml_id=6&uid=9&lid=1&session=" + session + "&device_id=dev-9",
                                 "application/x-www-form-urlencoded");
        ASSERT_TRUE(login);
        auto reply = platform::parseJson(login->body).value()["login"];
        // The first run expects 1, a new account, and the second 2. A server that had forgotten
        // the account would answer 1 again.
        EXPECT_EQ(reply["info_joueur"]["commercial"]["jours_visites"], run + 1);
        EXPECT_EQ(server.stop(), 0);
    }
    std::system(("rm -rf '" + data + "'").c_str());
}

// Two ways to fail: a binary that runs but is given a missing fixtures folder, and a binary that
// does not exist. Both must come back as false from start().
TEST(ServerProcessTest, AFailedStartIsReported) {
    localserver::ServerProcess server;
    EXPECT_FALSE(server.start(ZF_LOCALSERVER_BIN, {"--fixtures", "/nonexistent"}, 5000));
    EXPECT_FALSE(server.running());
    localserver::ServerProcess missing;
    EXPECT_FALSE(missing.start("/nonexistent/localserver", {}, 5000));
}

TEST(ServerProcessTest, StopsByItselfAtItsBound) {
    Child c = spawn({"localserver", "--quiet", "--max-seconds", "1"});
    ASSERT_GT(c.pid, 0);
    // The ready line proves that the server came up, so the exit that follows is not a failed
    // start. No signal is sent and its stdin stays open until it has ended, which leaves the
    // one-second bound as the cause.
    EXPECT_GT(portOf(readLine(c.out)), 0);
    EXPECT_EQ(waitExit(c.pid), 0);
    close(c.in);
    close(c.out);
}

TEST(ServerProcessTest, RefusesBadArguments) {
    // One bad argument per round: a host that is not loopback, a port above 65535 and an unknown
    // option. The first list spells out its type so that the type of the whole braced list can be
    // deduced.
    for (std::vector<std::string> args : {std::vector<std::string>{"localserver", "--host", "0.0.0.0"},
                                          {"localserver", "--port", "70000"},
                                          {"localserver", "--bogus"}}) {
        Child c = spawn(args);
        ASSERT_GT(c.pid, 0);
        EXPECT_NE(waitExit(c.pid), 0) << args[1];
        close(c.in);
        close(c.out);
    }
}

}  // namespace

namespace {

// What `make play` runs: the script starts the server, runs the command with the
// address in ZF_URL_BASE, and stops the server when the command ends.
TEST(RunScriptTest, PlayRunsTheCommandAgainstAFreshServerAndStopsIt) {
    const std::string bin = ZF_LOCALSERVER_BIN;                                  // <build>/tools/localserver/localserver
    const std::string build = bin.substr(0, bin.rfind("/tools/localserver/"));  // <build>
    const std::string script = std::string(ZF_LOCALSERVER_FIXTURES) + "/../run.sh";
    const std::string data = ::testing::TempDir() + "zf_runscript_" + std::to_string(::getpid());
    const std::string seen = data + "/seen.txt";
    // The single quotes around the sh -c text keep the outer shell from expanding ZF_URL_BASE;
    // only the shell started by the script does, and so it writes the address the script gave it.
    std::string cmd = "BUILD='" + build + "' ZF_LOCALSERVER_DATA='" + data + "' ZF_LOCALSERVER_MAX_SECONDS=60 '" +
                      script + "' play sh -c 'echo \"$ZF_URL_BASE\" > \"" + seen + "\"' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    FILE* f = std::fopen(seen.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    EXPECT_EQ(std::string(line).rfind("http://127.0.0.1:", 0), 0u) << line;
    // Stopped: its pid file is gone.
    FILE* pid = std::fopen((data + "/server.pid").c_str(), "r");
    EXPECT_EQ(pid, nullptr);
    if (pid) std::fclose(pid);
    std::system(("rm -rf '" + data + "'").c_str());
}

}  // namespace

namespace {

// The README's scenario command: play-new gives the command a server and a game
// data folder of their own, empty, and removes both when it ends.
TEST(RunScriptTest, PlayNewRunsTheCommandAsANewPlayerAndRemovesItsFolders) {
    const std::string bin = ZF_LOCALSERVER_BIN;
    const std::string build = bin.substr(0, bin.rfind("/tools/localserver/"));
    const std::string script = std::string(ZF_LOCALSERVER_FIXTURES) + "/../run.sh";
    const std::string tmp = ::testing::TempDir() + "zf_playnew_" + std::to_string(::getpid());
    // The folder has to exist beforehand, because the shell opens seen.txt inside it before run.sh
    // starts.
    ASSERT_EQ(std::system(("mkdir -p '" + tmp + "'").c_str()), 0);
    const std::string seen = tmp + "/seen.txt";
    // The redirection stands outside the quoted command, so the file collects the script's own
    // output as well as the command's.
    const std::string cmd = "BUILD='" + build + "' TMPDIR='" + tmp + "' ZF_LOCALSERVER_MAX_SECONDS=60 '" + script +
                            "' play-new sh -c 'echo \"$ZF_DATA_DIR\"; ls -A \"$ZF_DATA_DIR\" | wc -l; echo \"$ZF_URL_BASE\"' > '" +
                            seen + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<std::string> lines;
    if (FILE* f = std::fopen(seen.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, f)) lines.emplace_back(line);
        std::fclose(f);
    }
    // run.sh's own line first, then the command's three.
    ASSERT_EQ(lines.size(), 4u);
    // fgets keeps the line end, which is cut off here to leave a usable path.
    const std::string device = lines[1].substr(0, lines[1].size() - 1);
    EXPECT_EQ(device.rfind(tmp + "/zf-new-player.", 0), 0u) << device;
    // ls -A lists hidden entries too, so a count of 0 means a truly empty folder.
    EXPECT_EQ(lines[2], "0\n");
    EXPECT_EQ(lines[3].rfind("http://127.0.0.1:", 0), 0u) << lines[3];
    EXPECT_NE(::access(device.c_str(), F_OK), 0) << "left behind: " << device;
    std::system(("rm -rf '" + tmp + "'").c_str());
}

}  // namespace
