// The real client against peers that misbehave on purpose: redirects, bodies
// past the bound (plain and compressed), a TLS peer the client must not trust.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509v3.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/CurlHttpClient.h"

using namespace platform;

namespace {

// An httplib server on an ephemeral loopback port, served from its own thread.
class Peer {
public:
    // The server can be passed in so that a TLS server runs the same way. The port is bound here,
    // before the thread starts, so url() is right as soon as the constructor returns.
    explicit Peer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        // One request a connection: stopping never waits for an idle keep-alive.
        server_->set_keep_alive_max_count(1);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits for the accept loop, for about a second at least (500 x 2 ms) before giving up, so
        // that the destructor's stop() does not come before there is a running loop to stop.
        for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~Peer() {
        // stop() makes listen_after_bind return, which lets the join end. The join is required:
        // destroying a std::thread that is still joinable terminates the program.
        server_->stop();
        thread_.join();
    }
    httplib::Server& server() { return *server_; }
    int port() const { return port_; }
    std::string url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

struct Receiver : Trackable {
    std::vector<HttpResponse> got;
    void Done(const HttpResponse& r) { got.push_back(r); }
    // Binds this object, so the responses to all requests sent with it gather in one vector; the
    // tests clear it between cases to be able to wait for a size of 1.
    HttpCompletion cb() { return HttpCompletion::bind<&Receiver::Done>(this); }
};

class CurlPeersTest : public ::testing::Test {
protected:
    // Drives the client from the test's own thread, as completions run inside poll. cond is tested
    // before each round and once more at the end, so a response from the last poll still counts.
    // The bound on rounds turns a transfer that never ends into a failed test instead of a hang.
    bool pumpUntil(const std::function<bool()>& cond, int rounds = 1000) {
        for (int i = 0; i < rounds && !cond(); ++i) {
            http.waitForActivity(10);
            http.poll();
        }
        return cond();
    }
    HttpRequest request(std::string url, HttpMethod method = HttpMethod::Get) {
        HttpRequest r;
        r.method = method;
        r.url = std::move(url);
        r.timeouts = {2, 10};
        if (method == HttpMethod::PostForm) r.form = {{"session", "s3cr3t"}, {"cr_datas", "x"}};
        return r;
    }
    CurlHttpClient http;
    // Declared after http, so it is destroyed first; a completion still bound to it is then
    // skipped, because Receiver is Trackable.
    Receiver rx;
};

// Compresses in one deflate call: deflateBound gives room for the worst case, so Z_FINISH can
// complete at once, and total_out then cuts the string to the bytes written. The input length has
// to fit in a uInt.
std::string gzip(const std::string& plain) {
    z_stream z{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer, to match the
    // Content-Encoding the peer declares.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, plain.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

constexpr std::size_t kMiB = 1024 * 1024;
// libcurl hands the body over in pieces of at most this size (decoded or not).
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

TEST_F(CurlPeersTest, ARedirectIsNeverFollowedAndFailsTheRequest) {
    Peer elsewhere;
    // Counts arrivals by either method, because a client that follows a 301, 302 or 303 may turn a
    // post into a get, while 307 and 308 keep the method.
    std::atomic<int> landed{0};
    elsewhere.server().Post("/land", [&](const httplib::Request&, httplib::Response& res) {
        ++landed;
        res.set_content("{}", "text/plain");
    });
    elsewhere.server().Get("/land", [&](const httplib::Request&, httplib::Response& res) {
        ++landed;
        res.set_content("{}", "text/plain");
    });
    Peer first;
    const std::string target = elsewhere.url("http", "/land");
    // The path picks the status: for /307 the captured digits become the redirect code 307.
    first.server().Post(R"(/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(target, std::stoi(req.matches[1]));
    });
    first.server().Get(R"(/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(target, std::stoi(req.matches[1]));
    });
    const struct {
        int status;
        HttpMethod method;
    } cases[] = {{302, HttpMethod::PostForm}, {307, HttpMethod::PostForm}, {301, HttpMethod::Get},
                 {302, HttpMethod::Get},      {303, HttpMethod::PostForm}, {308, HttpMethod::PostForm}};
    for (const auto& c : cases) {
        rx.got.clear();
        http.send(request(first.url("http", "/" + std::to_string(c.status)), c.method), rx.cb());
        ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 1; })) << c.status;
        const HttpResponse& r = rx.got[0];
        // The redirect is reported as a failure with its own error text, not as a completed
        // response with a 3xx status.
        EXPECT_EQ(r.outcome, HttpOutcome::Failed) << c.status;
        EXPECT_FALSE(r.ok()) << c.status;
        EXPECT_NE(r.error.find("redirect"), std::string::npos) << r.error;
        EXPECT_TRUE(r.body.empty());
    }
    EXPECT_EQ(landed.load(), 0);
}

