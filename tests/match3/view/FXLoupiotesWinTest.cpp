// The won level's chase lights and the level-won text on the level screen:
// where the lights stand round a 9 x 9 board, which third lights at each
// step and only while the level is won, one light's timing, and the text's
// orange and yellow blink after it lands in the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/FXCestGG.h"
#include "match3/view/FXLoupiotesWin.h"
#include "match3/view/LoupiouteAllumage.h"
#include "match3/view/Match3Scene.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;
using Lumiere = FXLoupiotesWin::Lumiere;

// The board frame whose size the fixture sets; the positions expected of the lights depend on it.
constexpr const char* kCadre = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre";

// Builds the level screen with a 9 x 9 board in a 900 x 900 frame. Tests then create the effects
// from their templates and advance by frames of 1/60 s, so 12 frames make 0.2 s.
class FXLoupiotesWinTest : public testing_support::EngineFixture {
protected:
    FXLoupiotesWinTest() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        Match3Scene::Build(engine());
        frames(1);
        // The board and frame sizes are fixed here, before a test creates the lights, because the
        // expected coordinates hold for these sizes.
        ModelPartieMatch3::lignes = ModelPartieMatch3::colonnes = 9;
        RectTransform::of(*engine().find(kCadre)).setSizeDelta({900, 900});
    }
    ~FXLoupiotesWinTest() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        platform::setAudio(nullptr);
    }
    // The frame after the instantiation lets the effect set itself up, so callers receive lights
    // that are already placed.
    FXLoupiotesWin* lumieres() {
        GameObject* o = engine().templates().instantiate("stMaLoupiote", engine().find("Canvas/Match3_portrait"));
        frames(1);
        return o->getComponent<FXLoupiotesWin>();
    }
    static platform::ui::Vec2 pos(const Lumiere& l) { return RectTransform::of(l->gameObject()).anchoredPosition(); }
    // Returns the slots of the lit lights in rising order. The side lists contain empty slots, so
    // a slot is tested before its light is asked.
    static std::vector<int> allumees(const std::vector<Lumiere>& v) {
        std::vector<int> k;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] && v[i]->EtatLoupiote()) k.push_back(static_cast<int>(i));
        return k;
    }

    platform::NullAudioBackend audio;
};

TEST_F(FXLoupiotesWinTest, TheLightsStandRoundANineByNineBoard) {
    FXLoupiotesWin* f = lumieres();
    ASSERT_TRUE(f);
    // The 900 x 900 frame plus 10 in width and 40 in height.
    EXPECT_EQ(RectTransform::of(f->gameObject()).sizeDelta(), (platform::ui::Vec2{910, 940}));
    ASSERT_EQ(f->MesLoupiotesGauche.size(), 20u);
    ASSERT_EQ(f->MesLoupiotesHaut.size(), 20u);
    // One side of the board: its first and last occupied slots and the positions expected there.
    struct Cote {
        const std::vector<Lumiere>* v;
        int premier, dernier;
        platform::ui::Vec2 debut, fin;
    };
    // Neighbouring lights are 45 apart. The left side goes from 400 down to -365 in 17 steps, 765
    // / 17 = 45, and the top from -400 to 410 in 18 steps, 810 / 18 = 45. Facing sides run in
    // opposite directions, so slot order matters as much as position.
    const Cote cotes[] = {
        {&f->MesLoupiotesGauche, 0, 17, {-452, 400}, {-452, -365}},
        {&f->MesLoupiotesDroite, 1, 18, {450, -400}, {450, 365}},
        {&f->MesLoupiotesHaut, 0, 18, {-400, 467}, {410, 467}},
        {&f->MesLoupiotesBas, 0, 18, {400, -455}, {-410, -455}},
    };
    for (const auto& c : cotes) {
        // The empty slots are checked too: on the left, slots 0 to 17 hold a light and 18 and 19
        // must not.
        for (int k = 0; k < static_cast<int>(c.v->size()); ++k)
            EXPECT_EQ(static_cast<bool>((*c.v)[static_cast<std::size_t>(k)]), k >= c.premier && k <= c.dernier) << k;
        EXPECT_EQ(pos((*c.v)[static_cast<std::size_t>(c.premier)]), c.debut);
        EXPECT_EQ(pos((*c.v)[static_cast<std::size_t>(c.dernier)]), c.fin);
    }
    EXPECT_EQ(pos(f->MaLoupioteHG), (platform::ui::Vec2{-437, 452}));
    EXPECT_EQ(pos(f->MaLoupioteHD), (platform::ui::Vec2{437, 452}));
    EXPECT_EQ(pos(f->MaLoupioteBG), (platform::ui::Vec2{-437, -441}));
    EXPECT_EQ(pos(f->MaLoupioteBD), (platform::ui::Vec2{437, -441}));
}

