// One secret-bearing form through every place that writes what it saw: the
// game's log, the error reports the game posts, and the local server's request
// log, its record of requests and its reports.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/road/LocalServerFixture.h"
#include "foundation/Logger.h"
#include "net/ControllerExternalData.h"
#include "net/Formulaire.h"
#include "net/ParamServeur.h"
#include "net/Settings.h"
#include "platform/RecordingHttpClient.h"

namespace localserver::testing {
namespace {

std::string reportUrl() { return ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(ActionsServeur::ERROR_LOGGER)]; }

class SecretsInLogsTest : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        Settings::SetAutoriserHttpLoopback(true);
        Logger::SetHttpClient(http_);
        Logger::SetErrorReportUrlSource(&reportUrl);
        ControllerExternalData::SetHttpClient(http_);
    }
    void TearDown() override {
        ControllerExternalData::SetHttpClient(nullptr);
        Logger::SetErrorReportUrlSource(nullptr);
        Logger::SetHttpClient(nullptr);
        Settings::SetAutoriserHttpLoopback(false);
        LocalServerTest::TearDown();
    }
    // A recorded post, sent on to the server as it was built.
    void forward(const platform::RecordingHttpClient::Record& r) {
        Fields fields;
        for (const auto& f : r.request.form) fields.emplace_back(f.name, f.value);
        const std::string base = baseUrl();
        ASSERT_EQ(r.request.url.rfind(base, 0), 0u) << r.request.url;
        auto res = post(r.request.url.substr(base.size()), fields);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }

    std::shared_ptr<platform::RecordingHttpClient> http_ = std::make_shared<platform::RecordingHttpClient>();
};

TEST_F(SecretsInLogsTest, NoSecretValueAppearsInALogLineAReportOrTheServersLog) {
    init();
    // Every kind of secret name, and a secret inside an ordinary field's text.
    const Fields secrets = {{"token", "TOK-1111"},    {"pass", "PASS-2222"},     {"mdp", "MDP-3333"},
                            {"password", "PWD-4444"}, {"session", "SES-5555"},   {"secret", "SEC-6666"},
                            {"receipt", "REC-7777"},  {"purchaseToken", "PT-8888"}};
    Formulaire form;
    for (const auto& [name, value] : secrets) form.AddField(name, value);
    form.AddField("note", "opened zanfora://x?access_token=DL-9999&ref=fb");
    std::vector<std::string> values = {"DL-9999"};
    for (const auto& [name, value] : secrets) values.push_back(value);
    const std::string body = form.EncodeURL();

    platform::ScopedLogCapture capture;
    // The game's log and its two kinds of error report.
    Logger::LogError("[Test] form", body);
    Logger::LogErrorToServer("[Test] form", body);
    ControllerExternalData::PostRapport(
        {{"file", "erreur_echange_serveur"}, {"erreur", body}, {"session", "SES-5555"}});
    const std::string diagnostic = ControllerExternalData::FormDataToString(body, 0);
    ASSERT_EQ(http_->requests().size(), 2u);
    for (const auto& r : http_->requests()) forward(r);

    // The server's request log: the same form as an action's fields and as a report.
    Fields fields;
    for (const auto& c : form.Champs()) fields.emplace_back(c.nom, c.valeur);
    ASSERT_TRUE(post(pathOf(ActionsServeur::MATCH3), fields));
    ASSERT_TRUE(post(pathOf(ActionsServeur::ERROR_LOGGER), fields));

    httplib::Client client("127.0.0.1", port());
    auto requests = client.Get("/__control/requests");
    auto reports = client.Get("/__control/reports");
    ASSERT_TRUE(requests);
    ASSERT_TRUE(reports);
    server_->stop();
    std::ifstream in(dataDir_ / "server.log");
    std::stringstream serverLog;
    serverLog << in.rdbuf();
    ASSERT_NE(serverLog.str().find("report"), std::string::npos);

    std::vector<std::pair<std::string, std::string>> written = {
        {"the server's log", serverLog.str()},
        {"the server's request record", requests->body},
        {"the server's reports", reports->body},
        {"the diagnostic dump", diagnostic},
    };
    for (const auto& e : capture.sink.entries) written.emplace_back("a log line", e.line);
    for (const auto& r : http_->requests())
        for (const auto& f : r.request.form) written.emplace_back("a posted report", f.name + "=" + f.value);
    for (const auto& [where, text] : written)
        for (const auto& v : values) EXPECT_EQ(text.find(v), std::string::npos) << v << " in " << where << ": " << text;
}

}  // namespace
}  // namespace localserver::testing
