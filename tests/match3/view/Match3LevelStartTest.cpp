// The level start on the level screen: the level-start panel, the moves
// message that opens play when it lands, and the sliding menu's moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/FXNbCoups.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "support/LevelScreenFixture.h"

using platform::GameObject;

namespace {

class Match3LevelStartTest : public testing_support::EngineFixture {
protected:
    Match3LevelStartTest() : horloge(1'700'000'000) {
        platform::setAudio(&audio);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::max = 5;
        ModelViesM3::SetDispo(5);
    }
    ~Match3LevelStartTest() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelObjectifM3::ResetToDefaults();
        UITexts::ResetFlags();
        platform::setAudio(nullptr);
    }
    void Construire(int niveau) {
        ModelPartieMatch3::niveau = niveau;
        Match3Scene::Build(engine());
        frames(1);
        ControllerM3::start();
        ASSERT_TRUE(ControllerM3::MyElements);
        ASSERT_NE(MenuDefilantVertical::Current(), nullptr);
    }
    Match3ViewElements& hud() { return *ControllerM3::MyElements; }
    // A finger's tap at the object's place on screen, then one frame.
    void taper(GameObject* o) {
        ASSERT_TRUE(o && o->activeInHierarchy());
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
        frames(1);
    }
    void taperMenu() {
        ASSERT_TRUE(testing_support::tapLevelMenu());
        frames(1);
    }
    // Play tapped once it has grown in on the level-start panel.
    void taperPlay() {
        engine().runFor(2.4);
        taper(hud().ButtonPlay.get());
    }
    static float echelle(GameObject* o) { return o->transformOrNull()->localScale().x; }

    platform::ScopedClock horloge;
    platform::NullAudioBackend audio;
};

// No game in progress: the panel pops in with the level's title and name and
// its Play button; a level without a name shows its panel all the same.
TEST_F(Match3LevelStartTest, TheLevelStartPanelPopsInWithOrWithoutALevelName) {
    struct Cas {
        int niveau;
        bool nomme;
    };
    LocaleParser::SetLocale(
        LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en")) + "\n<|>texte\n173=Sunny Meadow\n"), "");
    ASSERT_EQ(ModelTexte::GetTexte(173), "Sunny Meadow");
    for (const Cas c : {Cas{3, true}, Cas{0, false}, Cas{40, false}, Cas{5, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.niveau));
        Construire(c.niveau);
        ASSERT_TRUE(hud().ButtonPlay && hud().TexteLevel);
        EXPECT_TRUE(hud().ButtonPlay->activeInHierarchy());
        EXPECT_EQ(hud().TexteLevel->text(), "Level " + std::to_string(c.niveau));
        EXPECT_EQ(hud().TexteLevelName->text(), Match3ViewElements::NomDuNiveau(c.niveau));
        EXPECT_EQ(hud().TexteLevelName->text().empty(), !c.nomme);
        EXPECT_FLOAT_EQ(echelle(hud().ButtonPlay.get()), 0);
        engine().runFor(1.95);
        EXPECT_GT(echelle(hud().ButtonPlay.get()), 0);
        engine().runFor(0.45);
        EXPECT_NEAR(echelle(hud().ButtonPlay.get()), 1.3f, 1e-3);
        EXPECT_NEAR(echelle(&hud().TexteLevel->gameObject()), 1, 1e-3);
        EXPECT_LE(Match3ViewElements::ValueScaleBouton, 0.8f);
        // The menu unfolded fast without its buttons; Play folds it.
        EXPECT_TRUE(MenuDefilantVertical::bDeplie);
        taper(hud().ButtonPlay.get());
        engine().runFor(0.5);
        EXPECT_FALSE(MenuDefilantVertical::bDeplie);
        EXPECT_FALSE(hud().ButtonPlay->activeSelf());
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        ControllerM3::ResetForTesting();
    }
}

// The moves message pops up with the level's moves, flies into the glass
// panel and opens play exactly when it lands; bought moves say "+ 5 ".
TEST_F(Match3LevelStartTest, TheMovesMessageOpensPlayWhenItLands) {
    Construire(7);
    engine().runFor(3);
    struct Cas {
        const char* texte;
        bool rachat;
    };
    for (const Cas c : {Cas{"", false}, Cas{"+ 5 ", true}}) {
        SCOPED_TRACE(c.rachat ? "bought" : "level start");
        ModelPartieMatch3::SetMove(12);
        ControllerM3::AnimLancementEnCours = true;
        FXNbCoups* fx = FXNbCoups::Creer(c.texte, c.rachat);
        ASSERT_NE(fx, nullptr);
        platform::Ref<GameObject> o = &fx->gameObject();
        const double t0 = SetTimeout::Current();
        frames(1);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->parent(), engine().find(FXNbCoups::CheminParent));
        EXPECT_EQ(fx->GagnezenXXcoups->text(), c.rachat ? "+ 5 " : "12 moves");
        EXPECT_EQ(fx->IconCoupsRestants->activeSelf(), c.rachat);
        EXPECT_TRUE(ControllerM3::InPause);
        double ouvert = -1;
        while (SetTimeout::Current() - t0 < 3) {
            frames(1);
            if (!ControllerM3::InPause && ouvert < 0) {
                ouvert = SetTimeout::Current() - t0;
                EXPECT_FALSE(o) << "play opens as the message lands and goes";
                EXPECT_FALSE(ControllerM3::AnimLancementEnCours);
            }
        }
        EXPECT_NEAR(ouvert, FXNbCoups::TempsFin, 0.05);
        EXPECT_TRUE(ControllerM3::BeginningOver());
    }
}

