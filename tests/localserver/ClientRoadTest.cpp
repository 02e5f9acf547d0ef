// Every reply the server gives, read by the client's own dispatch and parsers:
// what the server answers is what the game accepts. (The start-up road through
// the whole exchange is ExchangeRoadTest.)
#include <gtest/gtest.h>

#include "support/road/LocalServerFixture.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_AppsFlyerConversion.h"
#include "net/PHP_ChangeLangue.h"
#include "net/PHP_FB_Feed.h"
#include "net/PHP_GetMessages.h"
#include "net/PHP_GetPaiements.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Match3.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Match3_Sauve.h"
#include "net/PHP_Match3_SauveLight.h"
#include "net/PHP_Match3_Vie.h"
#include "net/PHP_PopupNotifs.h"
#include "net/PHP_PreCaverne.h"
#include "net/PHP_SendMessage.h"
#include "net/PHP_SharedObject.h"
#include "net/PHP_SyncGameService.h"
#include "net/PHP_UpdateOffresPromo.h"
#include "net/PHP_Vie_FiltreInvite.h"
#include "net/PHP_VideoM3.h"
#include "net/ParamServeur.h"

namespace localserver::testing {
namespace {

class ClientRoadTest : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        ModelPrincipal::Init();
        ModelJoueur::Init();
        ModelPartieMatch3::Clear();
    }
    void TearDown() override {
        ModelPartieMatch3::Clear();
        ModelJoueur::Init();
        ModelPrincipal::Init();
        LocalServerTest::TearDown();
    }

    // Sends, then hands the reply to the client's dispatch: its result code, and
    // whether the echoed id is the request's, as the exchange then checks.
    std::int32_t dispatch(PHP_Base& request) {
        auto reply = send(request);
        std::int32_t code = ModelPrincipal::UpdateModels(request.num_action, reply);
        if (code == 0 && ModelPrincipal::xml_id != request.xml_id) code = static_cast<std::int32_t>(RetourServeur::WRONG_XML);
        return code;
    }
};

// Every action the server answers, read by the client's parser for it.
TEST_F(ClientRoadTest, EveryServedActionPassesItsParser) {
    PHP_Base init(ActionsServeur::INIT);
    ASSERT_EQ(dispatch(init), 0);
    PHP_Login_Mobile_V2 login;
    login.UID = "device-1";  // a login names its device; the server makes no account without one
    ASSERT_EQ(dispatch(login), 0);
    PHP_Match3_Init display;
    ASSERT_EQ(dispatch(display), 0);

    std::vector<std::shared_ptr<PHP_Base>> requests;
    auto add = [&](auto request) { requests.push_back(std::make_shared<decltype(request)>(std::move(request))); };
    PHP_SharedObject shared;
    shared.data = "{}";
    add(shared);
    PHP_ChangeLangue langue;
    langue.langue = "it";
    add(langue);
    add(PHP_GetPaiements());
    add(PHP_Base(ActionsServeur::LIVRAISON_TICKETS));
    add(PHP_Base(ActionsServeur::DAILY_BONUS));
    add(PHP_AppsFlyerConversion());
    add(PHP_PopupNotifs());
    add(PHP_UpdateOffresPromo());
    add(PHP_Match3_Vie());
    add(PHP_VideoM3());
    add(PHP_GetMessages());
    add(PHP_SendMessage());
    add(PHP_Vie_FiltreInvite());
    add(PHP_FB_Feed());
    add(PHP_PreCaverne());
    PHP_SyncGameService sync;
    sync.gsid = "gs";
    add(sync);
    PHP_Match3_SauveLight light;
    light.partie_client = "{\"etat\":\"en_cours\",\"move\":9,\"plan\":[]}";  // refused (status 0), still read
    add(light);
    add(PHP_Match3("creer"));
    PHP_Match3_Sauve win;
    win.partie_client = "{\"etat\":\"gagne\",\"move\":1,\"score\":\"A_10_B\",\"plan\":[]}";
    add(win);
    for (auto& request : requests) EXPECT_EQ(dispatch(*request), 0) << NomAction(request->num_action);
}

}  // namespace
}  // namespace localserver::testing
