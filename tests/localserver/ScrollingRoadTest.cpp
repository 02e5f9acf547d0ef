// The lists a player scrolls, played by the scenarios of tools/scenarios on
// the game's boot against the local game server run as a child process: the
// open cave's grid by the wheel and by a drag, and a long mail read to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "home/PopUpLectureMessage.h"
#include "boot/Vues.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/road/GameRoadFixture.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

// Whether the object's rect lies whole inside the other's, on screen.
bool dedans(GameObject& o, GameObject& cadre) {
    const auto a = RectTransform::of(o).worldRect();
    const auto b = RectTransform::of(cadre).worldRect();
    return a.x >= b.x - 0.5f && a.xMax() <= b.xMax() + 0.5f && a.y >= b.y - 0.5f &&
           a.yMax() <= b.yMax() + 0.5f;
}

class ScrollingRoadTest : public localserver::testing::GameRoadFixture {
protected:
    ScrollingRoadTest() : GameRoadFixture("zf-scrolling-road") {}

    // Boots the game and plays the scenario file, noting at each screenshot.
    std::vector<std::string> jouer(const std::string& fichier, const std::function<void()>& noter) {
        if (auto error = boot(); !error.empty()) return {"boot: " + error};
        return playScenario(fichier, noter);
    }
};

// The open cave's grid: the wheel takes it to its last gift, a drag back to
// its first, another drag to its last again.
TEST_F(ScrollingRoadTest, TheOpenCaveScrollsToItsLastGiftByWheelAndByDrag) {
    editFixture("cave_open.json", [](platform::Json& cave) { cave["active"] = true; });
    ASSERT_TRUE(startChild());
    struct Vu {
        Scenes ecran = Scenes::None;
        bool premier = false, dernier = false;
    };
    std::vector<Vu> vus;
    EXPECT_EQ(jouer("caverne_defilee.json",
                    [&] {
                        Vu v;
                        v.ecran = GameController::_vueActuelleId;
                        GameObject* vue = engine->find("Caverne/portrait/Scroll View/Viewport");
                        GameObject* grille = engine->find("Caverne/portrait/Scroll View/Viewport/Content/container");
                        if (vue && grille) {
                            std::vector<GameObject*> tuiles;
                            for (std::size_t i = 0; i < grille->childCount(); ++i)
                                if (GameObject* t = grille->child(i); t && t->activeSelf()) tuiles.push_back(t);
                            const auto x = [](GameObject* t) { return RectTransform::of(*t).worldRect().x; };
                            std::sort(tuiles.begin(), tuiles.end(), [&](GameObject* a, GameObject* b) { return x(a) < x(b); });
                            if (!tuiles.empty()) {
                                v.premier = dedans(*tuiles.front(), *vue);
                                v.dernier = dedans(*tuiles.back(), *vue);
                            }
                        }
                        vus.push_back(v);
                    }),
              std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[0].ecran, Scenes::Cadeaux);
    EXPECT_TRUE(vus[0].premier);
    EXPECT_FALSE(vus[0].dernier) << "the last gift starts out of view";
    EXPECT_TRUE(vus[1].dernier) << "the wheel reaches the last gift";
    EXPECT_TRUE(vus[2].premier) << "a drag brings the first back";
    EXPECT_FALSE(vus[2].dernier);
    EXPECT_TRUE(vus[3].dernier) << "a drag reaches the last gift";
    EXPECT_EQ(vus[4].ecran, Scenes::Home);
}

// A long mail (the fixtures' unread one) opens at its top at full size and
// scrolls to its end by the wheel and by a drag.
TEST_F(ScrollingRoadTest, ALongMailIsReadToItsEnd) {
    editFixture("home.json", [](platform::Json& home) { home["mail"] = 1; });
    ASSERT_TRUE(startChild());
    struct Vu {
        KindOfPopup popup = KindOfPopup::Vide;
        bool debut = false, fin = false;  // the body's top and end in view
        float taille = 0;                 // the body's font size
    };
    std::vector<Vu> vus;
    EXPECT_EQ(jouer("courrier_long.json",
                    [&] {
                        Vu v;
                        if (PopUpsManager::ActualPopUp_Data) v.popup = PopUpsManager::ActualPopUp_Data->ID;
                        auto* p = dynamic_cast<PopUpLectureMessage*>(PopUpsManager::ActifPopUpPortrait.get());
                        if (p && p->RectMessage && p->Message && p->RectMessage->gameObject().parent()) {
                            const auto corps = p->RectMessage->worldRect();
                            const auto vue = RectTransform::of(*p->RectMessage->gameObject().parent()).worldRect();
                            v.debut = corps.yMax() <= vue.yMax() + 0.5f;
                            v.fin = corps.y >= vue.y - 0.5f;
                            v.taille = p->Message->fontSize();
                        }
                        vus.push_back(v);
                    }),
              std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[0].popup, KindOfPopup::LectureMessage);
    EXPECT_TRUE(vus[0].debut);
    EXPECT_FALSE(vus[0].fin) << "a long mail is taller than its view";
    EXPECT_FLOAT_EQ(vus[0].taille, 28) << "read at its size, not shrunk";
    EXPECT_TRUE(vus[1].fin) << "the wheel reaches its end";
    EXPECT_TRUE(vus[2].debut) << "a drag brings its top back";
    EXPECT_FALSE(vus[2].fin);
    EXPECT_TRUE(vus[3].fin) << "a drag reaches its end";
    EXPECT_EQ(vus[4].popup, KindOfPopup::Messagerie);
}

}  // namespace
