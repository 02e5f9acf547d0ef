/*
 * Talks to the local server directly, standing in for the game's exchange. sendRaw numbers and
 * posts a request, send reads the reply and moves the cipher key on, and init stores what later
 * requests need, so it comes before any address lookup. Both ways of running the server share one
 * data folder, and port() and baseUrl() choose which one the helpers reach.
 */
#include "support/road/LocalServerFixture.h"

#include "net/ControllerExternalData.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Login_Mobile.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/ParamServeur.h"
#include "net/Vigenere.h"

namespace localserver::testing {

void LocalServerTest::SetUp() {
    // Taken once, so that restarts and the child process open the same folder and find what an
    // earlier server stored.
    dataDir_ = serverOptions().dataDir;
    PHP_Base::static_session.reset();
    startServer();
}

void LocalServerTest::TearDown() {
    if (server_) server_->stop();
    server_.reset();
    if (child_) child_->stop();
    child_.reset();
    PHP_Base::static_session.reset();
    ParamServeur::RestaurerValeursIntegrees();
}

// The base address is set here because RoadFixture::startServer sets it only when a curl client is
// connected, and this fixture connects none.
void LocalServerTest::startServer() {
    ServerOptions options = serverOptions();
    options.dataDir = dataDir_;
    options.hangLimitMs = 5000;
    options.clock = clock_;
    options.fixtures = fixtures_;
    ASSERT_TRUE(RoadFixture::startServer(options));
    ASSERT_GT(server_->port(), 0);
    ParamServeur::SetURLBase(server_->baseUrl());
}

// The in-process server stops first, since the child opens the same data folder. From then on
// child_ is set, which is what port() and baseUrl() test.
void LocalServerTest::startChild(const std::vector<std::string>& options) {
    if (server_) server_->stop();
    server_.reset();
    child_ = std::make_unique<ServerProcess>();
    std::vector<std::string> args = {"--data-dir", dataDir_.string(), "--quiet"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_TRUE(child_->start(ZF_LOCALSERVER_BIN, args));
    ParamServeur::SetURLBase(child_->baseUrl());
}

int LocalServerTest::port() const { return child_ ? child_->port() : server_->port(); }
std::string LocalServerTest::baseUrl() const { return child_ ? child_->baseUrl() : server_->baseUrl(); }

// Needs the in-process server: after startChild server_ is null and this would dereference it.
void LocalServerTest::restartServer() {
    server_->stop();
    server_.reset();
    startServer();
}

std::string LocalServerTest::pathOf(ActionsServeur action) const {
    std::string url = ParamServeur::GetURL(action);
    const std::string base = baseUrl();
    EXPECT_EQ(url.rfind(base, 0), 0u) << url;
    return url.rfind(base, 0) == 0 ? url.substr(base.size()) : url;
}

// Uses up one id and one running number per call, even when the post fails. oldXml_ is read but
// not moved, so several raw posts in a row are ciphered with the same key.
httplib::Result LocalServerTest::sendRaw(PHP_Base& request, int timeoutMs) {
    request.xml_id = nextXml_++;
    request.uid = uid_;
    request.lid = lid_++;
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(0, 500 * 1000);
    // Seconds and microseconds apart: 2500 ms becomes 2 s and 500000 us.
    client.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    return client.Post(("/" + pathOf(request.num_action)).c_str(), request.ToForm(oldXml_).EncodeURL(),
                       "application/x-www-form-urlencoded");
}

std::string LocalServerTest::readable(const PHP_Base& request, const std::string& body) const {
    // A body that opens with a brace is already plain JSON, even for a ciphered action.
    if (!ControllerExternalData::EstCryptee(request.num_action) || body.empty() || body[0] == '{') return body;
    // The key comes from the request's own id, so pass the very request that was sent.
    return Vigenere::DecrypteVigenere(body, ControllerExternalData::GetSecureKey(request.xml_id), false);
}

platform::Json LocalServerTest::send(PHP_Base& request) {
    auto res = sendRaw(request);
    if (!res) {
        ADD_FAILURE() << "no reply for " << NomAction(request.num_action);
        return nullptr;
    }
    EXPECT_EQ(res->status, 200) << NomAction(request.num_action);
    auto j = platform::parseJson(readable(request, res->body));
    if (!j || !j->is_object()) {
        ADD_FAILURE() << "no JSON object for " << NomAction(request.num_action) << ": " << res->body;
        return nullptr;
    }
    // Moved only after a readable reply; a failed send leaves the previous key in force.
    oldXml_ = request.xml_id;
    return *j;
}

httplib::Result LocalServerTest::post(const std::string& path, const Fields& fields, int timeoutMs) {
    Formulaire form;
    for (const auto& [k, v] : fields) form.AddField(k, v);
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(0, 500 * 1000);
    client.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    return client.Post(("/" + path).c_str(), form.EncodeURL(), "application/x-www-form-urlencoded");
}

void LocalServerTest::arm(const Fields& fields) {
    auto res = post("__control/fault", fields);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
}

platform::Json LocalServerTest::init() {
    PHP_Base request(ActionsServeur::INIT);
    auto reply = send(request);
    // What the INIT reply parser does with it, as far as requests need.
    PHP_Base::static_session = reply["ij"]["session"].get<std::string>();
    ModelPrincipal::UID_ADD = reply["ij"]["uid"].get<std::int32_t>();
    EXPECT_TRUE(ParamServeur::Init(reply["ij"]["v"]));
    return reply;
}

platform::Json LocalServerTest::login(bool versionTwo, int noJoueur, const std::string& device) {
    init();
    if (versionTwo) {
        PHP_Login_Mobile_V2 request;
        request.UID = device;
        request.no_joueur = noJoueur;
        return send(request);
    }
    // This form carries no player number, so noJoueur has no effect here.
    PHP_Login_Mobile request;
    request.UID = device;
    return send(request);
}

}  // namespace localserver::testing
