// The level's prompts and small pop-ups drawn offscreen over the match-3
// screen, as a player meets them: every text inside its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataPopUpCollecteInactive.h"
#include "app/DataPopUpReactive.h"
#include "app/DataPopUp_AchatVie.h"
#include "app/DataPopUp_Aide1.h"
#include "app/DataPopUp_Aide2.h"
#include "app/DataPopUp_CoupsEpuises.h"
#include "app/DataPopUp_Tirelire.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "home/DataPopUpBonneNouvelle.h"
#include "home/PopUpAchatVie.h"
#include "home/PopUp_Tirelire.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelItemM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "support/DialogTaps.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

using platform::GameObject;

namespace {

// An id without a text gives an empty string instead of a failure. Callers that go on to replace a
// placeholder therefore need the text to be there.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

class LevelPromptsScreenshot : public testing_support::ScreenshotFixture {
protected:
    // Leaves early when started is false, because a gtest fatal assertion cannot be used in a
    // constructor; each test repeats the check with ASSERT_TRUE before it touches the screen.
    LevelPromptsScreenshot() {
        if (!started) return;
        openLevelScreen([] {
            // The level screen behind: a level in play with its board.
            ModelPartieMatch3::niveau = 3;
            ModelPartieMatch3::SetMove(0);
            ModelViesM3::max = 5;
            ModelViesM3::SetDispo(0);
            ModelJoueur::NbGems = 120;
            ModelChampisM3::actif = true;
        });
    }
    // Opens the request, lets it settle, checks its labels keep inside their
    // boxes and saves the frame.
    platform::PixelImage photo(const std::string& nom, std::shared_ptr<DataPopUp> r, double attente = 1.0) {
        // The request is moved into the manager. Callers that pass a named pointer keep their own
        // reference, since the parameter is already a copy.
        PopUpsManager::InstancierPopUp(std::move(r));
        engine().runFor(attente, 1.0 / 60);
        // Drawn before the checks, which are all non-fatal here: the function returns an image, so
        // ASSERT cannot be used, and the picture is still saved when a check fails, to show what
        // went wrong.
        platform::PixelImage px = drawFrame();
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        EXPECT_TRUE(p && p->isShow) << nom;
        // A button's label is placed by its button, beside the icon.
        if (p) expectLabelsDrawnInTheirBoxes(px, p->gameObject(), nom, false);
        write(px, "level-prompts", nom);
        return px;
    }
    // Folds the level's menu with a tap on its fold button, shown while it is unfolded.
    void replier() {
        // A failed ASSERT returns from this helper only, not from the test that called it, so the
        // caller has to check for itself that the menu is folded.
        auto* b = MenuDefilantVertical::Current()->ButtonMenuReplie.get();
        ASSERT_TRUE(b && b->activeInHierarchy()) << "no fold button shown";
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*b));
        engine().runFor(1.0 / 60, 1.0 / 60);
    }
    void fermer() {
        // The 0.3 s that follow, 18 frames, let the closing play out before the next request is
        // opened.
        PopUpsManager::CloseAllPopUp();
        engine().runFor(0.3, 1.0 / 60);
    }
    // Fills the shared piece list, then builds the offer that goes with it. The list has to be
    // ready before the pop-up opens, which holds when the call is written as an argument of photo.
    std::shared_ptr<DataPopUp_CoupsEpuises> horsCoups(int pieces) {
        CaseMatch3::PiecesWannaChange.clear();
        // Mixes three kinds over five values of the second number: for six pieces the pairs are
        // (2,2), (3,3), (4,4), (3,5), (2,6) and (4,2).
        for (int k = 0; k < pieces; ++k)
            CaseMatch3::PiecesWannaChange.emplace_back(static_cast<float>(k % 3 == 2 ? 4 : 2 + k % 2),
                                                       static_cast<float>(2 + k % 5));
        auto r = std::make_shared<DataPopUp_CoupsEpuises>();
        r->titre = texte(1419);
        std::string corps = texte(2016);
        // The 4 is the length of "{nb}" and the "4" is the number shown. The text must contain the
        // placeholder: otherwise find gives npos and replace throws std::out_of_range.
        corps.replace(corps.find("{nb}"), 4, "4");
        r->texte = corps;
        r->coupsAchat = 5;
        r->PrixGem = 9;
        return r;
    }

};

}  // namespace