TEST_F(FXLoupiotesWinTest, AThirdLightsEveryStepAndTheCornersOnPhaseOneOnlyWhileWon) {
    FXLoupiotesWin* f = lumieres();
    ASSERT_TRUE(f);
    frames(12);  // not won: all dark, the phase kept
    EXPECT_TRUE(allumees(f->MesLoupiotesHaut).empty());
    EXPECT_EQ(f->Phase(), 0);
    ControllerM3::_isWin = true;
    // Phase 1 takes the slots whose index leaves 1 when divided by 3. Slot 19 would be next after
    // 16, but it is empty on both sides checked here.
    f->AffLight(1);
    frames(1);
    EXPECT_EQ(allumees(f->MesLoupiotesHaut), (std::vector<int>{1, 4, 7, 10, 13, 16}));
    EXPECT_EQ(allumees(f->MesLoupiotesDroite), (std::vector<int>{1, 4, 7, 10, 13, 16}));
    EXPECT_TRUE(f->MaLoupioteHG->EtatLoupiote() && f->MaLoupioteBD->EtatLoupiote());
    EXPECT_EQ(f->Phase(), 2);
    f->AffLight(2);
    frames(1);
    // Phase 2 lights its third; phase 0's stays dark (phase 1's is still lit).
    for (int k : allumees(f->MesLoupiotesBas)) EXPECT_NE(k % 3, 0) << k;
    // Six lights from phase 2 (2, 5, 8, 11, 14, 17) join the six from phase 1, which have not yet
    // had their 0.2 s.
    EXPECT_EQ(allumees(f->MesLoupiotesBas).size(), 12u);
    frames(14);  // 0.25 s: the first third has gone dark again, the corners too
    EXPECT_FALSE(f->MesLoupiotesHaut[1]->EtatLoupiote());
    EXPECT_FALSE(f->MaLoupioteHG->EtatLoupiote());
    ControllerM3::_isWin = false;
    // Half a second is longer than a light stays lit, so whatever was on when the win was
    // withdrawn has gone dark.
    frames(30);
    EXPECT_TRUE(allumees(f->MesLoupiotesGauche).empty());
    // The effect gone, its chase goes with it.
    engine().destroy(&f->gameObject());
    // Winning again gives a surviving chase a reason to light destroyed lights. There is no
    // expectation here; the frames must simply run through.
    ControllerM3::_isWin = true;
    frames(30);
}

TEST_F(FXLoupiotesWinTest, ALightStaysLitForTwoTenthsAndTwoRequestsMergeAtTheLater) {
    GameObject* o = engine().templates().instantiate("Loupiote", engine().find("Canvas/Match3_portrait"));
    frames(1);
    auto* l = o->getComponent<LoupiouteAllumage>();
    ASSERT_TRUE(l && l->Light);
    EXPECT_EQ(l->Light->color().a, 0);
    // Had the first request stood, the light would be lit at 0.2 s. It is still dark there and lit
    // just past 0.3 s, so the later time won.
    l->AllumeLight(0.1f);
    l->AllumeLight(0.3f);
    frames(12);  // 0.2 s
    EXPECT_FALSE(l->EtatLoupiote());
    frames(7);   // just past 0.3 s
    EXPECT_TRUE(l->EtatLoupiote());
    EXPECT_EQ(l->Light->color().a, 1);
    EXPECT_NEAR(o->transformOrNull()->localScale().x, 1.1f, 1e-5);
    // That makes 32 frames, about 0.53 s: lit at 0.3 s plus 0.2 s of light is over by then, and
    // the scale is back from 1.1 to 1.
    frames(13);
    EXPECT_FALSE(l->EtatLoupiote());
    EXPECT_NEAR(o->transformOrNull()->localScale().x, 1.0f, 1e-5);
}

TEST_F(FXLoupiotesWinTest, TheLevelWonTextShowsOrangeThenBlinksOnceInTheFrame) {
    GameObject* fx = engine().templates().instantiate("stFXCestgg", engine().find("Canvas/Match3_portrait"));
    frames(1);
    // The text is looked up now because it leaves this parent when it lands in the frame.
    GameObject* texte = fx->findChild("Texte");
    ASSERT_TRUE(texte);
    auto* c = texte->getComponent<FXCestGG>();
    auto* l = texte->getComponent<platform::ui::RichTextLabel>();
    EXPECT_EQ(ControllerM3::CestGGGoText.get(), texte);
    EXPECT_EQ(l->text(), c->TexteOrange);
    EXPECT_NE(c->TexteOrange.find("CestGGOrange"), std::string::npos);
    // Instantiated under the portrait root, the effect has moved itself to the "fx" layer within
    // its first frame.
    EXPECT_EQ(fx->parent(), engine().find("Canvas/Match3_portrait/fx"));
    frames(90);  // 1.5 s: flown and landed
    ASSERT_TRUE(c->Arrive());
    EXPECT_EQ(texte->parent(), engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre2/CestGGTarget/Cadrecestgg"));
    EXPECT_EQ(l->text(), c->TexteOrange);
    frames(12);  // 0.18 s after landing: yellow
    EXPECT_EQ(l->text(), c->texteJaune);
    frames(9);
    EXPECT_EQ(l->text(), c->TexteOrange);
    // After landing the text is no longer a child of the effect, so destroying the effect would
    // not take it along. Both go separately, and the last frames run with neither of them left.
    engine().destroy(texte);
    engine().destroy(fx);
    frames(30);
}

}  // namespace