// The toggle ignores a second tap within the safety gap; fast moves asked
// within it wait their turn, so an unfold and a fold asked together both run
// in order and the unfold's step effect plays once.
TEST_F(Match3LevelStartTest, TheMenusMovesKeepTheirSafetyGapAndNeverCancelEachOther) {
    Construire(7);
    taperPlay();  // the panel goes: the menu folds
    engine().runFor(1);
    MenuDefilantVertical* menu = MenuDefilantVertical::Current();
    ASSERT_FALSE(MenuDefilantVertical::bDeplie);
    ASSERT_TRUE(testing_support::openPlayWithTheMovesMessage([this] { frames(1); }));
    taperMenu();
    EXPECT_TRUE(MenuDefilantVertical::bDeplie);
    EXPECT_TRUE(Match3ViewElements::bouton_home->gameObject().activeInHierarchy());
    taperMenu();  // too soon
    EXPECT_TRUE(MenuDefilantVertical::bDeplie);
    engine().runFor(0.4);
    taperMenu();
    EXPECT_FALSE(MenuDefilantVertical::bDeplie);
    EXPECT_FALSE(Match3ViewElements::bouton_home->gameObject().activeInHierarchy());

    // The step effect (hearts, code 2) plays once, when the unfold has ended.
    const auto effetsJoues = [&] {
        platform::GameObject* racine = engine().find("Canvas/Match3_portrait");
        int n = 0;
        for (std::size_t i = 0; i < racine->childCount(); ++i) n += racine->child(i)->name() == "stfxcoeur";
        return n;
    };
    menu->DeplieRapideVertical(2, false, false);
    menu->ReplieRapideVertical();
    EXPECT_FALSE(MenuDefilantVertical::bDeplie);
    EXPECT_EQ(menu->EnAttente(), 2u);
    engine().runFor(0.35);
    EXPECT_TRUE(MenuDefilantVertical::bDeplie);
    engine().runFor(0.35);
    EXPECT_FALSE(MenuDefilantVertical::bDeplie);
    EXPECT_EQ(menu->EnAttente(), 0u);
    engine().runFor(1);
    EXPECT_EQ(effetsJoues(), 1);
    // A fast fold of a folded menu leaves it folded.
    menu->ReplieRapideVertical();
    engine().runFor(0.5);
    EXPECT_FALSE(MenuDefilantVertical::bDeplie);
}

// The bare fast unfold asked within the safety gap waits for it, then slides
// the HUD up by the menu's distance with every menu button hidden and no step
// effect; the fast fold brings it back. The HUD also follows `Anime` by its
// changes.
TEST_F(Match3LevelStartTest, TheBareFastUnfoldHidesEveryButtonAndPlaysNoStep) {
    Construire(7);
    taperPlay();  // the panel goes and the HUD comes back down
    engine().runFor(2);
    ASSERT_FALSE(MenuDefilantVertical::bDeplie);
    MenuDefilantVertical* menu = MenuDefilantVertical::Current();
    auto& barre = platform::ui::RectTransform::of(menu->gameObject());
    const float y0 = barre.anchoredPosition().y;
    ASSERT_TRUE(testing_support::openPlayWithTheMovesMessage([this] { frames(1); }));
    taperMenu();
    engine().runFor(0.4);
    taperMenu();
    menu->DeplieRapideVertical_NoActions();
    EXPECT_FALSE(MenuDefilantVertical::bDeplie) << "it waits for the safety gap";
    EXPECT_EQ(menu->EnAttente(), 1u);
    engine().runFor(0.35);
    EXPECT_TRUE(MenuDefilantVertical::bDeplie);
    engine().runFor(1);
    EXPECT_NEAR(barre.anchoredPosition().y, y0 + menu->ScreenMovingSidePixelNumber, 0.5f);
    for (auto* b : {&menu->BouttonMenu, &menu->ButtonMenuReplie, &menu->ButtonHome, &menu->ButtonHelp, &menu->ButtonSound})
        EXPECT_FALSE((*b)->activeInHierarchy()) << (*b)->name();
    platform::GameObject* racine = engine().find("Canvas/Match3_portrait");
    for (std::size_t i = 0; i < racine->childCount(); ++i)
        EXPECT_EQ(racine->child(i)->name().rfind("stfx", 0), std::string::npos) << racine->child(i)->name();
    menu->ReplieRapideVertical();
    engine().runFor(1);
    EXPECT_FALSE(MenuDefilantVertical::bDeplie);
    EXPECT_NEAR(barre.anchoredPosition().y, y0, 0.5f);
    EXPECT_TRUE(menu->BouttonMenu->activeInHierarchy());

    const struct {
        float anime, ecart;
    } pas[] = {{30, 30}, {80, 80}, {-20, -20}, {0, 0}};
    for (const auto& p : pas) {
        menu->setAnime(p.anime);
        EXPECT_NEAR(barre.anchoredPosition().y, y0 + p.ecart, 0.01f) << p.anime;
    }
}

}  // namespace
