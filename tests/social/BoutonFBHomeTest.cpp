/*
 * Checks what the home screen's Facebook and wheel button shows for a given player. The fixture
 * builds the button by hand with bare child objects, and the tests set static player and social
 * values before asking for one of its two faces. They then read which children are active, the
 * counter's text and whether the button blinks. Two static flags are also raised to see the button
 * act on them in its next frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "home/BoutonFBHome.h"
#include "net/ModelJoueur.h"
#include "net/SharedObjects.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelSocial.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"

using platform::GameObject;

namespace {
class BoutonFBHomeTest : public testing_support::EngineFixture {
protected:
    BoutonFBHomeTest() {
        SharedObjects::Reset();
        GameObject* o = GameObject::Create("Button FB");
        b = o->addComponent<BoutonFBHome>();
        auto enfant = [o](const char* n) { return GameObject::Create(n, o); };
        b->SpinTx = enfant("SpinTx");
        b->FBTx = enfant("FBTx");
        b->JetonGroupe = enfant("Jetons");
        // Both fields point to one object, so hiding either hides the same counter group.
        b->GroupeJetons = b->JetonGroupe;
        b->NbJetons = enfant("NbJetons")->addComponent<platform::ui::RichTextLabel>();
        b->MyBouton = enfant("Bouton_Base")->addComponent<BoutonBase>();
        b->_smallEncart = enfant("_smallEncart");
        b->_IsConnectedCenter = enfant("_ConnectedCenter");
        b->_isConnectedUnder = enfant("_ConnectedUnder");
        b->_FondCentred = enfant("_FondCentred");
        frames(1);
    }
    // The player, the tokens and the shared objects are static and outlive the button, so they are
    // reset for the next test.
    ~BoutonFBHomeTest() override {
        ModelJoueur::Init();
        ModelSocial::max_jetons = 0;
        ModelSocial::SetNbJetons(0);
        SharedObjects::Reset();
    }
    BoutonFBHome* b = nullptr;
};
}  // namespace

TEST_F(BoutonFBHomeTest, TokenCounterTable) {
    const struct {
        const char* nom;
        bool spin;
        int jours;
        bool fbUser;
        int jetons;
        // The last five columns are the expected states: token group, connected-under mark, small
        // inset, centred mark and blinking.
        bool groupe, sous, encart, centre, clignote;
    } cas[] = {
        {"first day, not a Facebook user", false, 1, false, 3, false, false, false, true, false},
        {"first day, Facebook user", false, 1, true, 3, true, false, false, true, false},
        {"second day with tokens", false, 2, false, 3, true, true, true, false, false},
        {"second day without tokens", false, 2, false, 0, false, false, false, true, false},
        {"connected with tokens", true, 5, true, 3, true, false, true, false, true},
        {"connected without tokens: the counter, not an empty bar", true, 5, true, 0, true, false, true, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ModelJoueur::JoursVisite = c.jours;
        ModelJoueur::IsFBuser = c.fbUser;
        ModelSocial::max_jetons = 5;
        ModelSocial::SetNbJetons(c.jetons);
        // All rows share one button. Without this, the blinking of the row connected with tokens
        // would carry over into the next one.
        b->MyBouton->SetClignote(false);
        if (c.spin) b->SetSpin(false);
        else b->SetFB();
        EXPECT_EQ(b->JetonGroupe->activeSelf(), c.groupe);
        EXPECT_EQ(b->_isConnectedUnder->activeSelf(), c.sous);
        EXPECT_EQ(b->_smallEncart->activeSelf(), c.encart);
        EXPECT_EQ(b->_IsConnectedCenter->activeSelf(), c.centre);
        EXPECT_EQ(b->MyBouton->_mustClignote, c.clignote);
        // The text is kept up to date even in rows where its group is hidden: 3 tokens out of 5
        // read "3/5".
        EXPECT_EQ(b->NbJetons->text(), std::to_string(c.jetons) + "/5");
        EXPECT_EQ(b->SpinTx->activeSelf(), c.spin);
        EXPECT_EQ(b->FBTx->activeSelf(), !c.spin);
    }
}

TEST_F(BoutonFBHomeTest, FacebookFaceBlinksForTheCaveUntilAsked) {
    ModelJoueur::AccesCaverne = 2;
    ModelJoueur::JoursVisite = 10;
    // Visit day 10 less day 7 is 3, still too soon to blink. Day 6 below makes it 4, and the
    // blinking starts.
    SharedObjects::SetOpenFB(7);
    b->SetFB();
    EXPECT_FALSE(b->MyBouton->_mustClignote) << "asked three days ago";
    SharedObjects::SetOpenFB(6);
    b->SetFB();
    EXPECT_TRUE(b->MyBouton->_mustClignote);
    // The flag is a one-time request: the next frame stops the blinking and lowers the flag again.
    BoutonFBHome::StopClignoteFB = true;
    frames(1);
    EXPECT_FALSE(b->MyBouton->_mustClignote);
    EXPECT_FALSE(BoutonFBHome::StopClignoteFB);

    ModelSocial::max_jetons = 5;
    ModelSocial::SetNbJetons(4);
    // Raising this flag is enough for the next frame to rewrite the counter, without another call
    // to SetFB.
    BoutonFBHome::UpdateJetons = true;
    frames(1);
    EXPECT_EQ(b->NbJetons->text(), "4/5");
}
