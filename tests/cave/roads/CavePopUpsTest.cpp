/*
 * Drives the cave's pop-ups through PopUpsManager: the migration choice, the pre-cave notice and
 * the crowns dialog. Each test builds or triggers a request, lets the engine run until the pop-up
 * stands, then calls its handlers or taps it through the input system. Real taps are used where it
 * matters which object receives the click. The answers are counted by small callbacks, so a test
 * can tell an answer given once from one given twice or not at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/ShellServices.h"
#include "cave/AchatPPController.h"
#include "ui/BoutonColors.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "cave/DataPopUp_Migration.h"
#include "cave/PopUpPreCaverne.h"
#include "cave/PopupMigrationCaverne.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "support/DialogTaps.h"
#include "support/EngineFixture.h"
#include "ui/SceneBuilding.h"
#include "ui/BoutonBase.h"

namespace {

// Leaves the shell ready to show pop-ups, with display allowed and no loader in the way, so a test
// only has to supply its request.
class CavePopUpsTest : public testing_support::EngineFixture {
protected:
    CavePopUpsTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        GameController::InitCanceled = false;
        GameController::PopupAutorise = true;
        // No loading screen over the pop-ups: taps reach them.
        ScreenLoader::HideLoader(false);
        run(1);
    }
    // mode_review goes back to false here because the text test finishes its loop with it set to
    // true.
    ~CavePopUpsTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        ModelPrincipal::mode_review = false;
    }
    void run(double s) { engine().runFor(s, 0.01); }
    // Shows d and returns the active portrait pop-up as a P. The second of run time lets it appear
    // fully before anything is tapped. The result is null when no pop-up came up or when it is of
    // another type, so callers assert first. The pointer does not own the pop-up.
    template <class P>
    P* Montrer(std::shared_ptr<DataPopUp> d) {
        d->forceAffichage = true;
        PopUpsManager::InstancierPopUp(d);
        run(1);
        return dynamic_cast<P*>(PopUpsManager::ActifPopUpPortrait.get());
    }
};

// Each answer has its own box, and an answer runs only when that box is ticked. Ticking the other
// one, as is done first, counts for nothing.
TEST_F(CavePopUpsTest, MigrationNeedsItsBoxAndAnswersOnce) {
    auto d = std::make_shared<DataPopUp_Migration>();
    EXPECT_FALSE(d->closeWithOverlay);
    int oui = 0, non = 0;
    d->onOui = platform::Callback::lambda([&oui] { ++oui; });
    d->onNon = platform::Callback::lambda([&non] { ++non; });
    auto* m = Montrer<PopupMigrationCaverne>(d);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->btn_oui->Texte()->text(), "Confirm");

    // The refusal's box ticked, then confirm: the confirmation's error, nothing run.
    m->chk_non->setIsOn(true);
    m->OnOuiClicked();
    EXPECT_TRUE(m->erreur_oui->activeSelf());
    EXPECT_EQ(oui + non, 0);
    // A click on the pop-up itself hides the message again.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*m->gameObject().findChild("Bulle")));
    run(0.1);
    EXPECT_FALSE(m->erreur_oui->activeSelf());
    // A click that the box takes does not count as a click on the pop-up.
    m->OnOuiClicked();
    ASSERT_TRUE(m->erreur_oui->activeSelf());
    // This tap does two things at once: it ticks the confirmation's box, and because the box takes
    // it the pop-up's own click handler does not run, so the message stays.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*m->gameObject().findChild("ChkOui/Boite")));
    run(0.1);
    EXPECT_TRUE(m->chk_oui->isOn());
    EXPECT_TRUE(m->erreur_oui->activeSelf()) << "the box took the click";

    // The refusal goes through at once because its box has been ticked since the start of the
    // test.
    m->OnNonClicked();
    EXPECT_EQ(non, 1);
    m->OnNonClicked();
    // Both boxes are ticked by now, so only the answer already given can hold this one back: the
    // first answer shuts out the other as well as itself.
    m->OnOuiClicked();
    EXPECT_EQ(non, 1) << "taken and cleared before it ran";
    EXPECT_EQ(oui, 0);
    EXPECT_FALSE(d->onNon);
}

// The pop-up is chosen by the request's ID, so a plain DataPopUp can bring up the migration pop-up
// without carrying any callbacks. With the box ticked there is no error to show either, and the
// click must do nothing.
TEST_F(CavePopUpsTest, MigrationOfAnotherRequestKindHasNoAnswers) {
    auto d = std::make_shared<DataPopUp>();
    d->ID = KindOfPopup::MigrationCaverne;
    auto* m = Montrer<PopupMigrationCaverne>(d);
    ASSERT_NE(m, nullptr);
    m->chk_oui->setIsOn(true);
    m->OnOuiClicked();
    EXPECT_FALSE(m->erreur_oui->activeSelf());
    EXPECT_TRUE(m->gameObject().activeInHierarchy()) << "nothing to run: it stays";
}

TEST_F(CavePopUpsTest, PreCaveTextsCloseButtonAndLinks) {
    // Review mode changes two things: the body text, 2221 in place of 2222, and, through
    // showClose, the close button. Title and exchange link are the same in both.
    for (bool review : {false, true}) {
        ModelPrincipal::mode_review = review;
        auto d = std::make_shared<DataPopUp>();
        d->ID = KindOfPopup::PreCaverne;
        d->showClose = !review;
        d->closeWithOverlay = true;
        auto* p = Montrer<PopUpPreCaverne>(d);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(2224).value_or("?"));
        EXPECT_EQ(p->texte->text(), ModelTexte::GetTexte(review ? 2221 : 2222).value_or("?"));
        EXPECT_NE(p->texte->text().find("<link=achatPP>"), std::string::npos);
        EXPECT_EQ(p->boutonClose->activeSelf(), !review);
        // Another link leaves it open.
        p->OnLinkClicked("autre", "x");
        EXPECT_FALSE(p->bDisapearing);
        p->OnLinkClicked("event:achatPP", "PP exchange");
        // Either flag will do, since the pop-up may be on its way out or already gone when this is
        // read.
        EXPECT_TRUE(p->bDisapearing || p->bDisapeared);
        // Lets the closing finish before the next pass asks for another pop-up.
        run(1);
    }
}

// A template whose close button is a plain button: it closes the pop-up, and
// the hide takes the listener off again.
TEST_F(CavePopUpsTest, PreCaveClosesByAPlainButtonToo) {
    for (bool montre : {true, false}) {
        SCOPED_TRACE(montre);
        auto d = std::make_shared<DataPopUp>();
        d->ID = KindOfPopup::PreCaverne;
        d->showClose = montre;
        auto* p = Montrer<PopUpPreCaverne>(d);
        ASSERT_NE(p, nullptr);
        // The skinned close button swapped for a plain one.
        p->boutonClose->SetActive(false);
        platform::GameObject* simple = SceneBuilding::rect(&p->gameObject(), "FermerSimple", {72, 72}, {250, 170});
        auto* img = SceneBuilding::addImage(simple, "ui/white");
        auto* b = simple->addComponent<platform::ui::Button>();
        b->setTargetGraphic(img);
        p->boutonClose = simple;
        // The view wires whatever boutonClose points to at this moment, so the replacement gets
        // its state and its listener only through this call.
        p->UpdateView();
        EXPECT_EQ(simple->activeSelf(), montre);
        // The listener is there even when the button is hidden, so the removal has to be checked
        // in both passes.
        EXPECT_EQ(b->onClick().listenerCount(), 1u);
        p->UpdateView();
        EXPECT_EQ(b->onClick().listenerCount(), 1u) << "held once";
        if (montre) {
            platform::ui::Input::tap(platform::ui::Input::screenPointOf(*simple));
            run(0.1);
            EXPECT_TRUE(p->bDisapearing || p->bDisapeared);
        } else {
            // A hidden button cannot be tapped, so this pass closes the pop-up directly. Both ways
            // out must end with no listener.
            p->Hide();
        }
        EXPECT_EQ(b->onClick().listenerCount(), 0u);
        run(1);
    }
}

// The crowns information: a dialog whose one button asks for the shop.
TEST_F(CavePopUpsTest, CrownsInformationLeadsToTheShop) {
    auto& services = ShellServices::Get();
    const auto avant = services.AfficherBoutique;
    int boutique = 0;
    // Stands in for the shop, so that the request is counted and its arguments checked: an empty
    // closing callback and no direct opening.
    services.AfficherBoutique = [&boutique](platform::Callback ferme, bool direct) {
        EXPECT_FALSE(ferme);
        EXPECT_FALSE(direct);
        ++boutique;
    };
    AchatPPController::AfficheInfoCouronnes();
    run(1);
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->showClose);
    EXPECT_FALSE(d->closeWithOverlay);
    ASSERT_TRUE(d->boutons);
    ASSERT_EQ(d->boutons->size(), 1u);
    EXPECT_EQ(d->boutons->at(0).color, BoutonColors::VERT);
    EXPECT_EQ(d->boutons->at(0).size, BoutonColors::BIG);
    // Presses the first button and hands over the means to advance a frame, since the dialog's
    // answer needs the engine to move.
    EXPECT_TRUE(testing_support::answerDialog(0, [this] { frames(1); }));
    EXPECT_EQ(boutique, 1);
    // The replacement refers to the local counter, so it must be out of the shared services before
    // the test returns.
    services.AfficherBoutique = avant;
}

}  // namespace
