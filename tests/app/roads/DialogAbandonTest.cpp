// A question on the generic dialog whose owner waits for an answer hears it
// once: a button's action, or its siAbandon when it goes unanswered (pushed
// aside for good, dropped from the queue); a forced close while it hides
// after a click still runs the button's action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataPopUp_Dialog.h"
#include "NavigationFixture.h"
#include "app/PopUpsManager.h"
#include "app/ViewManager.h"
#include "platform/Callback.h"
#include "support/DialogTaps.h"

namespace {

class DialogAbandonTest : public NavigationFixture {
protected:
    // A forced yes/no question, as the social flows ask theirs.
    void demander(bool garder = true) {
        ViewManager::AffichePopupOuiNon(
            std::nullopt, "Question", "Oui", platform::Callback::lambda([this] { entendu.push_back("oui"); }), "Non",
            platform::Callback::lambda([this] { entendu.push_back("non"); }), true, {}, garder,
            ViewManager::Son::PopupSTD, false, false, platform::Callback::lambda([this] { entendu.push_back("abandon"); }));
    }
    // Another forced dialog over it, that keeps the one shown or not.
    static void forcer(bool garder) {
        ViewManager::AffichePopupSTD(std::nullopt, "Autre", "OK", {}, true, {}, garder);
    }
    std::vector<std::string> entendu;
};

TEST_F(DialogAbandonTest, PushedAsideForGoodItHearsItsAbandonOnce) {
    demander();
    forcer(false);
    run(1);
    PopUpsManager::CloseAllPopUp(true);
    run(1);
    EXPECT_EQ(entendu, (std::vector<std::string>{"abandon"}));
}

TEST_F(DialogAbandonTest, KeptInTheQueueItWaitsThenADropTellsIt) {
    demander();
    forcer(true);
    run(1);
    EXPECT_TRUE(entendu.empty()) << "it comes back after the other one";
    PopUpsManager::CloseAllPopUp(true);
    EXPECT_TRUE(entendu.empty()) << "told on the next frame";
    run(0.1);
    EXPECT_EQ(entendu, (std::vector<std::string>{"abandon"}));
}

TEST_F(DialogAbandonTest, AnAnswerIsHeardOnceEvenWhenForcedAwayWhileHiding) {
    for (bool forceDuranteLaSortie : {false, true}) {
        SCOPED_TRACE(forceDuranteLaSortie);
        entendu.clear();
        demander();
        ASSERT_TRUE(testing_support::tapDialogButton(1, [this] { frames(1); }));
        if (forceDuranteLaSortie) forcer(false);
        run(1);
        PopUpsManager::CloseAllPopUp(true);
        run(1);
        EXPECT_EQ(entendu, (std::vector<std::string>{"non"}));
    }
}

}  // namespace
