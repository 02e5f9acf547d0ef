/*
 * Checks the reset steps that features register in named slots and that GameController::Init runs.
 * Most tests bind small functions that write a line to a shared journal, call Init, then compare
 * the journal with the expected sequence. Because Init may run several times in one test, the
 * journal is cleared between runs so that each comparison covers a single one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ResetSteps.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "net/ControllerExternalData.h"
#include "platform/Trackable.h"
#include "NavigationFixture.h"

namespace {

using platform::Callback;
using Step = ResetSteps::Step;

// Global because the steps are static functions and have no fixture to write to.
std::vector<std::string> journal;

struct Etapes {
    static void Boutique() { journal.push_back("ComportementBoutique.ResetAll"); }
    static void Gems() { journal.push_back("PasAssezDeGems.ResetAll"); }
    static void Vue() { journal.push_back("BoutiqueView.Hide"); }
    static void M3() {
        // Runs after the pop-ups are closed and before the exchange is cleared.
        journal.push_back(PopUpsManager::ActualPopUp_Data ? "ActionsServeurM3.Clear (pop-up up)"
                                                          : "ActionsServeurM3.Clear");
    }
    static void Ranking() { journal.push_back("ComportementRanking.Stop"); }
    static void Vies() { journal.push_back("ComportementVies.Stop"); }
};

class ResetStepsTest : public NavigationFixture {
protected:
    ResetStepsTest() { journal.clear(); }
    ~ResetStepsTest() override { journal.clear(); }
    // Lowers the in-progress flag before calling Init, since the tests start it again without
    // waiting for the earlier run to finish.
    static void init() {
        GameController::_initEnCours = false;
        GameController::Init();
    }
};

// Registered in the reverse order, one twice: Init runs each once, in the slots' order.
TEST_F(ResetStepsTest, InitRunsEveryRegisteredStepOnceInSlotOrder) {
    ResetSteps::Register(Step::ComportementVies_Stop, Callback::bindStatic<&Etapes::Vies>());
    ResetSteps::Register(Step::ComportementRanking_Stop, Callback::bindStatic<&Etapes::Ranking>());
    ResetSteps::Register(Step::ActionsServeurM3_Clear, Callback::bindStatic<&Etapes::M3>());
    ResetSteps::Register(Step::BoutiqueView_Hide, Callback::bindStatic<&Etapes::Vue>());
    ResetSteps::Register(Step::ComportementBoutique_ResetAll, Callback::bindStatic<&Etapes::Boutique>());
    ResetSteps::Register(Step::PasAssezDeGems_ResetAll, Callback::bindStatic<&Etapes::Gems>());
    // The second registration takes the slot over instead of adding to it, so the expected list
    // holds this step once.
    ResetSteps::Register(Step::PasAssezDeGems_ResetAll, Callback::bindStatic<&Etapes::Gems>());
    init();
    const std::vector<std::string> attendu{"PasAssezDeGems.ResetAll",  "ComportementBoutique.ResetAll",
                                           "BoutiqueView.Hide",        "ActionsServeurM3.Clear",
                                           "ComportementRanking.Stop", "ComportementVies.Stop"};
    EXPECT_EQ(journal, attendu);
    journal.clear();
    init();  // a restart runs them again, once each
    EXPECT_EQ(journal, attendu);
}

TEST_F(ResetStepsTest, MissingStepsAreSkippedAndDeadTargetsDropped) {
    ResetSteps::Register(Step::ComportementVies_Stop, Callback::bindStatic<&Etapes::Vies>());
    {
        // The callback is tied to this object, which is destroyed at the closing brace. The slot
        // must then read as empty without any call to Unregister.
        platform::Trackable mort;
        ResetSteps::Register(Step::BoutiqueView_Hide, Callback::lambda(&mort, [] { journal.push_back("mort"); }));
        EXPECT_TRUE(ResetSteps::Has(Step::BoutiqueView_Hide));
    }
    EXPECT_FALSE(ResetSteps::Has(Step::BoutiqueView_Hide));
    init();
    EXPECT_EQ(journal, std::vector<std::string>{"ComportementVies.Stop"});
    // A step may be replaced or dropped.
    ResetSteps::Register(Step::ComportementVies_Stop, Callback::bindStatic<&Etapes::Ranking>());
    journal.clear();
    init();
    EXPECT_EQ(journal, std::vector<std::string>{"ComportementRanking.Stop"});
    // With its only step removed, Init must still run through and leave the journal empty.
    ResetSteps::Unregister(Step::ComportementVies_Stop);
    journal.clear();
    init();
    EXPECT_TRUE(journal.empty());
}

// The level's reset as it exists so far: the plan to save of an old session goes.
TEST_F(ResetStepsTest, LevelResetDropsThePlanToSave) {
    ResetSteps::Register(Step::ActionsServeurM3_Clear, Callback::bindStatic<&ActionsServeurM3::Clear>());
    // Puts a default plan in place, so the check after Init can only pass if the step really
    // emptied it.
    ModelPartieMatch3::_planToSave.emplace();
    init();
    EXPECT_FALSE(ModelPartieMatch3::_planToSave.has_value());
}

TEST_F(ResetStepsTest, EveryStepHasItsName) {
    // Runs over every slot up to kCount, so a step added without a name is caught here.
    for (std::size_t i = 0; i < ResetSteps::kCount; ++i)
        EXPECT_FALSE(ResetSteps::Name(static_cast<Step>(i)).empty()) << i;
}

}  // namespace
