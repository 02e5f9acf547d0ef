// The level's prompts through the real exchange against the local game
// server: out of moves, buying moves with and without the gems, declining
// through the harvest warning, and the life prompt whose next life is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "GameServer.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "home/PopUpAchatVie.h"
#include "home/PopUpCollecteInactive.h"
#include "home/PopUpCoupsEpuises.h"
#include "home/PopUp_Tirelire.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "match3/view/FXGainTirelire.h"
#include "match3/view/GoToChampi.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "platform/Json.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Match3_Init.h"
#include "platform/Clock.h"
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

// A first level that one move does not win; the move (3,2) with (4,2) lines
// up three pieces along row 3.
constexpr const char* kNiveauSansChampis =
    R"([["221","221","131","241","231"],["231","241","221","231","241"],["241","231","241","221","221"],)"
    R"(["221","221","231","241","231"],["231","241","221","231","241"]])";

class LevelPromptsRoadTest : public RoadFixture {
protected:
    // plan: the first level's cells; objectif: the mushrooms its objective asks
    // for (0: none), worth $10 to the piggy bank.
    explicit LevelPromptsRoadTest(const char* plan = kNiveauSansChampis, int objectif = 0)
        : RoadFixture("device-prompts") {
        const auto base = scratch("prompts-road");
        std::filesystem::create_directories(base / "data");
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, base / "fixtures", std::filesystem::copy_options::recursive);
        std::ofstream(base / "fixtures" / "levels" / "level_1.json") << R"({"niveau":1,"round_max":1,"ligne":5,)"
            R"("colonne":5,"coup":10,"quant_couleur":4,"pourcif_champi":0,"plan":)" << plan << "}";
        if (objectif > 0) {
            const auto chemin = base / "fixtures" / "match3.json";
            std::ifstream in(chemin);
            platform::Json m = platform::Json::parse(in);
            in.close();
            m["service_m3"]["objectif"]["champi"] = objectif;
            m["service_m3"]["objectif"]["tirelire"] = 10;
            std::ofstream(chemin) << m.dump();
        }
        ServerOptions options;
        options.quiet = true;
        options.fixtures = base / "fixtures";
        options.dataDir = base / "data";
        startServer(options);
        connectClient();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        GameController::InitCanceled = false;
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
    }
    ~LevelPromptsRoadTest() override {
        level.reset();
        PopUpsManager::ResetForTesting();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        ShellServices::Reset();
    }
    void step() { frame(HeadlessLevel::Frame); }
    bool until(const std::function<bool()>& done, double seconds = 10) {
        return pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(seconds / HeadlessLevel::Frame));
    }
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
        ASSERT_TRUE(ModelPartieMatch3::partie_dispo);
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
        // The level is on screen: the loader goes, as it does when the game
        // opens the level, and taps reach the prompts.
        ScreenLoader::HideLoader(false);
        ASSERT_TRUE(until([] {
            return BoardState::bCanAct && ControllerM3::BeginningOver() && !ControllerM3::InPause &&
                   BoardState::Actualdelaibeforenextaction <= -0.05f;
        }));
    }
    template <class P>
    static P* affiche() {
        return testing_support::shownPopUp<P>();
    }
    // Taps a part of the pop-up P on screen once it takes clicks, as a player does.
    template <class P, class B>
    bool tape(platform::Ref<platform::GameObject> B::*part) {
        return testing_support::tapPopUpPart<P>(part, [this] { step(); });
    }
    // The last move played: the loss save, then the out-of-moves offer.
    void horsCoups() {
        ModelPartieMatch3::SetMove(1);
        level->Swap(3, 2, 4, 2);
        ASSERT_TRUE(until([] { return affiche<PopUpCoupsEpuises>() != nullptr; })) << joined(cas());
    }
    std::vector<std::string> cas() const {
        std::vector<std::string> out;
        for (const auto& r : server->requests())
            if (r.action == "MATCH3" && r.payload.is_object()) out.push_back(r.payload.value("cas", std::string()));
        return out;
    }
    static std::string joined(const std::vector<std::string>& v) {
        std::string s;
        for (const auto& l : v) s += l + " ";
        return s;
    }

    std::unique_ptr<HeadlessLevel> level;
};

