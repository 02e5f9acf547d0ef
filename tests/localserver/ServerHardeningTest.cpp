// The server binary as a child process under what a real client and a careless
// one do: a resend that overtakes the first copy, large and endless bodies,
// requests that come without a session, and bursts of simultaneous requests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "support/road/LocalServerFixture.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Match3.h"
#include "net/PHP_VideoM3.h"

namespace localserver::testing {
namespace {

class ServerHardeningTest : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        startChild();
    }

    // The requests the server has read so far for an action (its own record).
    int received(const std::string& action) {
        httplib::Client client("127.0.0.1", port());
        auto res = client.Get("/__control/requests");
        if (!res) return -1;
        int n = 0;
        for (const auto& r : platform::parseJson(res->body).value_or(platform::Json::array()))
            if (r.value("action", std::string()) == action) ++n;
        return n;
    }
    // Polls the server's record for up to 30 s of the wall clock (nothing timed is checked).
    void waitReceived(const std::string& action, int count) {
        for (int i = 0; i < 3000 && received(action) < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(received(action), count) << action;
    }
    httplib::Result postBody(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", port());
        client.set_read_timeout(20, 0);
        return client.Post(("/" + path).c_str(), body, "application/x-www-form-urlencoded");
    }
};

TEST_F(ServerHardeningTest, AResendWhileTheFirstCopyIsHeldIsAppliedOnce) {
    auto logged = login(true);
    const int gemsBefore = logged["login"]["info_joueur"]["consommable"]["gem"].get<int>();

    arm({{"target", "SERVICE_VIDEOS_M3"}, {"kind", "hang"}});
    PHP_VideoM3 video;
    video.xml_id = nextXml_++;
    video.uid = uid_;
    video.lid = lid_++;
    const std::string body = video.ToForm(oldXml_).EncodeURL();
    const std::string path = pathOf(ActionsServeur::SERVICE_VIDEOS_M3);

    std::optional<httplib::Result> first, resend;
    std::thread firstCopy([&] { first.emplace(postBody(path, body)); });
    waitReceived("SERVICE_VIDEOS_M3", 1);
    std::thread secondCopy([&] { resend.emplace(postBody(path, body)); });
    waitReceived("SERVICE_VIDEOS_M3", 2);
    ASSERT_TRUE(post("__control/release", {}));
    firstCopy.join();
    secondCopy.join();

    ASSERT_TRUE(first && *first);
    ASSERT_TRUE(resend && *resend);
    ASSERT_EQ((*first)->status, 200);
    ASSERT_EQ((*resend)->status, 200);
    EXPECT_EQ((*first)->body, (*resend)->body);
    auto reply = platform::parseJson(readable(video, (*first)->body)).value();
    EXPECT_EQ(reply["service_video"]["gem_total"], gemsBefore + reply["service_video"]["gem_gagne"].get<int>());

    // The account agrees: the next video counts from one gain, not two.
    oldXml_ = video.xml_id;
    PHP_VideoM3 next;
    auto after = send(next);
    EXPECT_EQ(after["service_video"]["gem_total"], reply["service_video"]["gem_total"].get<int>() +
                                                       after["service_video"]["gem_gagne"].get<int>());
}

TEST_F(ServerHardeningTest, ALargeErrorReportIsRecordedWhole) {
    init();
    std::string message = "[Boutique] receipt dump ";
    while (message.size() < 200 * 1024) message += "0123456789abcdef";
    auto res = post(pathOf(ActionsServeur::ERROR_LOGGER),
                    {{"device_id", "dev-1"}, {"plateforme_client", "android"}, {"message", message}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);

    httplib::Client client("127.0.0.1", port());
    auto reports = client.Get("/__control/reports");
    ASSERT_TRUE(reports);
    auto list = platform::parseJson(reports->body).value();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].get<std::string>().find(message), std::string::npos);
}

// Writes a chunked upload of endless 64 KB chunks; answers how many bytes the
// server let in before it cut the connection (at most `cap`).
std::size_t chunkedUpload(int port, const std::string& path, std::size_t cap, std::string* reply) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    // A small send buffer: what is counted is what the server read, give or take its own buffer.
    int small = 64 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return 0;
    }
    const std::string head = "POST /" + path +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "Transfer-Encoding: chunked\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string chunk = "10000\r\nmessage=" + std::string(0x10000 - 8, 'a') + "\r\n";
    std::size_t sent = 0;
    while (sent < cap) {
        const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    char buf[512];
    const ssize_t got = ::recv(fd, buf, sizeof buf, 0);
    if (reply && got > 0) reply->assign(buf, static_cast<std::size_t>(got));
    ::close(fd);
    return sent;
}