TEST_F(CurlPeersTest, ABodyOverTheBoundAbortsTheTransferNearTheBound) {
    constexpr std::size_t kLimite = 1 * kMiB;
    constexpr std::size_t kEnvoi = 128 * kMiB;
    Peer peer;
    std::atomic<std::size_t> sent{0};
    const std::string block(kPiece, 'a');
    // Streamed without a declared length, so only the count on arrival can stop it.
    peer.server().Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [&](std::size_t, httplib::DataSink& sink) {
            // Ends the stream after 128 MiB, so the handler finishes even if the client keeps
            // reading.
            if (sent >= kEnvoi) {
                sink.done();
                return true;
            }
            // A write fails once the client has closed the connection. Returning false ends the
            // response there, so sent counts only blocks that were written.
            if (!sink.write(block.data(), block.size())) return false;
            sent += block.size();
            return true;
        });
    });
    // A declared length over the bound: refused before the body.
    peer.server().Get("/declared", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2 * kLimite, 'b'), "application/octet-stream");
    });
    // A small compressed body that expands far past the bound.
    const std::string bombe = gzip(std::string(32 * kMiB, '\0'));
    // On the wire the body is under a quarter of the bound, so only its decoded size can go over
    // it.
    ASSERT_LT(bombe.size(), kLimite / 4);
    peer.server().Get("/gzip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bombe, "application/octet-stream");
    });
    // The same kind of body under the bound still decodes.
    const std::string petit = gzip(std::string(kLimite / 2, 'z'));
    peer.server().Get("/gzip-small", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(petit, "application/octet-stream");
    });

    for (const char* path : {"/stream", "/declared", "/gzip"}) {
        rx.got.clear();
        HttpRequest r = request(peer.url("http", path));
        r.maxBodyBytes = kLimite;
        http.send(r, rx.cb());
        ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 1; })) << path;
        const HttpResponse& got = rx.got[0];
        EXPECT_EQ(got.outcome, HttpOutcome::Failed) << path;
        // The text holds kLimite written out, 1024 x 1024 = 1048576, and has to change along with
        // it.
        EXPECT_NE(got.error.find("over 1048576 bytes"), std::string::npos) << path << ": " << got.error;
        EXPECT_TRUE(got.body.empty()) << path;
        // Going over can only be noticed once a piece has arrived, so the count may pass the bound
        // by up to one piece: 1048576 + 65536 = 1114112 bytes.
        EXPECT_LE(got.received, kLimite + kPiece) << path;
    }
    // The peer stopped being read near the bound: socket buffers aside, the
    // rest of the 128 MiB never left.
    EXPECT_LT(sent.load(), 32 * kMiB);

    rx.got.clear();
    HttpRequest r = request(peer.url("http", "/gzip-small"));
    r.maxBodyBytes = kLimite;
    // This goes through the same client after three aborted transfers, so it also shows that the
    // client is still usable.
    http.send(r, rx.cb());
    ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 1; }));
    EXPECT_TRUE(rx.got[0].ok()) << rx.got[0].error;
    EXPECT_EQ(rx.got[0].body, std::string(kLimite / 2, 'z'));
}

namespace {
// A key and a self-signed certificate for 127.0.0.1, made for the test: right
// name, right dates, signed by nobody the client trusts.
struct SelfSigned {
    // Both pointers are owned here and freed in the destructor, so an instance must not be copied.
    // They can be null if creation failed, which the test checks before using them.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // X.509 versions count from zero: 2 means version 3, the one that allows the extension
        // added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 20);
        // Valid from one hour ago to one hour ahead, which keeps the dates out of the reasons to
        // refuse the certificate.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                   0);
        // The issuer is the subject itself, and the signature below uses the certificate's own
        // key; together these make it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // For a host given as an IP address, clients look for a matching IP entry among the
        // alternative names. X509_add_ext stores a copy, so the extension is still freed here.
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, san, -1);
            X509_EXTENSION_free(san);
        }
        // Signing comes last because the signature covers the fields set above; a change after it
        // would make the signature wrong.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};
}  // namespace

TEST_F(CurlPeersTest, ATlsPeerWithASelfSignedCertificateIsRefused) {
    // Declared before the peer, so the key and certificate outlive the server that uses them.
    SelfSigned id;
    ASSERT_TRUE(id.key && id.cert);
    Peer peer(std::make_unique<httplib::SSLServer>(id.cert, id.key));
    // Without a usable TLS setup the requests below would fail for a reason other than the
    // certificate.
    ASSERT_TRUE(peer.server().is_valid());
    std::atomic<int> served{0};
    peer.server().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("{}", "text/plain");
    });

    for (auto method : {HttpMethod::Get, HttpMethod::PostForm}) {
        rx.got.clear();
        http.send(request(peer.url("https", "/"), method), rx.cb());
        ASSERT_TRUE(pumpUntil([&] { return rx.got.size() == 1; }));
        EXPECT_EQ(rx.got[0].outcome, HttpOutcome::Failed);
        // The error has to name the certificate, so a refused connection or a time-out does not
        // pass for a failed verification.
        EXPECT_NE(rx.got[0].error.find("certificate"), std::string::npos) << rx.got[0].error;
    }
    // The handler never ran, so neither the get nor the post with its form was served.
    EXPECT_EQ(served.load(), 0);

    // The peer is a working TLS server: a client that skips verification gets
    // through the handshake and is answered.
    httplib::SSLClient lax("127.0.0.1", peer.port());
    lax.enable_server_certificate_verification(false);
    const auto res = lax.Get("/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(served.load(), 1);
}