TEST_F(LevelPromptsScreenshot, TheOutOfMovesOfferWithItsPieces) {
    ASSERT_TRUE(started);
    // The counts sit on the layout's edges: 0 has no plus sign, 5 is the last count with the wide
    // step and 6 the first with the narrow one.
    for (int n : {0, 5, 6}) {
        photo("coups-epuises-" + std::to_string(n), horsCoups(n));
        fermer();
    }
}

TEST_F(LevelPromptsScreenshot, TheLifePromptWithItsCountdown) {
    ASSERT_TRUE(started);
    // The next life is an absolute time in whole seconds, here 12 min 34 s ahead. It must lie in
    // the future, as a countdown that reaches zero ends the prompt before it can be drawn.
    ModelViesM3::prochain = static_cast<int>(platform::Clock::nowSeconds()) + 754;
    ModelViesM3::cout = 12;
    // The controller's own way to the prompt is run first and closed again, so the picture below
    // shows only the request built here, with its own texts and price.
    ControllerM3::_ShowNoMoreLife(false);
    engine().runFor(1.0, 1.0 / 60);
    PopUpsManager::CloseAllPopUp();
    engine().runFor(0.3, 1.0 / 60);
    auto r = std::make_shared<DataPopUp_AchatVie>();
    r->titre = texte(1433);
    r->texte = texte(1434);
    r->free = texte(1438);
    r->PrixGem = 12;
    photo("achat-vie", r);
}

TEST_F(LevelPromptsScreenshot, TheSmallPopUps) {
    ASSERT_TRUE(started);
    auto a1 = std::make_shared<DataPopUp_Aide1>();
    a1->titre = texte(1949);
    a1->texte = texte(1950);
    photo("aide-1", a1);
    // Each pop-up is closed before the next is requested, because photo checks and names whatever
    // pop-up is the active one.
    fermer();
    auto a2 = std::make_shared<DataPopUp_Aide2>();
    a2->titre = texte(1951);
    a2->texte = texte(1952);
    photo("aide-2", a2);
    fermer();
    auto bn = std::make_shared<DataPopUpBonneNouvelle>();
    bn->titre = texte(1946);
    bn->texte = texte(1948);
    photo("bonne-nouvelle", bn);
    fermer();
    auto re = std::make_shared<DataPopUpReactive>();
    re->titre = texte(1442);
    re->texte = texte(1479);
    re->texte2 = texte(1482);
    re->txtno = texte(1468);
    re->txtoui = "25";
    photo("reactiver", re);
    fermer();
    auto ci = std::make_shared<DataPopUpCollecteInactive>();
    ci->titre = texte(1442);
    std::string t = texte(1443);
    // 7 is the length of "{heure}"; as with the other placeholders, a text without it makes
    // replace throw.
    t.replace(t.find("{heure}"), 7, "4");
    ci->texte = t;
    ci->texte2 = texte(1444);
    ci->txtno = texte(1468);
    ci->txtoui = texte(1447);
    photo("collecte-inactive", ci);
    fermer();
}

