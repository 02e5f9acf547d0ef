// The glass panel's moves gauge and texts, and the jelly gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/FondVitre.h"
#include "match3/view/JaugeJellies.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/UITexts.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "support/LevelScreenFixture.h"

using platform::GameObject;

namespace {

class Match3GlassPanelTest : public testing_support::LevelScreenFixture<testing_support::EngineFixture> {
protected:
    Match3GlassPanelTest() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    }
    ~Match3GlassPanelTest() override {
    }
    void Construire(const std::vector<std::string>& plan = Match3BoardScene::Rows()) {
        ASSERT_TRUE(Match3BoardScene::Build(engine(), 3, plan));
        frames(2);
        GameObject* o = engine().find("Canvas/Match3_portrait/Always Show/Fond Mauve/FondVitre");
        ASSERT_NE(o, nullptr);
        vitre = o->getComponent<FondVitre>();
        ASSERT_NE(vitre, nullptr);
        jauge = engine().find("Canvas/Match3_portrait/Always Show/Fond Mauve/Jauge Jelly Sans reflets")
                    ->getComponent<JaugeJellies>();
        ASSERT_NE(jauge, nullptr);
    }
    // The panel as the moves message leaves it.
    void EnJeu() {
        FondVitre::NoLevels = false;
        FondVitre::ForceUpdate = true;
        MessageDansVitre::DontShowTexte = false;
        frames(1);
    }
    float remplissage() { return vitre->ImageActuelle->fillAmount(); }

    FondVitre* vitre = nullptr;
    JaugeJellies* jauge = nullptr;
};


// Share of a 64-cell board; a board with no colourable cell gives the
// floors, never a division by zero.
TEST(JaugeJelliesShares, PinkAndGreenFillsAndAnEmptyBoard) {
    JaugeJellies::TotalCases = 64;
    EXPECT_NEAR(JaugeJellies::CalculPrctRose(0), 3.0f / 64 * 0.634f, 1e-6);
    EXPECT_NEAR(JaugeJellies::CalculPrctRose(2), 3.5f / 64 * 0.634f, 1e-6);
    EXPECT_NEAR(JaugeJellies::CalculPrctRose(4), 4.0f / 64 * 0.634f, 1e-6);
    EXPECT_NEAR(JaugeJellies::CalculPrctRose(64), 0.634f, 1e-6);
    EXPECT_NEAR(JaugeJellies::CalculPrctGreen(0), 0.363f, 1e-6);
    EXPECT_NEAR(JaugeJellies::CalculPrctGreen(64), 0.997f, 1e-6);
    for (float total : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        JaugeJellies::TotalCases = total;
        EXPECT_EQ(JaugeJellies::CalculPrctRose(3), 0.0f);
        EXPECT_EQ(JaugeJellies::CalculPrctGreen(3), 0.363f);
    }
    JaugeJellies::ResetFlags();
}

TEST(MessageDansVitreCells, TheCountNeverReadsNegative) {
    struct Cas {
        float total, pink;
        const char* texte;
    };
    for (const Cas c : {Cas{64, 10, "54"}, Cas{10, 12, "0"}, Cas{std::nanf(""), 0, "0"}, Cas{0, 0, "0"}}) {
        JaugeJellies::TotalCases = c.total;
        JaugeJellies::valuePink = c.pink;
        EXPECT_EQ(MessageDansVitre::TexteTauxJelly(), c.texte) << c.total << " " << c.pink;
    }
    JaugeJellies::ResetFlags();
}

