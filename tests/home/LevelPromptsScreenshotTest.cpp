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
#include "platform/ui/RichTextLabel.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

using platform::GameObject;

namespace {

// An id the text table does not hold gives an empty string, so a missing text shows up as an empty
// label rather than as a failure here.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Builds a real level screen with a filled board, then lets each test lay a pop-up over it and
// compare or save frames. Much of what it sets is static and outlives the object, so the
// constructor resets before it builds and the destructor puts the values back for the next test in
// the same process.
class LevelPromptsScreenshot : public testing_support::OffscreenPlayerFixture {
protected:
    LevelPromptsScreenshot() {
        // The backend is handed over by address, so the destructor must pass nullptr before this
        // member is destroyed.
        platform::setAudio(&audio);
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ModelPartieMatch3::ResetToDefaults();
        CaseMatch3::PiecesWannaChange.clear();
        // The clock is pinned before the scene is built, so countdowns start from the same second
        // on each run.
        platform::Clock::setSeconds(1'800'000'000);
        ModelPrincipal::_deltaTime = 0;
        // Without a started engine there is nothing to build on. The tests open with
        // ASSERT_TRUE(started) for this reason, since a constructor cannot stop the test itself.
        if (!started) return;
        // A portrait window of 576 by 1024, a 9:16 shape. The pixel comparisons and saved pictures
        // are made at this size.
        player->backend().resize(576, 1024);
        ShellTemplates::Register(engine());
        ShellTemplates::BuildLoadingScene(engine());
        // Texts must be in place before any request is filled: texte() reads them when the test
        // builds its data, not when the pop-up is drawn.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        GameController::_txtLoaded = true;
        engine().runFor(1, 1.0 / 60);
        GameController::InitCanceled = false;
        ScreenLoader::HideLoader(false);
        // The level screen behind: a level in play with its board.
        ModelPartieMatch3::niveau = 3;
        ModelPartieMatch3::SetMove(0);
        ModelViesM3::max = 5;
        ModelViesM3::SetDispo(0);
        ModelJoueur::NbGems = 120;
        ModelChampisM3::actif = true;
        Match3Scene::Build(engine());
        run(30);
        std::vector<ItemRef> plan;
        // Seven rows of seven codes give 49 items, read row after row. The count has to match the
        // 7 by 7 size set below, so a code added or removed here needs a matching change there.
        for (const char* row : {"221 231 241 251 261 211 221", "212 213 222 223 232 233 242",
                                "253 262 263 111 112 113 114", "521 531 241 251 121 131 541",
                                "321 331 341 421 431 441 351", "241 251 261 221 231 241 251",
                                "121 131 141 221 151 161 121"}) {
            std::istringstream in(row);
            std::string code;
            while (in >> code) plan.push_back(ModelItemM3::MakeFromCode(code));
        }
        ModelPartieMatch3::lignes = ModelPartieMatch3::colonnes = 7;
        ModelPartieMatch3::plan = plan;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. A failed board is reported and the setup goes on.
        EXPECT_TRUE(CreationTableau::Instance()->InitializeM3());
        BoardState::CanUpdate = false;
        ControllerM3::AnimLancementEnCours = false;
        UITexts::HaveToUpdate = true;
        engine().runFor(2, 1.0 / 60);
    }
    // Undoes the constructor and whatever the tests changed: pop-ups first, then the scene's root
    // objects, then the static models, texts, clock and audio.
    ~LevelPromptsScreenshot() override {
        PopUpsManager::ResetForTesting();
        // A root that was never built is simply not found and is skipped.
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelJoueur::NbGems = 0;
        CaseMatch3::PiecesWannaChange.clear();
        UITexts::ResetFlags();
        LocaleParser::SetLocale({}, "");
        platform::Clock::useSystem();
        platform::setAudio(nullptr);
    }
    // Opens the request, lets it settle, checks its labels keep inside their
    // boxes and saves the frame.
    platform::PixelImage photo(const std::string& nom, std::shared_ptr<DataPopUp> r, double attente = 1.0) {
        // The request is moved in, so a caller that still needs its data must keep its own
        // shared_ptr.
        PopUpsManager::InstancierPopUp(std::move(r));
        engine().runFor(attente, 1.0 / 60);
        platform::PixelImage px = drawFrame();
        // A missing pop-up is reported but does not end the function: the frame is still saved
        // below, which helps to see what was on screen instead.
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        EXPECT_TRUE(p && p->isShow) << nom;
        if (p) {
            for (auto* l : p->gameObject().getComponentsInChildren<platform::ui::RichTextLabel>(false)) {
                if (l->text().empty() || !l->gameObject().activeInHierarchy()) continue;
                // A button's label is placed by its button, beside the icon.
                if (l->gameObject().parent() && l->gameObject().parent()->getComponent<BoutonBase>()) continue;
                // The box is measured while the label is still active, before it is hidden for the
                // second frame.
                const platform::RectI boite = windowRect(l->gameObject());
                // Drawing the frame again without this label isolates its pixels: whatever differs
                // between the two frames was painted by the label.
                l->gameObject().SetActive(false);
                platform::PixelImage sans = drawFrame();
                // The label comes back before the next one is tried, so px stays a valid reference
                // for the whole loop.
                l->gameObject().SetActive(true);
                const platform::RectI ecran{0, 0, px.width(), px.height()};
                // More than 10 pixels must change inside the box, so 11 pass and 10 fail. This
                // catches a label that has text but paints nothing visible.
                EXPECT_GT(differing(px, sans, boite), 10) << nom << ": nothing drawn for " << l->text();
                // Equal counts mean no pixel changed outside the box. With 300 differing pixels on
                // the whole screen and 290 in the box, 10 were painted outside and the check
                // fails.
                EXPECT_EQ(differing(px, sans, ecran), differing(px, sans, boite))
                    << nom << ": " << l->text() << " drawn out of its box";
            }
        }
        const auto dossier = std::filesystem::absolute("screenshots/level-prompts");
        // Succeeds quietly when the folder already exists, so every picture can ask for it.
        std::filesystem::create_directories(dossier);
        std::string erreur;
        EXPECT_TRUE(platform::writePng(px, (dossier / (nom + ".png")).string(), &erreur)) << erreur;
        return px;
    }
    void fermer() {
        // The run after the close gives the pop-up time to go before the next request is opened.
        PopUpsManager::CloseAllPopUp();
        engine().runFor(0.3, 1.0 / 60);
    }
    std::shared_ptr<DataPopUp_CoupsEpuises> horsCoups(int pieces) {
        CaseMatch3::PiecesWannaChange.clear();
        // The first number cycles through small kinds and the second runs from 2 to 6. For six
        // pieces the pairs are (2,2), (3,3), (4,4), (3,5), (2,6) and (4,2), so the row shows a
        // mix.
        for (int k = 0; k < pieces; ++k)
            CaseMatch3::PiecesWannaChange.emplace_back(static_cast<float>(k % 3 == 2 ? 4 : 2 + k % 2),
                                                       static_cast<float>(2 + k % 5));
        auto r = std::make_shared<DataPopUp_CoupsEpuises>();
        r->titre = texte(1419);
        std::string corps = texte(2016);
        // The 4 is the length of "{nb}", not the number shown. The text must contain the marker:
        // otherwise find gives npos and replace throws std::out_of_range.
        corps.replace(corps.find("{nb}"), 4, "4");
        r->texte = corps;
        r->coupsAchat = 5;
        r->PrixGem = 9;
        return r;
    }

    platform::NullAudioBackend audio;
};

}  // namespace

TEST_F(LevelPromptsScreenshot, TheOutOfMovesOfferWithItsPieces) {
    ASSERT_TRUE(started);
    // No piece, five and six are the counts where the layout changes: no plus sign at 0, the wide
    // step at 5, the narrow step at 6.
    for (int n : {0, 5, 6}) {
        photo("coups-epuises-" + std::to_string(n), horsCoups(n));
        fermer();
    }
}

TEST_F(LevelPromptsScreenshot, TheLifePromptWithItsCountdown) {
    ASSERT_TRUE(started);
    // 754 seconds ahead is 12 minutes 34 seconds, which gives the countdown two-digit minutes and
    // seconds to fit in its box.
    ModelViesM3::prochain = static_cast<int>(platform::Clock::nowSeconds()) + 754;
    ModelViesM3::cout = 12;
    // The controller's own path to the prompt is run once and closed again. The picture below is
    // taken from a request filled by hand.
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

// Five requests shown one after the other. Each is closed before the next, because photo()
// examines whichever pop-up is the active one.
TEST_F(LevelPromptsScreenshot, TheSmallPopUps) {
    ASSERT_TRUE(started);
    auto a1 = std::make_shared<DataPopUp_Aide1>();
    a1->titre = texte(1949);
    a1->texte = texte(1950);
    photo("aide-1", a1);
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
    // 7 is the length of "{heure}", and as in horsCoups() the marker has to be present in the
    // text.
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
    ModelPartieMatch3::SetMove(3);
    ControllerM3::CheckAfterGainTirelire = true;
    auto r = std::make_shared<DataPopUp_Tirelire>();
    r->titre = texte(197);
    std::string t = texte(1407);
    // 10 is the length of "{objectif}"; a text without the marker would make replace throw.
    t.replace(t.find("{objectif}"), 10, "20");
    r->texte = t;
    r->NextCagnotte = "$1.50";
    r->Continue = texte(1409);
    photo("tirelire-avant", r);
    auto* p = PopUpsManager::ActifPopUpPortrait->gameObject().getComponent<PopUp_Tirelire>();
    // ASSERT, not EXPECT, because the pointer is dereferenced on the next lines.
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->ParentTirelire.get(), nullptr) << "the level's piggy bank is found";
    // The flight starts here, and the frame is taken 0.3 seconds later to catch the piggy bank on
    // its way.
    p->ActionTirelire();
    engine().runFor(0.3, 1.0 / 60);
    platform::PixelImage vol = drawFrame();
    std::string erreur;
    // Relies on the earlier photo() call to have created the folder, since nothing creates it
    // here.
    EXPECT_TRUE(platform::writePng(vol, std::filesystem::absolute("screenshots/level-prompts/tirelire-vol.png").string(),
                                   &erreur))
        << erreur;
    ASSERT_NE(p->TirelireObject.get(), nullptr);
    // The flying object must hang under the very parent the pop-up found in the level, not under
    // the pop-up itself.
    EXPECT_EQ(p->TirelireObject->parent(), p->ParentTirelire.get()) << "flying inside the level's display";
}

// The life prompt and the level's sliding menu: with no life left its close
// unfolds a folded menu; asking friends unfolds it whatever the lives; buying
// does not, nor a close with lives left.
TEST_F(LevelPromptsScreenshot, TheLifePromptUnfoldsTheMenuByItsRules) {
    ASSERT_TRUE(started);
    ASSERT_NE(MenuDefilantVertical::Current(), nullptr);
    enum class Reponse { Fermer, Demander, Acheter };
    struct Cas {
        const char* nom;
        int vies;
        Reponse reponse;
        bool deplie;
    };
    // The four cases share one scene. The first two leave the menu unfolded, so each round has to
    // bring it back to folded before it can tell anything.
    for (const Cas& c : {Cas{"no life, close", 0, Reponse::Fermer, true}, Cas{"lives, ask", 3, Reponse::Demander, true},
                         Cas{"no life, buy", 0, Reponse::Acheter, false},
                         Cas{"lives, close", 3, Reponse::Fermer, false}}) {
        SCOPED_TRACE(c.nom);
        engine().runFor(0.6, 1.0 / 60);
        // GestionMenu() is called only on an unfolded menu, then given 1.2 seconds; the ASSERT
        // below stops the test if the menu did not fold.
        if (MenuDefilantVertical::bDeplie) MenuDefilantVertical::Current()->GestionMenu();
        engine().runFor(1.2, 1.0 / 60);
        ASSERT_FALSE(MenuDefilantVertical::bDeplie);
        ControllerM3::InPause = false;
        // Lives are set before the prompt opens, so the prompt sees this case's count from its
        // first moment.
        ModelViesM3::SetDispo(c.vies);
        // No action callback is attached to the request, so an unfolded menu does not come from
        // one supplied by this test.
        auto r = std::make_shared<DataPopUp_AchatVie>();
        r->titre = texte(4);
        PopUpsManager::InstancierPopUp(r);
        engine().runFor(0.7, 1.0 / 60);
        auto* p = PopUpsManager::ActifPopUpPortrait->gameObject().getComponent<PopUpAchatVie>();
        ASSERT_NE(p, nullptr);
        if (c.reponse == Reponse::Fermer) p->Fermer();
        if (c.reponse == Reponse::Demander) p->ActionBoutonFB();
        if (c.reponse == Reponse::Acheter) p->ActionBoutonGems();
        engine().runFor(1.0, 1.0 / 60);
        // Read one second after the answer, leaving time for the prompt to close and the menu to
        // react.
        EXPECT_EQ(MenuDefilantVertical::bDeplie, c.deplie);
    }
}
