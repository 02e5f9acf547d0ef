#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A scripted HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for tests of the
// real transport. It runs on its own thread; the code under test stays on the
// test's thread. Each path has a queue of behaviours, then a default one; a
// path without either answers 404. Every request is recorded, and a held
// request notes when the client closes its socket.
class LoopbackServer {
public:
    enum class Kind { Reply, Hold, Close, Computed };
    struct Seen;
    struct Behaviour {
        Kind kind = Kind::Reply;
        int status = 200;
        std::string body;
        // Computed: the body from the request (runs on the server's thread).
        std::function<std::string(const Seen&)> make;
    };
    static Behaviour reply(std::string body, int status = 200) { return {Kind::Reply, status, std::move(body), {}}; }
    // Reads the request and answers nothing, keeping the socket open, until
    // answerHeld() or the client goes away.
    static Behaviour hold() { return {Kind::Hold, 0, {}, {}}; }
    // Reads the request and drops the connection without an answer.
    static Behaviour close() { return {Kind::Close, 0, {}, {}}; }
    static Behaviour computed(std::function<std::string(const Seen&)> f) { return {Kind::Computed, 200, {}, std::move(f)}; }

    struct Seen {
        std::string method;
        std::string path;    // without the query
        std::string target;  // as sent
        std::string body;
        bool held = false;
        bool closedByClient = false;  // a held request whose socket the client closed
        bool answered = false;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;  // "http://127.0.0.1:port" + path

    void script(const std::string& path, Behaviour b);
    void setDefault(const std::string& path, Behaviour b);
    // Answers the oldest held request of the path still open; false when none.
    bool answerHeld(const std::string& path, Behaviour b);

    std::vector<Seen> requests() const;
    std::vector<Seen> requests(const std::string& path) const;
    std::size_t count(const std::string& path) const;
    std::size_t openConnections() const;
    // Held requests of the path, not yet answered, whose sockets are still open.
    std::size_t heldOpen(const std::string& path) const;
    // Waits at most `milliseconds` for the server to accept, read, answer or
    // see a close (a real event of its thread, not a fixed delay).
    void waitForChange(int milliseconds) const;

private:
    struct Conn {
        int fd = -1;
        std::string in;
        int heldIndex = -1;  // index in seen_ of the request it holds
    };
    void run();
    void serve(Conn& c);  // handles every complete request in c.in
    void wake();
    static void sendReply(int fd, const Behaviour& b);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    mutable std::mutex mu_;
    mutable std::condition_variable changed_;
    std::uint64_t version_ = 0;
    std::map<std::string, std::deque<Behaviour>> scripts_;
    std::map<std::string, Behaviour> defaults_;
    std::vector<Seen> seen_;
    std::map<int, Conn> conns_;  // by fd
    struct Pending {
        int fd;
        int index;
        Behaviour b;
    };
    std::vector<Pending> pendingAnswers_;
};

}  // namespace testing_support