// Buying with the gems: the purchase goes, the moves come back and the
// bonus pieces go to the board; the glass idles, refusing swaps, until the
// bought moves' message reaches it, then play resumes.
TEST_F(LevelPromptsRoadTest, OutOfMovesBuyWithEnoughGems) {
    StartUp();
    enterLevel();
    horsCoups();
    ASSERT_GE(ModelJoueur::NbGems, ModelPartieMatch3::achat_coup_prix) << "the server's balance pays";
    ASSERT_TRUE(tape<PopUpCoupsEpuises>(&PopUpCoupsEpuises::MyButton));
    ASSERT_TRUE(until([this] { return !cas().empty() && cas().back() == "achat_coups"; })) << joined(cas());
    ASSERT_TRUE(until([] { return !ControllerM3::PauseOutOfMove && ModelPartieMatch3::Move() > 0; }));
    EXPECT_FALSE(ControllerM3::BeginningOver()) << "the glass went idle";
    const int achetes = ModelPartieMatch3::Move();
    ASSERT_TRUE(level->PlayAnyMove());
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(ModelPartieMatch3::Move(), achetes) << "no swap before the moves' message lands";
    ASSERT_TRUE(until([] { return ControllerM3::BeginningOver(); }, 5));
    EXPECT_GT(ModelPartieMatch3::Move(), 0);
    EXPECT_FALSE(CaseMatch3::DoIHaveChangingForAchat()) << "the bonus pieces are on the board";
    EXPECT_TRUE(resets.empty());
}

// Too few gems: no purchase is sent, the not-enough-gems step runs and the
// offer comes back; closing it then goes through the harvest warning to the
// loss, and the purchase never runs.
TEST_F(LevelPromptsRoadTest, TooFewGemsThenCloseRunsTheContinuation) {
    StartUp();
    enterLevel();
    horsCoups();
    // The loss save's reply gave the server's balance: the player spends it elsewhere.
    ModelJoueur::NbGems = ModelPartieMatch3::achat_coup_prix - 1;
    ASSERT_TRUE(tape<PopUpCoupsEpuises>(&PopUpCoupsEpuises::MyButton));
    ASSERT_TRUE(until([] { return PopUpsManager::ActifPopUpPortrait && !PopUpsManager::ActifPopUpPortrait->isShow; }));
    ASSERT_TRUE(until([] { return affiche<PopUpCoupsEpuises>() != nullptr; })) << "the offer again " << joined(cas());
    ASSERT_TRUE(tape<PopUpCoupsEpuises>(&PopUpCoupsEpuises::boutonClose));
    ASSERT_TRUE(until([] { return affiche<PopUpCollecteInactive>() != nullptr; })) << "the harvest was on";
    ASSERT_TRUE(tape<PopUpCollecteInactive>(&PopUpCollecteInactive::BoutonNon));
    ASSERT_TRUE(until([] { return ControllerM3::LooseTransition; })) << joined(cas());
    for (int i = 0; i < 3 * 60; ++i) step();
    const auto c = cas();
    EXPECT_EQ(std::count(c.begin(), c.end(), "achat_coups"), 0) << joined(c);
    EXPECT_EQ(std::count(c.begin(), c.end(), "perdu"), 1) << joined(c);
    EXPECT_TRUE(ControllerM3::ReinitPiecesSpeciales);
}

// The life prompt opened with its next life already due ends at once, once
// its guard allows, with one more life.
TEST_F(LevelPromptsRoadTest, TheLifePromptsCountdownReachingZeroEndsIt) {
    StartUp();
    enterLevel();
    ModelViesM3::prochain = static_cast<int>(platform::Clock::nowSeconds());
    ShellServices::Get().ShowNoMoreLife(true);
    ASSERT_TRUE(until([] {
        return PopUpsManager::ActifPopUpPortrait &&
               PopUpsManager::ActifPopUpPortrait->gameObject().getComponent<PopUpAchatVie>();
    }));
    ASSERT_TRUE(until([] { return PopUpsManager::ActualPopUp_Data == nullptr; }, 3));
    EXPECT_TRUE(resets.empty());
}

// The objective's complement: the server answers whether it allowed it, and
// charges no gems for a level that names no price.
TEST_F(LevelPromptsRoadTest, TheObjectivesComplementIsAnsweredWithItsAuthorisation) {
    StartUp();
    enterLevel();
    const int gems = ModelJoueur::NbGems;
    std::vector<bool> reponses;
    ActionsServeurM3::AchatComplementM3(platform::Delegate<bool>::lambda([&](bool ok) { reponses.push_back(ok); }));
    ASSERT_TRUE(until([&] { return !reponses.empty(); }));
    EXPECT_EQ(reponses, std::vector<bool>{true});
    EXPECT_EQ(ModelJoueur::NbGems, gems);
    EXPECT_EQ(cas().back(), "achat_complement");
}