TEST_F(ServerHardeningTest, AChunkedUploadPastTheLimitIsCutOffOnceTheLimitIsRead) {
    init();
    const std::size_t limit = ServerOptions{}.maxBodyBytes;
    const std::size_t cap = 256 * 1024 * 1024;
    std::string reply;
    const std::size_t taken = chunkedUpload(port(), pathOf(ActionsServeur::ERROR_LOGGER), cap, &reply);
    EXPECT_GT(taken, limit);
    // The limit, plus what the socket buffers on both sides hold; far from all of it.
    EXPECT_LT(taken, limit + 2u * 1024 * 1024);
    if (!reply.empty()) { EXPECT_NE(reply.find(" 413 "), std::string::npos) << reply; }

    // Still serving, and the cut-off upload left no report behind.
    httplib::Client client("127.0.0.1", port());
    auto reports = client.Get("/__control/reports");
    ASSERT_TRUE(reports);
    EXPECT_EQ(platform::parseJson(reports->body).value().size(), 0u);
}

TEST_F(ServerHardeningTest, RequestsWithoutAKnownSessionGetTheDisconnectMarker) {
    init();
    const std::string issued = *PHP_Base::static_session;

    // A login without a session, or with one the server never gave out, makes no account.
    for (const std::string& session : {std::string(), std::string("made-up")}) {
        PHP_Base::static_session = session;
        PHP_Login_Mobile_V2 login;
        login.UID = "device-1";
        auto res = sendRaw(login);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, "ERREUR SITE DECO") << "session '" << session << "'";
    }
    // Nor does one that names no device.
    PHP_Base::static_session = issued;
    PHP_Login_Mobile_V2 anonymous;
    auto res = sendRaw(anonymous);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "ERREUR SITE DECO");

    // The empty session belongs to nobody.
    PHP_Base::static_session = std::string();
    PHP_Match3 display("affiche");
    res = sendRaw(display);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "ERREUR SITE DECO");

    // A real login still works, and its session plays.
    PHP_Base::static_session = issued;
    PHP_Login_Mobile_V2 real;
    real.UID = "device-1";
    auto logged = send(real);
    EXPECT_EQ(logged["login"]["info_joueur"]["commercial"]["jours_visites"], 1);  // the first account
    PHP_Match3 again("affiche");
    auto m3 = send(again);
    EXPECT_TRUE(m3.contains("service_m3"));
}

// Every action that needs a player refuses a session that has none; the
// catalogue, which the client may ask for before its login, only needs INIT's.
TEST_F(ServerHardeningTest, ActionsThatNeedAPlayerRefuseASessionWithoutOne) {
    using A = ActionsServeur;
    init();
    const std::string issued = *PHP_Base::static_session;
    struct Cas {
        A action;
        bool beforeLogin;  // answered with INIT's session alone
    } cas[] = {{A::GET_PAIEMENT_MOBILE, true}, {A::PRE_CAVERNE, false},         {A::LIVRAISON_TICKETS, false},
               {A::SAVE_CONVERSION_DATA, false}, {A::OUVERTURE_BOUTIQUE_FB, false}, {A::SYNC_GS, false},
               {A::UPDATE_PAYMENTS, false},      {A::LOGOUT, false}};
    for (const auto& c : cas) {
        for (const std::string& session : {std::string(), std::string("made-up"), issued}) {
            PHP_Base::static_session = session;
            PHP_Base request(c.action);
            auto res = sendRaw(request);
            ASSERT_TRUE(res);
            const bool refused = res->body == "ERREUR SITE DECO";
            EXPECT_EQ(refused, !(session == issued && c.beforeLogin)) << NomAction(c.action) << " session '" << session << "'";
        }
    }
    // Logged in, each is answered.
    PHP_Base::static_session = issued;
    PHP_Login_Mobile_V2 real;
    real.UID = "device-1";
    send(real);
    for (const auto& c : cas) {
        PHP_Base request(c.action);
        auto res = sendRaw(request);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << NomAction(c.action);
        EXPECT_NE(res->body, "ERREUR SITE DECO") << NomAction(c.action);
    }
    // The balances reach the client as it reads them.
    PHP_Base update(A::UPDATE_PAYMENTS);
    const platform::Json u = send(update)["u"];
    EXPECT_EQ(u["x"], update.xml_id);
    EXPECT_GT(u["j"]["gems"].get<int>(), 0);
    EXPECT_EQ(u["j"]["fid"], 40) << "a new player's crowns";
    EXPECT_EQ(u["j"]["t"], 0);
}

// Two hundred clients connect at once, half of them asking for a session: every one is answered.
TEST_F(ServerHardeningTest, TwoHundredSimultaneousRequestsAreAllAnswered) {
    constexpr int kClients = 200;
    std::mutex m;
    std::condition_variable go;
    bool started = false;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port());
            client.set_connection_timeout(5, 0);
            client.set_read_timeout(10, 0);
            {
                std::unique_lock lock(m);
                go.wait(lock, [&] { return started; });
            }
            auto res = i % 2 ? client.Get("/coinFacebook/services/ping.php")
                             : client.Post("/coinFacebook/services/tavra/init_tavra.php",
                                           "xml_id=" + std::to_string(1000 + i) + "&uid=9&lid=0",
                                           "application/x-www-form-urlencoded");
            if (res && res->status == 200 && !res->body.empty()) ++answered;
        });
    }
    {
        std::lock_guard lock(m);
        started = true;
    }
    go.notify_all();
    for (auto& c : clients) c.join();
    EXPECT_EQ(answered.load(), kClients);
}

}  // namespace
}  // namespace localserver::testing
