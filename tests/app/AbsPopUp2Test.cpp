/*
 * Checks a pop-up that takes one answer per opening and holds its close back until a guard delay
 * has passed. Each test opens it with Ouvrir, moves the engine's clock with run, and reads the
 * counters raised by the callbacks and by the overridden OnClose. The pop-up and its two buttons
 * are made once per test, so a second Ouvrir reopens the same object and closes keeps adding up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/AbsPopUp2.h"
#include "app/SFXManager.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"
#include "ui/ButtonSimple.h"

using platform::Callback;
using platform::GameObject;

namespace {

// A pop-up whose close has a side effect, as the mailbox's reading pop-up has.
struct PopUpEssai : PopUps::AbsPopUp2 {
    int closes = 0;
    void OnClose() override {
        // OnClose can be called before the guard has passed. Returning first makes closes count
        // the closes carried out, not the ones asked for.
        if (!GuardPassed()) return;
        ++closes;
        AbsPopUp2::OnClose();
    }
};

class AbsPopUp2Test : public testing_support::EngineFixture {
protected:
    AbsPopUp2Test() {
        SFXManager::ResetForTesting();
        GameObject* o = GameObject::Create("PopUp");
        popup = o->addComponent<PopUpEssai>();
        bouton = GameObject::Create("Acheter", o)->addComponent<BoutonBase>();
        simple = GameObject::Create("Refuser", o)->addComponent<ButtonSimple>();
        frames(1);
    }
    void Ouvrir() {
        auto d = std::make_shared<DataPopUp>();
        d->son = SFXManager::SonsSFX::None;
        d->onClose = Callback::lambda([this] { ++fermetures; });
        popup->gameObject().SetActive(true);
        popup->InitialisationAffichage(d);
    }
    void run(double s) { engine().runFor(s, 0.01); }

    PopUpEssai* popup = nullptr;
    BoutonBase* bouton = nullptr;
    ButtonSimple* simple = nullptr;
    int achats = 0;
    int fermetures = 0;
};

}  // namespace

TEST_F(AbsPopUp2Test, AnEarlyDoubleTapGivesOneAnswerAndOneLateClose) {
    Ouvrir();
    run(0.3);  // shown, but the close guard has not passed
    Callback acheter = Callback::lambda([this] { ++achats; });
    EXPECT_TRUE(popup->Repondre(acheter));
    Callback encore = Callback::lambda([this] { ++achats; });
    EXPECT_FALSE(popup->Repondre(encore)) << "one answer per opening";
    EXPECT_EQ(achats, 1);
    EXPECT_FALSE(acheter) << "the slot is cleared before it runs";
    EXPECT_FALSE(bouton->clickable());
    EXPECT_FALSE(simple->clickable);
    EXPECT_EQ(popup->closes, 0) << "the close waits for the guard";
    EXPECT_TRUE(popup->FermetureEnAttente());
    // 0.3 + 0.25 puts the clock at 0.55 s after the opening, past the guard, so the waiting close
    // has run without a second call.
    run(0.25);
    EXPECT_EQ(popup->closes, 1) << "carried out when the guard passes";
    run(0.5);
    EXPECT_TRUE(popup->bDisapeared);
    EXPECT_EQ(fermetures, 1);
    EXPECT_EQ(achats, 1);

    // The next opening answers again, with its buttons back.
    Ouvrir();
    EXPECT_TRUE(bouton->clickable());
    EXPECT_TRUE(simple->clickable);
    run(0.6);
    // An empty callback is still an answer: Repondre returns true and closes the pop-up with
    // nothing to run.
    Callback non;
    EXPECT_TRUE(popup->Repondre(non));
    EXPECT_EQ(popup->closes, 2) << "after the guard the close is immediate";
}

TEST_F(AbsPopUp2Test, NoAnswerOnceGoneAndNoLateCloseAfterAForcedOne) {
    Ouvrir();
    run(0.3);
    Callback action = Callback::lambda([this] { ++achats; });
    popup->Repondre(action);
    // At 0.3 s the close is still waiting, so the forced close has one to drop; the second that
    // follows runs well past the guard.
    popup->ForceClose(false);
    run(1);
    EXPECT_EQ(popup->closes, 0) << "a forced close drops the waiting one";
    Callback tard = Callback::lambda([this] { ++achats; });
    EXPECT_FALSE(popup->Repondre(tard));
    EXPECT_EQ(achats, 1);
}