TEST_F(LevelPromptsScreenshot, ThePiggyBankBeforeAndDuringItsFlight) {
    ASSERT_TRUE(started);
    // With moves left, this is not the last-move case, where the out-of-moves path runs after the
    // pop-up has gone.
    ModelPartieMatch3::SetMove(3);
    ControllerM3::CheckAfterGainTirelire = true;
    auto r = std::make_shared<DataPopUp_Tirelire>();
    r->titre = texte(197);
    std::string t = texte(1407);
    t.replace(t.find("{objectif}"), 10, "20");
    r->texte = t;
    r->NextCagnotte = "$1.50";
    r->Continue = texte(1409);
    photo("tirelire-avant", r);
    auto* p = PopUpsManager::ActifPopUpPortrait->gameObject().getComponent<PopUp_Tirelire>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->ParentTirelire.get(), nullptr) << "the level's piggy bank is found";
    // The flight is started directly, without a tap on the button, so the 0.3 s below are counted
    // from its very start and the frame catches the piggy bank on its way.
    p->ActionTirelire();
    engine().runFor(0.3, 1.0 / 60);
    platform::PixelImage vol = drawFrame();
    std::string erreur;
    // Written by hand because photo would open another request. The path is made absolute, and
    // erreur receives the reason that is printed if the write fails.
    EXPECT_TRUE(platform::writePng(vol, std::filesystem::absolute("screenshots/level-prompts/tirelire-vol.png").string(),
                                   &erreur))
        << erreur;
    ASSERT_NE(p->TirelireObject.get(), nullptr);
    EXPECT_EQ(p->TirelireObject->parent(), p->ParentTirelire.get()) << "flying inside the level's display";
}

// The life prompt and the level's sliding menu: with no life left its close
// unfolds a folded menu; asking friends unfolds it whatever the lives; buying
// does not, nor a close with lives left.
TEST_F(LevelPromptsScreenshot, TheLifePromptUnfoldsTheMenuByItsRules) {
    ASSERT_TRUE(started);
    ASSERT_NE(MenuDefilantVertical::Current(), nullptr);
    // A game in play: the unfolded menu shows its fold button.
    ModelPartieMatch3::partie_dispo = true;
    enum class Reponse { Fermer, Demander, Acheter };
    struct Cas {
        const char* nom;
        int vies;
        Reponse reponse;
        bool deplie;
    };
    // Each row gives the lives left, the answer tapped and whether the menu must end unfolded. The
    // two closes differ only in their lives, 0 against 3, which isolates that rule.
    for (const Cas& c : {Cas{"no life, close", 0, Reponse::Fermer, true}, Cas{"lives, ask", 3, Reponse::Demander, true},
                         Cas{"no life, buy", 0, Reponse::Acheter, false},
                         Cas{"lives, close", 3, Reponse::Fermer, false}}) {
        SCOPED_TRACE(c.nom);
        // Gives the previous case's pop-up and menu time to come to rest before the fold state is
        // read.
        engine().runFor(0.6, 1.0 / 60);
        if (MenuDefilantVertical::bDeplie) replier();
        engine().runFor(1.2, 1.0 / 60);
        // Every case must start folded: from an unfolded menu, the rows expecting true would pass
        // without the prompt doing anything. This also catches a failed assertion inside replier.
        ASSERT_FALSE(MenuDefilantVertical::bDeplie);
        ControllerM3::InPause = false;
        // Set before the opening, so that the prompt meets this case's lives from the start.
        ModelViesM3::SetDispo(c.vies);
        auto r = std::make_shared<DataPopUp_AchatVie>();
        r->titre = texte(4);
        PopUpsManager::InstancierPopUp(r);
        engine().runFor(0.7, 1.0 / 60);
        auto* p = PopUpsManager::ActifPopUpPortrait->gameObject().getComponent<PopUpAchatVie>();
        ASSERT_NE(p, nullptr);
        // One frame of 1/60 s, handed to the tap helpers so that they can advance the engine
        // themselves.
        const auto frame = [this] { engine().runFor(1.0 / 60, 1.0 / 60); };
        const bool tape = c.reponse == Reponse::Fermer ? testing_support::tapPopUpClose(frame)
                          : c.reponse == Reponse::Demander
                              ? testing_support::tapPopUpPart<PopUpAchatVie>(&PopUpAchatVie::MyButtonFB, frame)
                              : testing_support::tapPopUpPart<PopUpAchatVie>(&PopUpAchatVie::MyButtonGems, frame);
        // A tap that did not land must stop the test, or the rows expecting a folded menu would
        // pass with no answer given.
        ASSERT_TRUE(tape);
        engine().runFor(1.0, 1.0 / 60);
        EXPECT_EQ(MenuDefilantVertical::bDeplie, c.deplie);
    }
}
