/*
 * Opens the locked gifts screen on a test engine with a made-up catalogue, then checks its
 * threshold texts and its carousel. The fixture rebuilds the global game state before each test
 * and clears it afterwards. A test fills the catalogue first and opens the screen second, so the
 * gifts are there when the view starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "cave/CadeauxLockView.h"
#include "cave/CaverneLockedCadeaux.h"
#include "cave/CaverneLockedLayout.h"
#include "cave/ModelCaverne.h"
#include "net/ModelJoueur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

class CadeauxLockViewTest : public testing_support::EngineFixture {
protected:
    CadeauxLockViewTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 320;
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        ShellTemplates::Register(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        // Set last, so nothing the resets or the first frame did can leave the start-up marked as
        // canceled.
        GameController::InitCanceled = false;
    }
    ~CadeauxLockViewTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 0;
        LocaleParser::SetLocale({}, "");
    }
    void run(double s) { engine().runFor(s, 0.01); }
    // A catalogue of n gifts, the ones listed in gemmes paying gems; no picture addresses.
    static void Catalogue(int n, std::vector<int> gemmes = {}) {
        ModelCaverne::Catalogue c;
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<ModelCadeauCaverne>();
            // Type 0 pays gems: Catalogue(6, {1, 4}) gives types 1, 0, 1, 1, 0, 1, with positions
            // 1 to 6 and prices 100 to 105.
            g->type = std::find(gemmes.begin(), gemmes.end(), i) != gemmes.end() ? 0 : 1;
            g->position = i + 1;
            g->prix = 100.0f + i;
            c.push_back(g);
        }
        ModelCaverne::cadeauxCaverne = c;
    }
    // A view change takes engine time, so this waits up to 5 s for the next change to be allowed,
    // then 0.4 s more. The result is null when no view instance exists, so callers check it first.
    CadeauxLockView* Ouvrir() {
        GameController::AfficherVue(Scenes::CadeauxLock);
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01);
        run(0.4);
        return CadeauxLockView::Instance;
    }
};

TEST_F(CadeauxLockViewTest, ShowsTheThresholdsAndTheCarousel) {
    Catalogue(6, {1, 4});
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->IsDone);
    ASSERT_TRUE(v->texte);
    EXPECT_NE(v->texte->text().find("750.00"), std::string::npos) << v->texte->text();
    EXPECT_NE(v->texteFooter->text().find("7000000"), std::string::npos) << v->texteFooter->text();
    auto* c = v->carousel_cadeaux.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(CaverneLockedCadeaux::NB_ITEMS, 4);
    // Eight entries for six gifts: the carousel's list is longer than the catalogue.
    EXPECT_EQ(c->_cadeaux.size(), 8u);
}

}  // namespace
