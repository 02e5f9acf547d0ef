/*
 * Answers HTTP requests from one background thread that polls the listening socket, a wake pipe
 * and the open connections. The test's thread queues behaviours and reads the records under mu_,
 * the lock the server's thread also holds while it handles what poll reported. Received bytes
 * gather per connection until serve() finds a whole request, records it in seen_ and picks its
 * answer. A held request ties its connection to its record by index; answerHeld() only queues the
 * reply, and run() sends it once woken.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {
const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// send may take only part of the data, so the loop goes on from the offset reached. MSG_NOSIGNAL
// turns a write to a closed socket into an error return; without it SIGPIPE could end the test
// process.
void writeAll(int fd, const std::string& s) {
    std::size_t off = 0;
    while (off < s.size()) {
        const ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += static_cast<std::size_t>(n);
    }
}

std::size_t contentLength(const std::string& head) {
    // Header names are case-insensitive.
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const auto p = lower.find("\r\ncontent-length:");
    // No header means no body: the request is then complete at its blank line.
    if (p == std::string::npos) return 0;
    // 17 is the length of the searched text, line break included. strtoul skips the space and
    // stops at the line's end, so "Content-Length: 12" gives 12.
    return static_cast<std::size_t>(std::strtoul(lower.c_str() + p + 17, nullptr, 10));
}
}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname reads back below, so servers
    // running side by side do not collide.
    a.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (::pipe(wakePipe_) != 0) throw std::runtime_error("pipe");
    ::fcntl(wakePipe_[0], F_SETFL, O_NONBLOCK);
    // Started last, because run() uses the socket and the pipe at once.
    thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
    // The flag goes up before the wake byte, so the woken loop sees it. The descriptors are closed
    // only after the join, since the thread polls them until then; with the thread gone, conns_
    // needs no lock.
    stop_ = true;
    wake();
    thread_.join();
    for (auto& [fd, c] : conns_) ::close(fd);
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::script(const std::string& path, Behaviour b) {
    std::lock_guard l(mu_);
    scripts_[path].push_back(std::move(b));
}

void LoopbackServer::setDefault(const std::string& path, Behaviour b) {
    std::lock_guard l(mu_);
    defaults_[path] = std::move(b);
}

bool LoopbackServer::answerHeld(const std::string& path, Behaviour b) {
    {
        std::lock_guard l(mu_);
        const Conn* oldest = nullptr;
        for (const auto& [fd, c] : conns_) {
            if (c.heldIndex < 0) continue;
            const Seen& s = seen_[static_cast<std::size_t>(c.heldIndex)];
            // seen_ only grows, so a smaller index is an older request: of two held at 5 and 2, 2
            // is answered first.
            if (s.path == path && !s.answered && (!oldest || c.heldIndex < oldest->heldIndex)) oldest = &c;
        }
        if (!oldest) return false;
        // Taken now, so a second call answers the next one.
        seen_[static_cast<std::size_t>(oldest->heldIndex)].answered = true;
        // Only queued here: the server's thread does the sending, so a connection is written to
        // and closed by one thread.
        pendingAnswers_.push_back({oldest->fd, oldest->heldIndex, std::move(b)});
    }
    wake();
    return true;
}

std::vector<LoopbackServer::Seen> LoopbackServer::requests() const {
    std::lock_guard l(mu_);
    return seen_;
}

std::vector<LoopbackServer::Seen> LoopbackServer::requests(const std::string& path) const {
    std::lock_guard l(mu_);
    std::vector<Seen> out;
    for (const auto& s : seen_)
        if (s.path == path) out.push_back(s);
    return out;
}

std::size_t LoopbackServer::count(const std::string& path) const { return requests(path).size(); }

std::size_t LoopbackServer::openConnections() const {
    std::lock_guard l(mu_);
    return conns_.size();
}

std::size_t LoopbackServer::heldOpen(const std::string& path) const {
    std::lock_guard l(mu_);
    std::size_t n = 0;
    for (const auto& [fd, c] : conns_) {
        if (c.heldIndex < 0) continue;
        const Seen& s = seen_[static_cast<std::size_t>(c.heldIndex)];
        if (s.path == path && !s.answered) ++n;
    }
    return n;
}

void LoopbackServer::waitForChange(int milliseconds) const {
    std::unique_lock l(mu_);
    // The wait ends on a change made after this point, and comparing versions keeps a spurious
    // wake-up from ending it. run() raises the version on each pass, even when poll merely timed
    // out, so callers check their own condition again afterwards.
    const std::uint64_t seen = version_;
    changed_.wait_for(l, std::chrono::milliseconds(milliseconds), [&] { return version_ != seen; });
}

void LoopbackServer::wake() {
    const char b = 1;
    [[maybe_unused]] auto n = ::write(wakePipe_[1], &b, 1);
}

void LoopbackServer::sendReply(int fd, const Behaviour& b) {
    std::string r = "HTTP/1.1 " + std::to_string(b.status) + " " + reason(b.status) + "\r\n";
    r += "Content-Type: text/plain; charset=utf-8\r\n";
    // The connection stays open after a reply, so this length is what tells the client where the
    // body ends.
    r += "Content-Length: " + std::to_string(b.body.size()) + "\r\n\r\n";
    r += b.body;
    writeAll(fd, r);
}

// Loops because one read may bring several requests. It stops at a held one, and what follows
// stays in c.in until that answer has gone out.
void LoopbackServer::serve(Conn& c) {
    // Called with mu_ held.
    while (c.heldIndex < 0) {
        // Not HTTP (a TLS handshake, say): drop the connection.
        if (!c.in.empty() && !(c.in[0] >= 'A' && c.in[0] <= 'Z')) {
            ::shutdown(c.fd, SHUT_RDWR);
            c.in.clear();
            return;
        }
        const auto end = c.in.find("\r\n\r\n");
        if (end == std::string::npos) return;
        // Keeps the last header's line break but not the blank line.
        const std::string head = c.in.substr(0, end + 2);
        const std::size_t len = contentLength(head);
        // The body may come in later reads. With the blank line at 40 and a length of 10, nothing
        // is taken before 54 bytes are in.
        if (c.in.size() < end + 4 + len) return;
        Seen s;
        // "GET /a?x=1 HTTP/1.1" gives the method GET, the target "/a?x=1" and the path "/a", which
        // is what scripts and defaults are looked up by.
        const auto sp1 = head.find(' ');
        const auto sp2 = head.find(' ', sp1 + 1);
        s.method = head.substr(0, sp1);
        s.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        s.path = s.target.substr(0, s.target.find('?'));
        s.body = c.in.substr(end + 4, len);
        c.in.erase(0, end + 4 + len);

        Behaviour b{Kind::Reply, 404, "not found", {}};
        // A scripted behaviour is used once, in order; the default is copied and stays for later
        // requests.
        if (auto it = scripts_.find(s.path); it != scripts_.end() && !it->second.empty()) {
            b = std::move(it->second.front());
            it->second.pop_front();
        } else if (auto d = defaults_.find(s.path); d != defaults_.end()) {
            b = d->second;
        }
        seen_.push_back(s);
        const int index = static_cast<int>(seen_.size()) - 1;
        switch (b.kind) {
        case Kind::Computed:
            // Runs with mu_ held, so make must not call the server's own locking methods: the
            // mutex is not recursive and the thread would block on itself.
            b.body = b.make(seen_.back());
            [[fallthrough]];
        case Kind::Reply:
            seen_.back().answered = true;
            sendReply(c.fd, b);
            break;
        case Kind::Hold:
            seen_.back().held = true;
            c.heldIndex = index;
            return;
        // Only shut down here: run() then reads the end of the stream, closes the descriptor and
        // erases the connection, so c stays valid for the caller.
        case Kind::Close:
            ::shutdown(c.fd, SHUT_RDWR);
            c.in.clear();
            return;
        }
    }
}

void LoopbackServer::run() {
    while (!stop_) {
        std::vector<pollfd> fds;
        {
            std::lock_guard l(mu_);
            fds.push_back({listenFd_, POLLIN, 0});
            fds.push_back({wakePipe_[0], POLLIN, 0});
            for (const auto& [fd, c] : conns_) fds.push_back({fd, POLLIN, 0});
        }
        // The lock is free during poll, so the test's thread can queue and read meanwhile.
        if (::poll(fds.data(), fds.size(), 50) < 0) continue;
        std::lock_guard l(mu_);
        ++version_;
        changed_.notify_all();
        if (fds[1].revents) {
            char buf[64];
            // The read end is non-blocking, so draining several wake bytes ends when the pipe is
            // empty.
            while (::read(wakePipe_[0], buf, sizeof buf) > 0) {
            }
        }
        // Answers the test asked for.
        for (auto& pa : pendingAnswers_) {
            // The fd alone is not enough: the system may reuse a closed one's number for a new
            // connection, so the held index must match too.
            auto it = conns_.find(pa.fd);
            if (it == conns_.end() || it->second.heldIndex != pa.index) continue;  // the client went away
            Conn& c = it->second;
            const Seen& s = seen_[static_cast<std::size_t>(pa.index)];
            if (pa.b.kind == Kind::Close) ::shutdown(c.fd, SHUT_RDWR);
            else if (pa.b.kind == Kind::Computed) sendReply(c.fd, {Kind::Reply, 200, pa.b.make(s), {}});
            else sendReply(c.fd, pa.b);
            // Cleared before serve(), whose loop runs only while nothing is held; requests that
            // piled up behind this one are handled now.
            c.heldIndex = -1;
            serve(c);
        }
        pendingAnswers_.clear();
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) conns_[fd] = Conn{fd, {}, -1};
        }
        // Entries 0 and 1 are the listening socket and the pipe. A connection accepted just above
        // has no entry yet and is read on the next pass.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            auto it = conns_.find(fds[i].fd);
            if (it == conns_.end()) continue;
            Conn& c = it->second;
            char buf[16384];
            const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            // 0 is the client's close and a negative value an error; both end the connection.
            if (n <= 0) {
                if (c.heldIndex >= 0) seen_[static_cast<std::size_t>(c.heldIndex)].closedByClient = true;
                ::close(c.fd);
                conns_.erase(it);
                continue;
            }
            c.in.append(buf, static_cast<std::size_t>(n));
            serve(c);
        }
    }
}

}  // namespace testing_support
