#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace localserver {

// The server binary run as a child process, for end-to-end tests: started on a
// free loopback port, its address read from its ready line, stopped (SIGTERM,
// then SIGKILL if it lingers) when this object goes. Every wait is bounded.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Runs `binary` with `args` (a free port, stop on stdin close and a time bound
    // are added) and waits up to timeoutMs for its ready line.
    bool start(const std::string& binary, const std::vector<std::string>& args = {}, int timeoutMs = 10000);
    // Asks the child to stop and waits up to timeoutMs; answers its exit status,
    // or -1 when it had to be killed or was not running.
    int stop(int timeoutMs = 10000);

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& baseUrl() const { return baseUrl_; }  // "http://127.0.0.1:<port>/"
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int stdoutFd_ = -1;
    std::string baseUrl_;
    int port_ = 0;
};

}  // namespace localserver
