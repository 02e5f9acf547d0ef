// The level controller on a headless board: the level start through its
// intro cases, the moves, the move's end with its share and compliment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "match3/runtime/LevelFixture.h"
#include "app/DataPopUp_Aide2.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/runtime/CasesRestantes.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "support/DialogTaps.h"
#include "support/ShellOnScreen.h"

namespace m3level {
namespace {

class ControllerM3Test : public LevelFixture {
protected:
    ControllerM3Test() {
        testing_support::openShellScreens(engine());
        // The level is on screen: the loader has gone, as when the game opens it.
        ScreenLoader::HideLoader(false);
        ActionsServeurM3::ResetToDefaults();
        ShellServices::Get().ShowNoMoreLife = [this](bool) { ++buyLife; };
    }
    ~ControllerM3Test() override {
        ModelChampisM3::ResetToDefaults();
        ShellServices::Reset();
        ControllerM3::ResetForTesting();
        testing_support::closeShellScreens();
    }

    // A level in progress as the display reply leaves it, then the screen's start.
    // The harvest is on, as the server's levels start it: no reactivation question.
    void Start(int tuto, int niveau, int moves = 20, bool autorise = true, bool recolte = true) {
        Load(kThreeInARow, moves);
        ModelPartieMatch3::partie_dispo = true;
        ModelPartieMatch3::partie_etat = "en_cours";
        ModelPartieMatch3::autorise = autorise;
        ModelPartieMatch3::tuto = tuto;
        ModelPartieMatch3::niveau = niveau;
        level->PrepareForController();
        ModelChampisM3::actif = recolte;
        ControllerM3::Init();
        ControllerM3::start();
        t0 = SetTimeout::Current();
    }
    double Since() const { return SetTimeout::Current() - t0; }
    bool Has(const char* name) { return engine().find(std::string("Canvas/") + name) != nullptr; }
    // Game seconds from the start until play opens (the moves message landed).
    double UntilPlayOpens(double most = 10) {
        while (Since() < most) {
            level->Step();
            if (!ControllerM3::AnimLancementEnCours && !ControllerM3::InPause) return Since();
        }
        return -1;
    }

