/*
 * Forks a child with pipes on its stdin and stdout and takes the port and base URL from the first
 * line it prints. start() fills the fields that stop() resets, so the object can be started again
 * afterwards. The write end of the stdin pipe stays open here for as long as the child should run.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace localserver {

namespace {
constexpr const char* kReady = "localserver ready ";

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Waits for the child's exit up to timeoutMs; its status, or nothing yet.
bool reap(pid_t pid, int timeoutMs, int& status) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Checks at least once, even with a timeout of 0, then sleeps 5 ms between checks.
    do {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        poll(nullptr, 0, 5);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}
}  // namespace

ServerProcess::~ServerProcess() { stop(); }

bool ServerProcess::start(const std::string& binary, const std::vector<std::string>& args, int timeoutMs) {
    if (pid_ > 0) return false;
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    std::vector<std::string> all{binary, "--port", "0", "--stop-on-stdin-close", "--max-seconds", "600", "--quiet"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so they are taken only once it has stopped
    // growing.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // dup2 leaves the new descriptors open across exec, while O_CLOEXEC closes the pipe
        // originals. Otherwise the child would hold the write end of its own stdin and never see
        // it end.
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    // If the parent kept the child's write end, read() below would not report the end of output
    // when the child dies.
    close(toChild[0]);
    close(fromChild[1]);
    pid_ = pid;
    stdinFd_ = toChild[1];
    stdoutFd_ = fromChild[0];

    std::string out;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{stdoutFd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        char buf[256];
        ssize_t n = read(stdoutFd_, buf, sizeof buf);
        if (n <= 0) break;  // the child ended before it was ready
        out.append(buf, static_cast<std::size_t>(n));
    }
    const auto line = out.substr(0, out.find('\n'));
    const std::string prefix = std::string(kReady) + "http://127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) {
        port_ = std::atoi(line.c_str() + prefix.size());
        baseUrl_ = line.substr(std::string(kReady).size());
    }
    if (port_ <= 0) {
        stop(1000);
        return false;
    }
    return true;
}

int ServerProcess::stop(int timeoutMs) {
    if (pid_ <= 0) return -1;
    closeFd(stdinFd_);  // the child stops when its stdin ends
    int status = 0;
    // Half the time goes to a voluntary exit and half to SIGTERM.
    bool ended = reap(pid_, timeoutMs / 2, status);
    if (!ended) {
        kill(pid_, SIGTERM);
        ended = reap(pid_, timeoutMs / 2, status);
    }
    if (!ended) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    closeFd(stdoutFd_);
    pid_ = -1;
    port_ = 0;
    baseUrl_.clear();
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace localserver
