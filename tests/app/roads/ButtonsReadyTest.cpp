// Every skinned button the game builds, in every screen, pop-up and template
// of the booted game, has its parts and is ready once it has woken: a button
// that is not ignores every click, so a player is stuck behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppBootFixture.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "app/ScreenScenes.h"
#include "app/ShellTemplates.h"
#include "boot/Vues.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoutonBase.h"
#include "ui/UiKitScene.h"

namespace {

using platform::GameObject;

class ButtonsReadyTest : public AppBootFixture {
protected:
    ButtonsReadyTest() : AppBootFixture("zf-buttons-ready") {
        std::string error;
        EXPECT_TRUE(boot("", &error)) << error;
        frames(2);
    }

    // Every button of the engine's objects, shown or not: its parts are all
    // given, and one that has woken is ready. Answers the faulty ones' paths.
    std::vector<std::string> boutonsEnPanne() {
        std::vector<std::string> panne;
        for (std::size_t i = 0; i < engine().rootCount(); ++i) {
            GameObject* r = engine().root(i);
            if (!r) continue;
            for (BoutonBase* b : r->getComponentsInChildren<BoutonBase>(true)) {
                const bool pieces = b->image && b->icon && b->text && b->click_zone;
                if (!pieces || (b->started() && !b->IsAwake())) panne.push_back(b->gameObject().path());
                ++vus_;
            }
        }
        return panne;
    }
    void detruireRacinesDepuis(std::size_t n) {
        std::vector<GameObject*> nouvelles;
        for (std::size_t i = n; i < engine().rootCount(); ++i)
            if (GameObject* r = engine().root(i)) nouvelles.push_back(r);
        for (GameObject* r : nouvelles) engine().destroy(r);
        frames(1);
    }

    std::size_t vus_ = 0;
};

TEST_F(ButtonsReadyTest, TheBootObjectsButtonsAreReady) {
    EXPECT_EQ(boutonsEnPanne(), std::vector<std::string>{});
    EXPECT_GT(vus_, 0u);
}

TEST_F(ButtonsReadyTest, EveryScreensButtonsAreReadyOnceAwake) {
    for (Scenes id : ScreenScenes::Screens()) {
        SCOPED_TRACE(static_cast<int>(id));
        const std::size_t avant = engine().rootCount();
        ASSERT_TRUE(ShellTemplates::BuildScreen(id));
        frames(2);
        EXPECT_EQ(boutonsEnPanne(), std::vector<std::string>{});
        detruireRacinesDepuis(avant);
    }
    EXPECT_GT(vus_, 0u);
}

TEST_F(ButtonsReadyTest, EveryPopUpsButtonsAreReadyOnceShown) {
    for (KindOfPopup k : PopUpTemplates::Kinds()) {
        SCOPED_TRACE(PopUpTemplates::Name(k));
        auto r = PopUpTemplates::NewRequest(k);
        ASSERT_NE(r, nullptr);
        r->forceAffichage = true;
        PopUpsManager::InstancierPopUp(r);
        frames(2);
        EXPECT_EQ(boutonsEnPanne(), std::vector<std::string>{});
    }
}

TEST_F(ButtonsReadyTest, EveryTemplatesButtonsAreReadyOnceAwake) {
    GameObject* toile = engine().createObject("Toile");
    toile->addComponent<platform::ui::Canvas>();
    for (const std::string& nom : engine().templates().names()) {
        SCOPED_TRACE(nom);
        GameObject* o = engine().templates().instantiate(nom, toile);
        ASSERT_NE(o, nullptr);
        frames(2);
        EXPECT_EQ(boutonsEnPanne(), std::vector<std::string>{});
        engine().destroy(o);
        frames(1);
    }
}

TEST_F(ButtonsReadyTest, TheInterfaceKitsButtonsAreReady) {
    UiKitScene::build(engine());
    frames(2);
    EXPECT_EQ(boutonsEnPanne(), std::vector<std::string>{});
}

}  // namespace
