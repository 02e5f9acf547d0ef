/*
 * Runs a program as a child process and reports how it ended. Start builds the environment and
 * arguments, spawns the child and stores its pid; Signal and Wait then act on that pid. Wait sets
 * it back to -1 on every way out, so a later Signal cannot reach an unrelated process that was
 * given the same number.
 */
#include "support/road/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace localserver::testing {

GameProcess::Result GameProcess::Run(double maxSeconds) const {
    // Run is const, so the pid goes into a copy and the description can be run again.
    GameProcess p = *this;
    if (!p.Start()) return {};
    return p.Wait(maxSeconds);
}

bool GameProcess::Signal(int sig) const { return pid > 0 && kill(pid, sig) == 0; }

bool GameProcess::Start() {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool replaced = false;
        // The "=" is part of the match: an override of PATH drops "PATH=/bin" but keeps
        // "PATHEXT=x".
        for (const auto& [k, _] : env) replaced |= v.rfind(k + "=", 0) == 0;
        if (!replaced) vars.push_back(v);
    }
    for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
    std::vector<char*> envp;
    // These pointers go into the strings of vars, which must not grow or change until the spawn is
    // done.
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // File actions run in order, so a relative log path is opened from the parent's directory,
    // before this change of directory.
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t child = -1;
    const int err = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    pid = child;
    return true;
}

GameProcess::Result GameProcess::Wait(double maxSeconds) {
    Result r;
    if (pid <= 0) return r;
    r.started = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    int status = 0;
    for (;;) {
        const pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        // A child that cannot be waited for (already reaped elsewhere) will never
        // report: say so now rather than sleeping out the whole deadline.
        if (w < 0 && errno != EINTR) {
            pid = -1;
            return r;
        }
        if (std::chrono::steady_clock::now() >= until) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            pid = -1;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid = -1;
    // A child ended by a signal has no exit code and keeps the -1.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

}  // namespace localserver::testing
