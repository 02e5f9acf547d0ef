// Shares: the offer, the gate, the SDK's dialog, the report and its reward, one at a time.
#include <gtest/gtest.h>

#include <memory>

#include "app/AnimeGainBonus.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"
#include "net/PHP_FB_Feed.h"
#include "platform/DeviceServices.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "social/ModelFB.h"
#include "social/ModelFBFeed.h"

namespace {

using FC = FacebookController;
using B = platform::Delegate<bool>;

// The fixture sets an empty locale, so a text id resolves to this placeholder and a test can check
// which id was picked: nd(2239) is "NOT DEFINED 2239".
std::string nd(int id) { return "NOT DEFINED " + std::to_string(id); }

class FacebookFeedTest : public NavigationFixture {
protected:
    // The controller, the gain and the player are static state, so they are put back to known
    // values before the fake SDK is installed. Anything left over from another test would
    // otherwise change the outcome.
    FacebookFeedTest() {
        FC::ResetForTesting();
        AnimeGainBonus::ResetForTesting();
        ModelJoueur::Init();
        ModelFBFeed::gain_jetons = 0;
        platform::DeviceServices::Set s;
        s.social = sdk;
        platform::DeviceServices::Install(s);
        LocaleParser::SetLocale({}, "");
        // Already linked and connected, so a share goes on to its offer or to the SDK's dialog
        // with no login first.
        FC::initComplete = FC::IsConnected = true;
        ModelJoueur::IsFBuser = true;
        // The id holds an ampersand and an equals sign on purpose: left unencoded, it would add a
        // parameter of its own to the link.
        ModelJoueur::IDFB = "1000&x=1";
        ParamServeur::URL_FB_FEED = "http://127.0.0.1:1/feed.php?lang=fr";
    }
    ~FacebookFeedTest() override {
        FC::ResetForTesting();
        AnimeGainBonus::ResetForTesting();
        platform::DeviceServices::Reset();
        ParamServeur::RestaurerValeursIntegrees();
        ModelJoueur::Init();
        ModelFBFeed::gain_jetons = 0;
    }
    B note() {
        return B::lambda([this](bool ok) { fins.push_back(ok); });
    }
    std::shared_ptr<DataPopUp_Dialog> dialogue() {
        return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    }
    // Runs the action of button i directly, without a tap. The action is moved into a local first,
    // so the call does not depend on what it does to the dialog that held it.
    void clic(std::size_t i) {
        auto d = dialogue();
        ASSERT_TRUE(d && d->boutons && d->boutons->size() > i);
        auto a = std::move(d->boutons->at(i).action);
        a();
    }
    // The report's reply: its grant, then its completion.
    void rapport(int gain) {
        // Exactly one report may be in the list, so a test that loops must clear remis between its
        // cases. The grant is written before the reply because the completion reads it.
        ASSERT_EQ(nb(ActionsServeur::FB_FEED), 1u);
        ModelFBFeed::gain_jetons = gain;
        repondre();
    }
    // Built before the constructor's body runs, which hands the same object to DeviceServices.
    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
    std::vector<bool> fins;
};

TEST_F(FacebookFeedTest, RewardTextsForGrantsOfOneThreeAndNone) {
    struct Cas {
        int gain;
        std::string texte;
    };
    const Cas cas[] = {{1, nd(2239)}, {3, nd(2240)}, {0, ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.gain);
        // The previous case leaves its report, its answer and perhaps a pop-up behind; each would
        // spoil the counts below.
        remis.clear();
        fins.clear();
        PopUpsManager::CloseAllPopUp();
        run(0.2);
        // The last argument is the offer: with false the share opens the SDK's dialog at once.
        FC::Feed(TypeFeed::FEED_HI_SCORE, note(), {"{monde}"}, {"2"}, false);
        ASSERT_EQ(sdk->shares.size(), 1u) << "no offer was asked";
        // The argument says whether the player cancelled, so false leads on to the report.
        sdk->answerShare(false);
        rapport(c.gain);
        // A grant of zero shows no reward dialog: the share ends true as soon as the report is
        // answered.
        if (c.gain == 0) {
            EXPECT_EQ(fins, (std::vector<bool>{true}));
            EXPECT_FALSE(FC::ActionEnCours);
            continue;
        }
        EXPECT_TRUE(fins.empty());
        EXPECT_EQ(dialogue()->titre.value_or(""), nd(2238));
        EXPECT_EQ(texteAffiche(), c.texte);
        clic(0);
        // The button consumes the grant, so the same tokens cannot be given again by a later
        // share.
        EXPECT_EQ(ModelFBFeed::gain_jetons, 0);
        run(0.5);  // no gain animation on this screen: its completion still comes
        EXPECT_EQ(fins, (std::vector<bool>{true}));
        EXPECT_FALSE(FC::ActionEnCours);
    }
}

TEST_F(FacebookFeedTest, DeclinedOrCancelledSendsNoReportAndAQueuedShareGetsItsOwnOffer) {
    // Both shares are made before any answer. The second must wait without replacing the first
    // offer, and it keeps its own text and completion.
    FC::Feed(TypeFeed::FEED_GAIN_TIRELIRE, note(), {}, {}, true);
    FC::Feed(TypeFeed::FEED_COMBO_7, note(), {}, {}, true);
    EXPECT_EQ(texteAffiche(), nd(1544));
    clic(1);  // declined
    run(0.6);
    EXPECT_EQ(fins, (std::vector<bool>{false}));
    EXPECT_EQ(texteAffiche(), nd(1638)) << "the queued share offers itself";
    // Accepting only opens the SDK's dialog. The share is still unanswered until the player
    // cancels there, which gives the second false.
    clic(0);
    ASSERT_EQ(sdk->shares.size(), 1u);
    sdk->answerShare(true);
    EXPECT_EQ(fins, (std::vector<bool>{false, false}));
    EXPECT_EQ(nb(ActionsServeur::FB_FEED), 0u);
    EXPECT_FALSE(FC::ActionEnCours);
}

TEST_F(FacebookFeedTest, TheLinkIsEncodedAndVipAndNoneAreSpecial) {
    // The first entry is the folder and the others are file names. The VIP share takes the third
    // entry, so its picture is the folder followed by b.png.
    ParamServeur::URL_IMAGES_FEED = {"http://127.0.0.1:1/img/", "a.png", "b.png"};
    FC::Feed(TypeFeed::FEED_ACTIVATION_VIP, note(), {}, {}, true);
    ASSERT_EQ(sdk->shares.size(), 1u) << "no offer for this type";
    const std::string url = sdk->shares.front().url;
    // The feed address already has a query, so the id is joined with an ampersand; "1000&x=1"
    // becomes "1000%26x%3d1", with lower-case hex digits.
    EXPECT_EQ(url.rfind("http://127.0.0.1:1/feed.php?lang=fr&cpidfb=1000%26x%3d1&type=Activation_VIP&name=", 0), 0u)
        << url;
    EXPECT_NE(url.find("&picture=http%3a%2f%2f127.0.0.1%3a1%2fimg%2fb.png&caption=Zanfora&description="),
              std::string::npos)
        << url;
    sdk->answerShare(true);
    // This type has nothing to share: it answers false at once and opens no dialog.
    FC::Feed(TypeFeed::AUCUN, note(), {}, {}, true);
    EXPECT_EQ(fins, (std::vector<bool>{false, false}));
    EXPECT_TRUE(sdk->shares.empty());
    ParamServeur::URL_IMAGES_FEED.clear();
    EXPECT_EQ(ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {}, {}).picture, "");
    // A value outside the enum still gives a usable model, with the number kept in its reference.
    const auto autre = ModelFBFeed::FromType(static_cast<TypeFeed>(12), {}, {});
    EXPECT_EQ(autre.reference, "TYPE_INCONNU_12");
    EXPECT_EQ(autre.id, 8);
}

