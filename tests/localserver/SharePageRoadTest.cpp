// The share page and pictures the local game server gives behind the INIT
// addresses: a share through the real exchange and the SDK stand-in records a
// loopback link whose page shows the post, escaped, with its loopback picture.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "boot/AppBoot.h"
#include "FeedActions.h"
#include "GameServer.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "foundation/Texte.h"
#include "support/road/RoadFixture.h"
#include "net/ModelJoueur.h"
#include "net/ParamServeur.h"
#include "platform/DeviceServices.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "social/FacebookController.h"
#include "social/ModelFBFeed.h"
#include "social/ModelSocial.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;
using platform::DeviceEventLog;

// SharePage is called directly with a raw query string, so no server or game is needed here.
TEST(SharePageTest, EveryValueIsEscapedAndOnlyAWebPictureIsKept) {
    const std::string page = FeedActions::SharePage(
        "name=%3Cscript%3Ex%3C%2Fscript%3E&description=a+%22b%22+%26+%27c%27+100%25+50%2B1+%zz&picture=javascript%3Aalert(1)"
        "&caption=Zanfora&name=second");
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("<h1>&lt;script&gt;x&lt;/script&gt;</h1>"), std::string::npos) << page;
    // Decoding comes first and escaping last: %22b%22 becomes "b" and then &quot;b&quot;. A plus
    // sign turns into a space before %2B is decoded, otherwise 50%2B1 would end up as "50 1" and
    // not 50+1.
    EXPECT_NE(page.find("<p>a &quot;b&quot; &amp; &#39;c&#39; 100% 50+1 %zz</p>"), std::string::npos)
        << "\"+\" a space, escapes decoded, a broken one kept";
    EXPECT_EQ(page.find("second"), std::string::npos) << "the first value of a key";
    EXPECT_EQ(page.find("javascript"), std::string::npos) << "not a web picture: left out";
    EXPECT_EQ(page.find("<img"), std::string::npos);
    // The picture's address has its own & and =, so it is encoded to stay a single value;
    // unencoded, its b= part would be split off as another key of the query.
    const std::string avecImage =
        FeedActions::SharePage("picture=" + Texte::URLEncode("http://127.0.0.1:1/images/feed/feed_1.png?a=1&b=\"2\""));
    EXPECT_NE(avecImage.find("<img src=\"http://127.0.0.1:1/images/feed/feed_1.png?a=1&amp;b=&quot;2&quot;\""),
              std::string::npos);
    EXPECT_NE(FeedActions::SharePage("").find("<title></title>"), std::string::npos) << "an empty query is a page too";
}

class SharePageRoadTest : public RoadFixture {
protected:
    SharePageRoadTest() : RoadFixture("device-share") {}
    void SetUp() override {
        ServerOptions options;
        options.quiet = true;
        options.dataDir = scratch("share-page");
        ASSERT_TRUE(startServer(options));
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        engine().step(0);
        connectClient();
        FC::ResetForTesting();
        DeviceEventLog::Clear();
        platform::DeviceProfile p;
        p.socialFixture = std::string(ZF_LOCALSERVER_FIXTURES) + "/social.json";
        platform::StandInDeviceServices::Install(p);
        platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
        StartUp();
        bool fini = false;
        // Init answers through a callback, so the engine is pumped until it has fired; the test
        // shares a post only once that has happened.
        FC::Init(platform::Callback::lambda([&fini] { fini = true; }), true);
        ASSERT_TRUE(pumpUntil([&] { return fini; }, 0.02));
        ModelJoueur::IsFBuser = true;
        // A post whose texts need escaping on the page.
        LocaleParser::SetLocale({{1381, "Record <b>&</b> \"{niveau}\""}, {1382, "Level {niveau}, world {monde}"}}, "");
    }
    void TearDown() override {
        LocaleParser::SetLocale({}, "");
        FC::ResetForTesting();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
    }
};

TEST_F(SharePageRoadTest, TheSharedLinkOpensThePostPageWithItsLoopbackPicture) {
    ModelSocial::max_jetons = 1000;
    std::optional<bool> fin;
    // Tokens and values pair up by position: {monde} becomes 2 and {niveau} 17, whatever their
    // order in the text. "Level {niveau}, world {monde}" therefore reads "Level 17, world 2".
    FC::Feed(TypeFeed::FEED_HI_SCORE, platform::Delegate<bool>::lambda([&](bool ok) { fin = ok; }),
             {"{monde}", "{niveau}"}, {"2", "17"}, false);
    // The share does not finish by itself: a dialog comes up on the way and its first button has
    // to be pressed. The condition does this while polling, and ends once the delegate has set
    // fin, be it to true or false.
    ASSERT_TRUE(pumpUntil([&] {
        // The reward dialog's button, once it shows.
        if (auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
            d && d->boutons && !d->boutons->empty() && d->boutons->at(0).action) {
            // The action is moved into a local and run from there, not from the button, whose
            // action is tested again at each poll.
            auto a = std::move(d->boutons->at(0).action);
            a();
        }
        return fin.has_value();
    }, 0.02));
    EXPECT_TRUE(*fin);
    std::string lien;
    for (const auto& e : DeviceEventLog::Entries())
        if (e.rfind("social.share ", 0) == 0) lien = e.substr(13, e.find(" -> ") - 13);
    const std::string page = server->baseUrl() + ParamServeur::URL_FB_FEED + "?";
    ASSERT_EQ(lien.rfind(page, 0), 0u) << "the INIT's relative page is the server's: " << lien;

    httplib::Client client("127.0.0.1", server->port());
    client.set_url_encode(false);  // the link as the network would fetch it
    auto res = client.Get(lien.substr(server->baseUrl().size() - 1).c_str());
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    // The title set in SetUp holds <b> tags, an ampersand and quotes. The tags are gone from the
    // heading, while the other characters appear escaped.
    EXPECT_NE(res->body.find("<h1>Record &amp; &quot;17&quot;</h1>"), std::string::npos) << res->body;
    EXPECT_NE(res->body.find("<p>Level 17, world 2</p>"), std::string::npos);

    // The client builds this address itself from the feed type; the page must carry the same one,
    // and the server must really answer it with a PNG.
    const std::string image = ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {}, {}).picture;
    EXPECT_EQ(image, server->baseUrl() + "images/feed/feed_1.png");
    EXPECT_NE(res->body.find("og:image\" content=\"" + image + "\""), std::string::npos);
    EXPECT_EQ(ModelFBFeed::FromType(TypeFeed::FEED_COMBO_9, {}, {}).picture, server->baseUrl() + "images/feed/feed_8.png");
    auto png = client.Get("/images/feed/feed_1.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
}

}  // namespace
}  // namespace localserver::testing
