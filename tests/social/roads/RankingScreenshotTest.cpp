// The ranking pop-up's solo page as a player sees it: a collected milestone
// with its badge, a collectible one blinking, locked ones greyed, and the
// gauge standing between the second and third milestones.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelPrincipal.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Image.h"
#include "social/ModelRanking.h"
#include "social/ModelRankingSolo.h"
#include "social/PopupRanking.h"
#include "social/RankingSolo.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

// Sets the three fields the test works with: the cups needed, the amount won and the kind of gain.
// Anything else in the struct keeps its default.
ModelRankingSoloGain palier(int coupes, int gain, const char* type) {
    ModelRankingSoloGain g;
    g.coupes = coupes;
    g.gain = gain;
    g.typeGain = type;
    return g;
}

class RankingScreenshot : public testing_support::ScreenshotFixture {
protected:
    // The kind is registered before any test asks PopUpsManager for the pop-up, and a run whose
    // engine did not start stops at the first line.
    void SetUp() override {
        ASSERT_TRUE(started);
        ModelPrincipal::Init();
        PopupRanking::Register();
        openShell();
    }
    void TearDown() override {
        PopUpsManager::CloseAllPopUp();
        ModelPrincipal::Init();
    }
    // Hides the base photo and dereferences the active pop-up unchecked, so the caller must
    // already have one open.
    void photo(const std::string& nom) {
        ScreenshotFixture::photo("social", nom, &PopUpsManager::ActifPopUpPortrait->gameObject());
    }
};

TEST_F(RankingScreenshot, TheSoloPage) {
    ModelRankingSolo::gains = {palier(5, 5, "gem"), palier(15, 2, "champi"), palier(30, 10, "tirelire_montant_eur"),
                               palier(60, 20, "gem"), palier(100, 5, "champi")};
    // One state per entry of gains, in the same order. State 2 at index 1 is the blinking button
    // checked below, and state 1 at index 2 the disabled one.
    ModelRankingSolo::boutons = {0, 2, 1, 1, 1};
    ModelRanking::coupes = 22;
    auto d = std::make_shared<DataPopup_Ranking>();
    d->forceAffichage = true;
    PopUpsManager::InstancierPopUp(d);
    engine().runFor(1.0, 1.0 / 60);
    auto* p = dynamic_cast<PopupRanking*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    RankingSolo& s = *p->contentSolo;
    // 22 cups lie between the 15 of index 1 and the 30 of index 2, so the fill must fall strictly
    // between those two marks. The exact fraction is left open.
    const float f = s.jauge->fillAmount();
    EXPECT_GT(f, s.paliers_jauge[1]);
    EXPECT_LT(f, s.paliers_jauge[2]);
    EXPECT_TRUE(s.boutons_paliers[1]->_mustClignote);
    EXPECT_FALSE(s.boutons_paliers[2]->enabled());
    photo("ranking-solo");
}

}  // namespace