// Idle until the moves message reaches it (texts hidden), then the gauge
// follows the moves: 5 to 4 tweens to 0.8, 1 to 0 empties at once; a won
// level turns it into the mushroom, lowered 5 units, and back.
TEST_F(Match3GlassPanelTest, TheGaugeFollowsTheMovesThroughItsThreeLooks) {
    Construire();
    ModelPartieMatch3::SetMove(5);
    EXPECT_TRUE(FondVitre::NoLevels);
    EXPECT_TRUE(MessageDansVitre::DontShowTexte);
    EnJeu();
    engine().runFor(1.5);
    MessageDansVitre::UpdateMesTextes();
    EXPECT_NEAR(remplissage(), 1, 1e-3);
    EXPECT_NE(MessageDansVitre::CoupsRestants->color().a, 0);
    EXPECT_EQ(MessageDansVitre::CoupsRestants->text(), "5");
    ModelPartieMatch3::SetMove(4);
    vitre->UpdateMyVitrePlease(false);
    engine().runFor(0.3);
    EXPECT_NEAR(remplissage(), 0.8f, 1e-3);
    ModelPartieMatch3::SetMove(0);
    vitre->UpdateMyVitrePlease(false);
    EXPECT_EQ(remplissage(), 0);

    const float x = vitre->MyRect->anchoredPosition().x, y = vitre->MyRect->anchoredPosition().y;
    ControllerM3::_isWin = true;
    vitre->UpdateMyVitrePlease(false);
    EXPECT_TRUE(FondVitre::IsChampi);
    frames(1);
    EXPECT_NEAR(vitre->MyRect->anchoredPosition().y, y - 5, 1e-3);
    EXPECT_EQ(remplissage(), 1);
    // Smaller and to the left: the moves number right of it stays clear.
    engine().runFor(0.5);
    EXPECT_LT(vitre->MyRect->anchoredPosition().x, x - 10);
    EXPECT_LT(vitre->MyRect->localScale().x, 0.8f);
    ControllerM3::_isWin = false;
    vitre->UpdateMyVitrePlease(false);
    frames(1);
    EXPECT_FALSE(FondVitre::IsChampi);
    EXPECT_NEAR(vitre->MyRect->anchoredPosition().x, x, 1e-3);
    EXPECT_NEAR(vitre->MyRect->anchoredPosition().y, y, 1e-3);

    // Between levels: idle again, the texts hidden.
    FondVitre::NoLevels = true;
    frames(1);
    EXPECT_TRUE(MessageDansVitre::DontShowTexte);
    engine().runFor(0.4);
    EXPECT_NEAR(remplissage(), 0, 1e-3);
}

// The gauge the player sees is full from five moves up and loses a fifth a
// move below, empty at none (or a count read below zero).
TEST_F(Match3GlassPanelTest, FondVitreFillFollowsTheMovesUpToFive) {
    Construire();
    ModelPartieMatch3::SetMove(9);
    EnJeu();
    engine().runFor(1.5);
    const std::pair<int, float> cas[] = {{9, 1}, {5, 1}, {4, 0.8f}, {1, 0.2f}, {0, 0}, {-3, 0}};
    for (auto [m, f] : cas) {
        ModelPartieMatch3::SetMove(m);
        vitre->UpdateMyVitrePlease(false);
        engine().runFor(1.0);
        EXPECT_NEAR(remplissage(), f, 1e-3) << m;
    }
}

// At zero moves the counter blinks white and red every 0.15 s until moves come back.
TEST_F(Match3GlassPanelTest, TheCounterBlinksAtZeroMoves) {
    Construire();
    EnJeu();
    ModelPartieMatch3::SetMove(0);
    MessageDansVitre::GestionIconeetcoups();
    auto* t = MessageDansVitre::CoupsRestants.get();
    EXPECT_EQ(t->text(), "0");
    engine().runFor(0.16);
    EXPECT_EQ(t->text(), MessageDansVitre::ZeroRouge);
    EXPECT_EQ(t->color().g, 0);
    engine().runFor(0.17);
    EXPECT_EQ(t->text(), "0");
    MessageDansVitre::GestionIconeetcoups();  // a refresh meanwhile starts no second blinking
    ModelPartieMatch3::SetMove(5);
    engine().runFor(0.4);
    EXPECT_EQ(t->color().g, 1);
    MessageDansVitre::GestionIconeetcoups();
    EXPECT_EQ(t->text(), "5");
    engine().runFor(0.4);
    EXPECT_EQ(t->text(), "5");
}