    double t0 = 0;
    int buyLife = 0;
};

struct IntroCase {
    int tuto;
    int niveau;
    double opens;  // seconds to play, from the intro's timers
    bool remainingCells;
    bool logsUnknown;
};

TEST_F(ControllerM3Test, TheIntroWithoutHelpPlaysItsMessagesThenOpensPlay) {
    const IntroCase cases[] = {
        {0, 7, 0.95 + 1.97, false, false},
        {3, 7, 0.95 + 1.97, false, false},
        {0, 3, 0.95 + CasesRestantes::Duree + 1.97, true, false},
        // An unknown help value is played as none (and said), not a board hidden for ever.
        {7, 7, 0.95 + 1.97, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tuto " + std::to_string(c.tuto) + " level " + std::to_string(c.niveau));
        level.reset();
        ControllerM3::ResetForTesting();
        level = std::make_unique<HeadlessLevel>(engine(), seed);
        Start(c.tuto, c.niveau);
        EXPECT_TRUE(ControllerM3::PlateauDesactived);
        EXPECT_TRUE(ControllerM3::_isActive);
        EXPECT_EQ(log().contains("unknown tuto 7"), c.logsUnknown);
        level->RunFor(0.9);
        EXPECT_FALSE(Has("FXNbCoups") || Has("FXNbCases"));
        level->RunFor(0.1);
        EXPECT_EQ(Has("FXNbCases"), c.remainingCells);
        EXPECT_EQ(Has("FXNbCoups"), !c.remainingCells);
        EXPECT_NEAR(UntilPlayOpens(), c.opens, 0.05);
        EXPECT_TRUE(ControllerM3::BeginningOver());
        EXPECT_FALSE(ControllerM3::PlateauDesactived);
        EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    }
}

TEST_F(ControllerM3Test, TheSecondHelpOpensAfterItsDelayAndItsCloseStartsTheIntro) {
    Start(2, 7, 0);
    int outOfMoves = 0;
    ControllerM3::OutOfMoveHook = platform::Callback::lambda([&] { ++outOfMoves; });
    level->RunFor(0.3);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    level->RunFor(0.1);
    auto aide = std::dynamic_pointer_cast<DataPopUp_Aide2>(PopUpsManager::ActualPopUp_Data);
    ASSERT_NE(aide, nullptr);
    EXPECT_EQ(aide->titre, ModelTexte::GetTexte(1951).value_or(""));
    EXPECT_EQ(aide->texte, ModelTexte::GetTexte(1952).value_or(""));
    level->RunFor(1.0);  // past the close guard
    ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
    ASSERT_TRUE(testing_support::tapPopUpClose([this] { level->Step(); }));
    // Closed with no move left: the intro messages follow and the out-of-moves flow starts.
    EXPECT_EQ(outOfMoves, 0);
    ASSERT_TRUE(engine().runUntil([&] { return Has("FXNbCoups"); }, 1.5));
    EXPECT_TRUE(ControllerM3::PlateauDesactived);
    EXPECT_FALSE(ControllerM3::DontDoForInit);
    ASSERT_TRUE(engine().runUntil([&] { return outOfMoves > 0; }, 1));
}

// A level started with the harvest stopped asks at once whether to start it
// again; with a help pop-up the help comes first and the question is not asked.
TEST_F(ControllerM3Test, AStoppedHarvestIsOfferedAgainAtTheStart) {
    for (int tuto : {0, 1}) {
        SCOPED_TRACE("tuto " + std::to_string(tuto));
        PopUpsManager::CloseAllPopUp();
        level.reset();
        ControllerM3::ResetForTesting();
        level = std::make_unique<HeadlessLevel>(engine(), seed);
        Start(tuto, 7, 20, true, false);
        level->RunFor(0.5);
        ASSERT_NE(PopUpsManager::ActualPopUp_Data, nullptr);
        EXPECT_EQ(PopUpsManager::ActualPopUp_Data->ID,
                  tuto == 0 ? KindOfPopup::Activer_Objectif_From_Play : KindOfPopup::Aide1);
    }
}

TEST_F(ControllerM3Test, WithoutTheRightToPlayTheStartOffersALifeAndBuildsNoBoard) {
    Start(0, 7, 20, false);
    // The controller installs the shell's life offer when its screen starts: the buy-a-life prompt.
    level->RunFor(0.5);
    auto* shown = PopUpsManager::ActifPopUpPortrait.get();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->datapopup, nullptr);
    EXPECT_EQ(shown->datapopup->ID, KindOfPopup::PopUpAchatVie);
    EXPECT_FALSE(ControllerM3::PlateauDesactived);
    level->RunFor(3);
    EXPECT_FALSE(Has("FXNbCoups"));
}

TEST_F(ControllerM3Test, AMoveIsRefusedWhilePausedAndSpentOtherwise) {
    Start(0, 7, 5);
    UntilPlayOpens();
    ControllerM3::InPause = true;
    EXPECT_FALSE(ControllerM3::Move());
    EXPECT_EQ(ModelPartieMatch3::Move(), 5);
    ControllerM3::InPause = false;
    EXPECT_TRUE(ControllerM3::Move());
    EXPECT_EQ(ModelPartieMatch3::Move(), 4);
    EXPECT_TRUE(ControllerM3::InPause);
}

TEST_F(ControllerM3Test, TheMovesEndPostsTheBiggestComboShareAndResumesPlay) {
    Start(0, 7);
    UntilPlayOpens();
    level->Swap(1, 2, 2, 2);
    ControllerM3::FeedCombo7 = true;
    ControllerM3::FeedCombo9 = true;
    // The share is offered first; the player declines it.
    auto offre = [] { return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data); };
    ASSERT_TRUE(engine().runUntil([&] { return offre() && offre()->boutons && offre()->boutons->size() == 2u; }, 10));
    auto non = std::move(offre()->boutons->at(1).action);
    non();
    ASSERT_TRUE(engine().runUntil([] { return !ControllerM3::InPause; }, 10));
    EXPECT_TRUE(log().contains("share 8 asked"));
    EXPECT_FALSE(log().contains("share 6 asked"));
    EXPECT_EQ(ControllerM3::FeedToDo, TypeFeed::AUCUN);
    EXPECT_FALSE(ControllerM3::FeedCombo7 || ControllerM3::FeedCombo9);
    // The board after the move is the plan to save.
    EXPECT_TRUE(ModelPartieMatch3::PlanServeur().has_value());
}

TEST_F(ControllerM3Test, ComplimentsFollowTheStrictThresholdsAndNeedAllThree) {
    const std::vector<int> p{10, 20, 30};
    EXPECT_EQ(ControllerM3::ComplimentPour(31, p), 3);
    EXPECT_EQ(ControllerM3::ComplimentPour(30, p), 2);
    EXPECT_EQ(ControllerM3::ComplimentPour(11, p), 1);
    EXPECT_EQ(ControllerM3::ComplimentPour(10, p), 0);
    EXPECT_EQ(ControllerM3::ComplimentPour(99, {}), 0);
    EXPECT_EQ(ControllerM3::ComplimentPour(99, {1, 2}), 0);

    std::vector<int> shown;
    ControllerM3::LanceComplimentHook = platform::Delegate<int>::lambda([&](int n) { shown.push_back(n); });
    ModelPartieMatch3::palierCompliments = p;
    ControllerM3::PointCombo = 31;
    ControllerM3::PopMessageCompliment();
    ControllerM3::_isWin = true;
    ControllerM3::PointCombo = 31;
    ControllerM3::PopMessageCompliment();  // a won board: none, the count still reset
    EXPECT_EQ(shown, std::vector<int>{3});
    EXPECT_EQ(ControllerM3::PointCombo, 0);
    ModelPartieMatch3::palierCompliments = {};
}

TEST_F(ControllerM3Test, TheLevelTransitionPlaysOnlyAfterAChangeOfLevel) {
    Start(0, 7);
    sounds.clear();
    ControllerM3::InstanciationNewLevelFX();  // a first entry
    EXPECT_TRUE(sounds.empty());
    ControllerM3::InstanciNewLevelOrNot = true;
    ModelPartieMatch3::niveau = 99;  // past the music table: no track, no fault
    ControllerM3::InstanciationNewLevelFX();
    EXPECT_EQ(sounds, std::vector<int>{26});
    EXPECT_FALSE(ControllerM3::InstanciNewLevelOrNot);
    EXPECT_TRUE(log().contains("no music for level"));
}

// A won board spends its moves as mushrooms; between its end and the next
// board (whose start clears the win) the idle check sees no moves left.
TEST_F(ControllerM3Test, ABoardThatEndedNeverStartsTheOutOfMovesFlow) {
    Start(0, 7);
    ASSERT_GE(UntilPlayOpens(), 0);
    ControllerM3::ReinitElementsBetweenLevels();
    ControllerM3::_isWin = false;  // as the next level's first step leaves it
    ModelPartieMatch3::SetMove(0);
    ControllerM3::OutOfMove();
    level->RunFor(3);
    EXPECT_FALSE(ControllerM3::PauseOutOfMove);
    // The next board in play is judged again.
    ControllerM3::_doPlay();
    ControllerM3::OutOfMove();
    EXPECT_TRUE(ControllerM3::PauseOutOfMove);
}

}  // namespace
}  // namespace m3level
