// The winners list through the real exchange against the local game server:
// reached from the showcase's invitation, paged by its arrows and swipes, with
// one PRE_CAVERNE request each time a page leaves the block of 30 at hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "GameServer.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "cave/ArrowsBoutons.h"
#include "cave/Caverne_VainqueursView.h"
#include "cave/Gagnant.h"
#include "cave/ModelPreCaverne.h"
#include "cave/PreCadeauxView.h"
#include "cave/PreCaverneController.h"
#include "support/road/RoadFixture.h"
#include "net/ControllerExternalData.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"

namespace localserver::testing {
namespace {

using platform::GameObject;
using platform::ui::Input;

class WinnersListRoadTest : public RoadFixture {
protected:
    WinnersListRoadTest() : RoadFixture("device-winners-list") {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ModelPreCaverne::Reset();
        PreCaverneController::Reset();
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        engine().step(0);
        GameController::InitCanceled = false;
        // 1100 high: two rows, six winners a page.
        platform::ui::Screen::setSize(768, 1100);
        ServerOptions options;
        options.quiet = true;
        options.dataDir = scratch("winners-list-road");
        options.clock = [] { return heure; };
        startServer(options);
        connectClient();
    }
    ~WinnersListRoadTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        ModelPreCaverne::Reset();
        PreCaverneController::Reset();
        LocaleParser::SetLocale({}, "");
        platform::ui::Screen::setSize(768, 1024);
    }