// A fixed step with both requests hides; the show waits for the next one.
TEST_F(Match3GlassPanelTest, HideThenShowTakeOneFixedStepEach) {
    Construire();
    EnJeu();
    engine().runFor(0.1);
    auto echelle = [] { return MessageDansVitre::CoupsRestants->gameObject().transformOrNull()->localScale().x; };
    MessageDansVitre::HideMsg = MessageDansVitre::ShowMsg = true;
    engine().step(0.021);
    EXPECT_EQ(echelle(), 0);
    EXPECT_TRUE(MessageDansVitre::ShowMsg);
    engine().step(0.021);
    EXPECT_EQ(echelle(), 1);
    EXPECT_FALSE(MessageDansVitre::ShowMsg);
}

// The jelly gauge stays frozen through the intro (only the reset empties
// it), then follows the board's pink cells; two changes end on the second.
TEST_F(Match3GlassPanelTest, TheJellyGaugeWaitsForTheIntroThenFollowsThePinkCells) {
    Construire();
    auto* rose = jauge->CadrePinkIm.get();
    ASSERT_NE(rose, nullptr);
    rose->setFillAmount(0.5f);
    engine().runFor(0.5);
    EXPECT_EQ(rose->fillAmount(), 0.5f);
    JaugeJellies::HasToReinit = true;
    engine().runFor(0.1);
    EXPECT_EQ(rose->fillAmount(), 0);
    JaugeJellies::CantUpdateJauge = false;
    engine().runFor(0.5);
    const float un = JaugeJellies::CalculPrctRose(JaugeJellies::valuePink);
    EXPECT_NEAR(rose->fillAmount(), un, 1e-3);
    EXPECT_GT(JaugeJellies::TotalCases, 0);
    // Below 0.1 the pink mask sits 4 units down.
    const float y0 = jauge->StockPositionInitiale.y;
    EXPECT_NEAR(jauge->CadrePink->getComponent<platform::ui::RectTransform>()->anchoredPosition().y, y0 - 4, 0.05);
}

}  // namespace

namespace {

// The harvest gauge: the mushrooms' share of the objective; an objective of
// 0 mushrooms shows an empty gauge.
TEST_F(Match3GlassPanelTest, TheHarvestGaugeGuardsAnObjectiveOfZero) {
    Construire();
    ASSERT_TRUE(ControllerM3::MyElements);
    auto& hud = *ControllerM3::MyElements;
    ASSERT_TRUE(hud.JaugeTireLire);
    struct Cas {
        int q, c;
        float f;
    };
    for (const Cas k : {Cas{5, 20, 0.25f}, Cas{30, 20, 1}, Cas{5, 0, 0}, Cas{0, 0, 0}, Cas{-2, 10, 0}}) {
        ModelChampisM3::quantite = k.q;
        ModelObjectifM3::champi = k.c;
        hud.UpdateJaugeTirelire();
        EXPECT_FLOAT_EQ(hud.JaugeTireLire->fillAmount(), k.f) << k.q << "/" << k.c;
    }
    ModelChampisM3::ResetToDefaults();
    ModelObjectifM3::ResetToDefaults();
}

// From the level's start the cells-left count is the board's own, while the
// jelly gauge, frozen through the intro, still reads no pink cell: a board
// partly pink never shows every cell still to colour.
TEST_F(Match3GlassPanelTest, TheCellsLeftCountIsTheBoardsBeforeTheGaugeMoves) {
    // The fixture board with its first row pink.
    std::vector<std::string> plan = Match3BoardScene::Rows();
    for (std::size_t k = 0; k < plan[0].size(); k += 4) plan[0][k] = '2';
    Construire(plan);
    EnJeu();
    MessageDansVitre::UpdateMesTextes();
    frames(1);
    ASSERT_TRUE(JellyGestion::IsInitialized);
    const int plateau = JellyGestion::CombienDeCasesRestantesAColorier();
    ASSERT_GT(plateau, 0);
    ASSERT_LT(plateau, JaugeJellies::TotalCases - JaugeJellies::valuePink) << "the fixture board starts partly pink";
    EXPECT_EQ(MessageDansVitre::TexteTauxJelly(), std::to_string(plateau));
}

}  // namespace
