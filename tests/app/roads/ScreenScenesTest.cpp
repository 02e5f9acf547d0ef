/*
 * Checks how a feature supplies its own scene for a screen id, and what stands in its place when
 * it supplies none. The fixture resets the shared static state, registers the shell's scenes and
 * builds the loading scene, so a test starts with the shell ready and counts on no builder being
 * registered yet. Tests hand one small builder to the registry, then either change screen through
 * GameController or build the scenes in place, and tell by the name of the root object whose scene
 * was built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ScreenScenes.h"
#include "app/ShellTemplates.h"
#include "boot/Vues.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;

// A feature's own scene for the home id, in place of the placeholder: its own
// tree around the screen's class.
void construireEcranMaison() {
    // The root's name differs from the one ScenesName gives, so finding it shows that this builder
    // ran and not the shell's.
    GameObject* root = GameObject::Create("EcranDeLaFonctionnalite");
    root->addComponent<platform::ui::Canvas>();
    GameObject::Create("Contenu", root);
    root->addComponent<HomeView>();
}

class ScreenScenesTest : public testing_support::EngineFixture {
protected:
    ScreenScenesTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        // CanChangeView answers false while InitCanceled is set, so without this line montrer
        // would run out its 5 s.
        GameController::InitCanceled = false;
    }
    ~ScreenScenesTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
    }
    // A failed ASSERT_TRUE leaves this helper only and the calling test goes on, so callers check
    // the view's Instance before they use it. The last 0.3 s let the view start after the change
    // is over.
    void montrer(Scenes id) {
        GameController::AfficherVue(id);
        ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01));
        engine().runFor(0.3, 0.01);
    }
};

TEST_F(ScreenScenesTest, ScreensListsEveryIdWithAScreen) {
    EXPECT_EQ(ScreenScenes::Screens(),
              (std::vector<Scenes>{Scenes::Home, Scenes::Match3, Scenes::Cadeaux, Scenes::CadeauxLock, Scenes::Cadeau,
                                   Scenes::Social, Scenes::PreCaverne, Scenes::AchatPP, Scenes::Caverne_Vainqueurs}));
    EXPECT_TRUE(ScreenScenes::Registered().empty());
    for (Scenes id : ScreenScenes::Screens()) EXPECT_TRUE(engine().scenes().has(ScenesName(id)));
}

// Registered after the shell's start-up, still taken at load time; the
// placeholder stays for the ids nothing registered.
TEST_F(ScreenScenesTest, RegisteredBuilderReplacesThePlaceholderOnlyForItsId) {
    ASSERT_TRUE(ScreenScenes::Register(Scenes::Home, construireEcranMaison));
    EXPECT_EQ(ScreenScenes::Registered(), std::vector<Scenes>{Scenes::Home});
    montrer(Scenes::Home);
    ASSERT_NE(HomeView::Instance, nullptr);
    EXPECT_EQ(GameController::_vueActuelle(), HomeView::Instance);
    EXPECT_TRUE(HomeView::Instance->ViewStarted());
    EXPECT_EQ(HomeView::Instance->gameObject().name(), "EcranDeLaFonctionnalite");
    EXPECT_NE(engine().find("EcranDeLaFonctionnalite/Contenu"), nullptr);
    EXPECT_EQ(engine().find("zanfora_view"), nullptr);  // no placeholder

    montrer(Scenes::Cadeau);
    EXPECT_EQ(HomeView::Instance, nullptr);
    ASSERT_NE(CadeauView::Instance, nullptr);
    EXPECT_NE(engine().find("Caverne_Cadeau/Titre/TitreCadeau"), nullptr);  // the shell's own scene of that id
    EXPECT_EQ(GameController::_vueActuelle(), CadeauView::Instance);
}

TEST_F(ScreenScenesTest, IdsWithoutAScreenAreRefused) {
    // The two casts try raw numbers, one of them negative, so the id has to be checked before it
    // is used for a lookup.
    for (Scenes id : {Scenes::None, Scenes::Loading, Scenes::Vip, static_cast<Scenes>(11), static_cast<Scenes>(-7)}) {
        SCOPED_TRACE(static_cast<int>(id));
        EXPECT_FALSE(ScreenScenes::Register(id, construireEcranMaison));
        EXPECT_FALSE(ScreenScenes::Has(id));
    }
    // Home does have a screen, so it is the empty builder alone that is refused here.
    EXPECT_FALSE(ScreenScenes::Register(Scenes::Home, {}));
    EXPECT_TRUE(ScreenScenes::Registered().empty());
    EXPECT_TRUE(log().contains("refused scene"));
}

}  // namespace

namespace {

// What a walk over every screen does: build each one in place, without a
// screen change, the registered ones from their feature.
TEST_F(ScreenScenesTest, EveryScreenBuildsInPlace) {
    ASSERT_TRUE(ScreenScenes::Register(Scenes::Home, construireEcranMaison));
    for (Scenes id : ScreenScenes::Screens()) {
        SCOPED_TRACE(static_cast<int>(id));
        EXPECT_TRUE(ShellTemplates::BuildScreen(id));
        // Home was registered above and stands under the feature's root name; the other ids come
        // from the shell, under their scene name.
        const std::string racine = id == Scenes::Home ? "EcranDeLaFonctionnalite" : std::string(ScenesName(id));
        GameObject* o = engine().find(racine);
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->getComponent<Views::AbsView>(), nullptr);
    }
    EXPECT_FALSE(ShellTemplates::BuildScreen(Scenes::Vip));
    EXPECT_FALSE(ShellTemplates::BuildScreen(Scenes::Loading));
}

}  // namespace
