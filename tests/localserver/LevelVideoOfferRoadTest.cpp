// The rewarded-video offer before a level's next board, on the game's boot
// against the local game server run as a child process, with a video
// provider that reports a video (the game ships none): the player's choice on
// the offer leads to the board, through the video's gems when it was watched,
// or to the shop and back to the offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/IronSourceIntegration.h"
#include "app/KindOfPopup.h"
#include "app/PopUpsManager.h"
#include "app/RewardedVideos.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "net/ModelJoueur.h"
#include "shop/BoutiqueView.h"
#include "platform/GameObject.h"
#include "platform/ui/Transform.h"
#include "platform/Json.h"
#include "support/road/GameRoadFixture.h"

namespace {

using platform::GameObject;

constexpr const char* kOffre = "GameController/goCanvasPopupsPortrait/PopUp_Video/";

// A provider with a video always ready, ending as the test says, at once.
class VideoDeTest : public RewardedVideos {
public:
    IronSourceRewardedResult fin = IronSourceRewardedResult::REWARDED_SUCCESS;
    int lancees = 0;
    bool Available() override { return true; }
    void Start(const platform::Delegate<IronSourceRewardedResult>& after, const std::string&) override {
        ++lancees;
        if (after) after(fin);
    }
};

class LevelVideoOfferRoadTest : public localserver::testing::GameRoadFixture {
protected:
    LevelVideoOfferRoadTest() : GameRoadFixture("zf-level-video-road") {
        // Two rounds of the first level, the first won by its one swap, and
        // the server asks for a video before each new board.
        editFixture("levels/level_1.json", [](platform::Json& u) {
            for (auto& ligne : u["plan"])
                for (auto& c : ligne) c = "2" + c.get<std::string>().substr(1);
            u["plan"][0][0] = "1" + u["plan"][0][0].get<std::string>().substr(1);
            u["round_max"] = 2;
        });
        editFixture("match3.json", [](platform::Json& m) { m["service_m3"]["video"] = 1; });
        IronSourceIntegration::SetRewardedVideos(video);
    }
    ~LevelVideoOfferRoadTest() override { IronSourceIntegration::SetRewardedVideos(nullptr); }

    // The first round won, up to the offer of the video before the second.
    void jusquALOffre() {
        ASSERT_TRUE(startChild());
        ASSERT_EQ(boot(Boot{}), "");
        ASSERT_EQ(playScenario("manche_gagnee.json", {}), std::vector<std::string>{});
        ASSERT_TRUE(until([] { return offreOuverte(); }, 30)) << "no video offer before the next round";
        EXPECT_EQ(creer(), 0u) << "no board asked for while the offer shows";
    }
    // A tap on a button once it has popped in, as a player waits for it.
    void tapQuandPret(const std::string& chemin) {
        GameObject* b = nullptr;
        ASSERT_TRUE(until([&] {
            b = engine->find(chemin);
            return b && b->activeInHierarchy() && b->transformOrNull()->lossyScale().x > 0.5f;
        }, 5)) << chemin;
        for (int k = 0; k < 40; ++k) frame(1.0 / 60);
        tap(b);
    }
    static bool offreOuverte() {
        return PopUpsManager::ActualPopUp_Data && PopUpsManager::ActualPopUp_Data->ID == KindOfPopup::Video;
    }
    std::size_t creer() {
        std::size_t n = 0;
        for (const auto& r : requests("MATCH3")) {
            const platform::Json& p = r.value("payload", platform::Json());
            n += p.is_object() && p.value("cas", std::string()) == "creer";
        }
        return n;
    }
    // The offer's video button, the video ending as `fin`: the second round's
    // board comes, after `signalees` video reports and with `gemmes` more gems.
    void choisirLaVideo(IronSourceRewardedResult fin, std::size_t signalees, int gemmes) {
        video->fin = fin;
        jusquALOffre();
        const int avant = ModelJoueur::NbGems;
        tapQuandPret(std::string(kOffre) + "OffreVideo/Bouton");
        ASSERT_TRUE(until(manche2EnJeu, 30)) << "the second round's board never came";
        EXPECT_EQ(video->lancees, 1);
        EXPECT_EQ(requests("SERVICE_VIDEOS_M3").size(), signalees);
        EXPECT_EQ(creer(), 1u);
        EXPECT_EQ(ModelJoueur::NbGems - avant, gemmes);
    }
    static bool manche2EnJeu() {
        return BoardState::Cases() && BoardState::CanUpdate && ModelPartieMatch3::round == 2 &&
               !ControllerM3::_isWin;
    }

    std::shared_ptr<VideoDeTest> video = std::make_shared<VideoDeTest>();
};

}  // namespace

// A watched video is reported and its gems counted before the board is asked
// for; a skipped or failed one asks for the board at once.
TEST_F(LevelVideoOfferRoadTest, AWatchedVideoBringsItsGemsThenTheNextBoard) {
    choisirLaVideo(IronSourceRewardedResult::REWARDED_SUCCESS, 1, 1);
}
TEST_F(LevelVideoOfferRoadTest, AFailedVideoAsksForTheNextBoardAtOnce) {
    choisirLaVideo(IronSourceRewardedResult::REWARDED_FAIL, 0, 0);
}

// The shop chosen instead: it opens (or the server's promotion, as at every
// opening of the shop), no video is played and no board asked for meanwhile.
TEST_F(LevelVideoOfferRoadTest, TheShopChosenInsteadOpensWithNoVideoAndNoBoard) {
    jusquALOffre();
    tapQuandPret(std::string(kOffre) + "OffreBoutique/Bouton");
    const std::string promo = "GameController/goCanvasPopupsPortrait/PopUp_PromoOffer/BoutonRefus";
    ASSERT_TRUE(until([&] { return BoutiqueView::IsShow() || engine->find(promo); }, 10)) << "the shop opened";
    for (int k = 0; k < 120; ++k) frame(1.0 / 60);
    EXPECT_EQ(video->lancees, 0);
    EXPECT_EQ(creer(), 0u);
    EXPECT_FALSE(offreOuverte());
}