// The same first level with three mushrooms, two on row 3 and one under
// (3,2): the move (3,2) with (4,2) lines them up and harvests them.
constexpr const char* kNiveauAChampis =
    R"([["221","221","131","241","231"],["231","241","221","231","241"],["241","231","241","221","221"],)"
    R"(["211","211","231","241","231"],["231","241","211","231","241"]])";

// An objective of two mushrooms, which the three of one move pass.
class LevelPromptsPiggyRoadTest : public LevelPromptsRoadTest {
protected:
    LevelPromptsPiggyRoadTest() : LevelPromptsRoadTest(kNiveauAChampis, 2) {}
};

// The harvest passes the objective on the move before the last: the gauge
// marks it reached, the objective's gain is asked and its coin opens the
// piggy-bank pop-up while the board is away. (On the last move itself the
// gauge checks no objective; a won level's piggy bank flies into the HUD
// instead, as LevelBoardsRoadTest plays it.)
TEST_F(LevelPromptsPiggyRoadTest, TheHarvestPassingTheObjectiveOpensThePiggyBankPopUp) {
    StartUp();
    enterLevel();
    // The reward coin, with none of the level screen's art: headless it stays where it is made.
    engine().templates().registerTemplate("stfxTirelire", [](platform::GameObject& r) {
        platform::ui::RectTransform::of(r);
        r.addComponent<FXGainTirelire>();
    });
    std::vector<std::string> ordre;
    const platform::Callback horsCoupsReel = ControllerM3::OutOfMoveHook;
    ControllerM3::OutOfMoveHook = platform::Callback::lambda([&ordre, horsCoupsReel] {
        ordre.push_back("out of moves");
        horsCoupsReel();
    });
    // The board's show and hide on the headless board canvas, given the transform it scales.
    if (platform::GameObject* x2 = engine().find("Canvas x2")) {
        platform::ui::RectTransform::of(*x2);
        if (!ControllerM3::Plateaux) ControllerM3::Plateaux = x2->getComponent<ScaleAuStartNoRect>();
    }
    ASSERT_TRUE(ControllerM3::Plateaux);
    ControllerM3::Plateaux->_Show(0);
    for (int i = 0; i < 60; ++i) step();
    // A harvested mushroom's flight, which counts it, without its art.
    engine().templates().registerTemplate("stPieceChampiFX", [](platform::GameObject& r) { r.addComponent<GoToChampi>(); });
    ASSERT_FALSE(ControllerM3::EnvoiesLaCagnotte) << "no mushroom harvested yet";
    ModelPartieMatch3::SetMove(2);
    level->Swap(3, 2, 4, 2);
    ASSERT_TRUE(until([] { return affiche<PopUp_Tirelire>() != nullptr; }))
        << joined(cas()) << " resets " << resets.size() << " fx " << (ControllerM3::DernierFX ? 1 : 0) << " popup "
        << (PopUpsManager::ActualPopUp_Data ? static_cast<int>(PopUpsManager::ActualPopUp_Data->ID) : -1)
        << " en cours " << ControllerM3::GaintirelireEnCours << " champis " << ModelChampisM3::quantite << "/"
        << ModelObjectifM3::champi << " cagnotte " << ControllerM3::EnvoiesLaCagnotte;
    {
        const auto c = cas();
        ASSERT_FALSE(c.empty());
        EXPECT_EQ(c.back(), "gain_objectif") << joined(c);
        EXPECT_EQ(std::count(c.begin(), c.end(), "sauve"), 0) << "no loss save: " << joined(c);
    }
    EXPECT_TRUE(ordre.empty());
    EXPECT_EQ(ModelPartieMatch3::Move(), 1);
    platform::ui::Transform* plateau = ControllerM3::Plateaux ? ControllerM3::Plateaux->Echelle() : nullptr;
    ASSERT_NE(plateau, nullptr);
    EXPECT_LT(plateau->localScale().x, 0.01f) << "the board is away while the piggy bank shows";
    EXPECT_EQ(ModelPartieMatch3::Move(), 1) << "the last move is still to play";
    EXPECT_FALSE(ControllerM3::_isWin);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