TEST_F(FacebookFeedTest, AForcedCloseOfTheOfferOrTheRewardEndsTheShareFalse) {
    FC::Feed(TypeFeed::FEED_GAIN_TIRELIRE, note(), {}, {}, true);
    ASSERT_EQ(texteAffiche(), nd(1544));
    PopUpsManager::CloseAllPopUp();
    run(1);
    EXPECT_EQ(fins, (std::vector<bool>{false}));
    EXPECT_FALSE(FC::ActionEnCours);

    FC::Feed(TypeFeed::FEED_HI_SCORE, note(), {}, {}, false);
    sdk->answerShare(false);
    rapport(2);
    ASSERT_EQ(texteAffiche(), nd(2240));
    // The report has already been answered with a grant of 2, yet closing the reward by force
    // still ends the share false.
    PopUpsManager::CloseAllPopUp();
    run(1);
    EXPECT_EQ(fins, (std::vector<bool>{false, false}));
    EXPECT_FALSE(FC::ActionEnCours);
    // A reset during the SDK's dialog: its late answer does nothing.
    FC::Feed(TypeFeed::FEED_HI_SCORE, note(), {}, {}, false);
    FC::OnResetGame();
    sdk->answerShare(false);
    EXPECT_EQ(fins.size(), 2u);
    // The one report counted here is the earlier one answered by rapport; the late answer after
    // the reset adds none.
    EXPECT_EQ(nb(ActionsServeur::FB_FEED), 1u);
}

}  // namespace