    // The "start" of each PRE_CAVERNE the server received, with " showcase" when it asked for the showcase.
    std::vector<std::string> Demandes() const {
        std::vector<std::string> d;
        for (const auto& r : server->requests()) {
            if (r.action != "PRE_CAVERNE") continue;
            const std::string* s = r.form.Valeur("start");
            const std::string* g = r.form.Valeur("gagnants");
            d.push_back((s ? *s : "?") + (g && *g == "1" ? " showcase" : ""));
        }
        return d;
    }
    // Frames on a 60 Hz clock until cond holds, waiting on the network while a request is out.
    bool Jusqua(const std::function<bool()>& cond, double secondes = 10) {
        return pumpUntil(cond, 1.0 / 60.0, static_cast<int>(secondes * 60));
    }
    void Attendre(double secondes) {
        for (double t = 0; t < secondes; t += 1.0 / 60.0) frame(1.0 / 60.0);
    }
    static bool Ecran(Scenes s) { return GameController::_vueActuelleId == s && GameController::CanChangeView(); }
    void Taper(GameObject* o) {
        ASSERT_TRUE(o);
        const auto p = Input::screenPointOf(*o);
        Input::pointerMove(p);
        Input::pointerDown(p);
        frame(1.0 / 60.0);
        Input::pointerUp(p);
        frame(1.0 / 60.0);
    }
    // A finger across the screen's middle, towards the right or the left.
    void Glisser(bool versLaDroite) {
        const platform::ui::Vec2 centre{384, 560};
        const platform::ui::Vec2 fin{versLaDroite ? 684.0f : 84.0f, 560};
        Input::pointerMove(centre);
        Input::pointerDown(centre);
        frame(1.0 / 60.0);
        Input::pointerMove(fin);
        frame(1.0 / 60.0);
        Input::pointerUp(fin);
        frame(1.0 / 60.0);
    }
    GameObject* Fleche(const char* nom) { return engine().find(std::string("Pre_Caverne/RecFleches/") + nom); }
    // Taps an arrow and waits until its page is filled.
    void Page(const char* fleche) {
        Taper(Fleche(fleche));
        ASSERT_TRUE(Jusqua([] { return !PreCaverneController::ActionEnCours(); }));
    }
    static int PremierAffiche() {
        auto* v = PreCadeauxView::Instance;
        if (!v || v->MesGagnants.empty() || !v->MesGagnants[0]) return -1;
        const auto& w = v->MesGagnants[0]->MonGagnant();
        return w ? w->id_gagnant : -1;
    }
};

// The fixture numbers its hundred winners down from 1200: the winner at index i is 1200 - i.
TEST_F(WinnersListRoadTest, TheListPagesAcrossBlocksAndBouncesOnItsFirstPage) {
    ASSERT_TRUE(started);
    StartUp();
    ViewManager::AffichePagePreCaverne();
    ASSERT_TRUE(Jusqua([] { return Ecran(Scenes::Caverne_Vainqueurs); }));
    Attendre(0.3);
    // The showcase's invitation opens the list, which asks for the first block.
    Taper(engine().find("Caverne_Vainqueurs/RectKdosSee"));
    ASSERT_TRUE(Jusqua([] { return Ecran(Scenes::PreCaverne) && PreCadeauxView::Instance; }));
    Attendre(0.3);
    EXPECT_EQ(Demandes(), (std::vector<std::string>{"-1 showcase", "0"}));
    auto* v = PreCadeauxView::Instance;
    ASSERT_EQ(PreCaverneController::Item_Par_Page(), 6);
    EXPECT_EQ(PreCaverneController::PageMax(), 17);
    EXPECT_EQ(PremierAffiche(), 1200);
    EXPECT_EQ(v->Page->text(), "Page 1/17");

    // A swipe to the right on page 1 only bounces; a second one during the bounce is ignored.
    Glisser(true);
    EXPECT_TRUE(v->BloqueSwap);
    Glisser(false);
    Attendre(0.6);
    EXPECT_FALSE(v->BloqueSwap);
    EXPECT_EQ(PreCaverneController::PageActu(), 1);
    EXPECT_NEAR(v->RectRank1->anchoredPosition().x, PreCadeauxView::PositionCentrale, 0.01);
    // A swipe to the left slides to page 2, inside the block: nothing is asked.
    Glisser(false);
    Attendre(1.5);
    EXPECT_FALSE(v->BloqueSwap);
    EXPECT_EQ(PreCaverneController::PageActu(), 2);
    EXPECT_EQ(PremierAffiche(), 1194);

    // Pages 3 to 5 stay in block 0; page 6 starts at 30 and asks for that block alone.
    for (int p = 3; p <= 5; ++p) Page("R1");
    EXPECT_EQ(PremierAffiche(), 1176);
    EXPECT_EQ(Demandes().size(), 2u);
    // What the arrow runs, so the overlay is seen before any reply can come.
    PreCaverneController::Suivant();
    EXPECT_TRUE(ScreenLoader::OverlayShown()) << "the input waits behind the overlay for the new block";
    for (auto& g : v->MesGagnants) EXPECT_FALSE(g->MonGagnant().has_value()) << "the cards wait emptied";
    ASSERT_TRUE(Jusqua([] { return !PreCaverneController::ActionEnCours(); }));
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_EQ(Demandes(), (std::vector<std::string>{"-1 showcase", "0", "30"}));
    EXPECT_EQ(PreCaverneController::PageActu(), 6);
    EXPECT_EQ(PremierAffiche(), 1170);
    EXPECT_EQ(v->Page->text(), "Page 6/17");

    // Ten pages on: page 16 in block 90; ten more stop at the last page, in the same block; at the
    // last page a ten-page jump comes back to it, sends nothing and leaves no overlay.
    Page("R10");
    EXPECT_EQ(PreCaverneController::PageActu(), 16);
    EXPECT_EQ(PremierAffiche(), 1110);
    Page("R10");
    EXPECT_EQ(PreCaverneController::PageActu(), 17);
    EXPECT_EQ(PremierAffiche(), 1104);
    EXPECT_FALSE(v->Fleches[2]->Actif());
    EXPECT_FALSE(v->Fleches[3]->Actif());
    PreCaverneController::Suivant10();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_FALSE(PreCaverneController::ActionEnCours());
    EXPECT_EQ(PreCaverneController::PageActu(), 17);
    // Ten pages back: page 7, index 36, in block 30 again.
    Page("L10");
    EXPECT_EQ(PreCaverneController::PageActu(), 7);
    EXPECT_EQ(PremierAffiche(), 1164);
    EXPECT_EQ(Demandes(), (std::vector<std::string>{"-1 showcase", "0", "30", "90", "30"}));
    EXPECT_TRUE(resets.empty());

    // Its back button returns home.
    Taper(engine().find("Pre_Caverne/BoutonRetour"));
    ASSERT_TRUE(Jusqua([] { return Ecran(Scenes::Home); }));
    EXPECT_EQ(PreCadeauxView::Instance, nullptr);
}

}  // namespace
}  // namespace localserver::testing
