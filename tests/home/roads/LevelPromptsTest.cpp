// The level's prompts on the pop-up framework: the out-of-moves offer with
// its bonus pieces, the buy-a-life prompt, and one answer per opening.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataPopUp_AchatVie.h"
#include "app/DataPopUp_CoupsEpuises.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "app/DataPopUpCollecteInactive.h"
#include "app/DataPopUpReactive.h"
#include "app/DataPopUp_Tirelire.h"
#include "home/DataPopUp_Aide3.h"
#include "home/PopUpAchatVie.h"
#include "home/PopUpAide3.h"
#include "home/PopUpCollecteInactive.h"
#include "home/PopUp_Reactiver.h"
#include "home/PopUp_Tirelire.h"
#include "home/PopUpCoupsEpuises.h"
#include "match3/model/ModelItemM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "net/ModelJoueur.h"
#include "platform/Clock.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "ui/BoutonBase.h"
#include "ui/Timer.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

class LevelPromptsTest : public NavigationFixture {
public:
    LevelPromptsTest() : horloge(1'700'000'000) {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        montrer(Scenes::Home);
        CaseMatch3::PiecesWannaChange.clear();
        PopUpCoupsEpuises::PositionPourLePlus = 0;
        ControllerM3::ReinitPiecesSpeciales = false;
    }
    ~LevelPromptsTest() override {
        CaseMatch3::PiecesWannaChange.clear();
        ControllerM3::ReinitPiecesSpeciales = false;
        ModelJoueur::NbGems = 0;
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        LocaleParser::SetLocale({}, "");
        ControllerM3::ResetForTesting();
        // The share a piggy bank's close asks stays in flight past the test:
        // the game's reset ends it, or the next test's share waits behind it.
        FacebookController::OnResetGame();
    }
    template <class P>
    static P* affiche() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->isShow ? p->gameObject().template getComponent<P>() : nullptr;
    }
    // Opens the request and waits until the pop-up is fully shown.
    template <class P>
    P* ouvrir(std::shared_ptr<DataPopUp> r) {
        PopUpsManager::InstancierPopUp(std::move(r));
        engine().runUntil([] { return affiche<P>() && affiche<P>()->PopupReady(); }, 2, 0.01);
        return affiche<P>();
    }
    // A player's tap on the shown pop-up's button of that name, taken on the next frame.
    static void taper(const char* bouton) {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        GameObject* o = p ? p->gameObject().findChild(bouton) : nullptr;
        ASSERT_NE(o, nullptr) << bouton;
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
    }
    std::shared_ptr<DataPopUp_CoupsEpuises> offre() {
        auto r = std::make_shared<DataPopUp_CoupsEpuises>();
        r->titre = "Out of moves!";
        r->texte = "You still have 4 cells to colour!";
        r->coupsAchat = 5;
        r->PrixGem = 9;
        r->ActionBouton = platform::Callback::lambda([this] { ++achats; });
        r->onClose = platform::Callback::lambda([this] { ++suites; });
        return r;
    }
    std::shared_ptr<DataPopUpReactive> reactiver() {
        auto r = std::make_shared<DataPopUpReactive>();
        r->titre = "Harvest";
        r->txtno = "No";
        r->txtoui = "25";
        r->ActionOui = platform::Callback::lambda([this] { ++achats; });
        r->ActionNon = platform::Callback::lambda([this] { ++suites; });
        return r;
    }
    std::shared_ptr<DataPopUpCollecteInactive> collecte() {
        auto r = std::make_shared<DataPopUpCollecteInactive>();
        r->titre = "Harvest";
        r->ActionOui = platform::Callback::lambda([this] { ++achats; });
        r->ActionNon = platform::Callback::lambda([this] { ++suites; });
        return r;
    }
    // A piggy bank won on the last move of a level not won: counted by the
    // out-of-moves path its close runs.
    std::shared_ptr<DataPopUp_Tirelire> tirelire() {
        ControllerM3::CheckAfterGainTirelire = true;
        ModelPartieMatch3::SetMove(0);
        auto r = std::make_shared<DataPopUp_Tirelire>();
        r->titre = "Piggy bank!";
        r->NextCagnotte = "$1.00";
        ControllerM3::OutOfMoveHook = platform::Callback::lambda([this] { ++achats; });
        return r;
    }
    static void pieces(int n) {
        CaseMatch3::PiecesWannaChange.clear();
        for (int k = 0; k < n; ++k)
            CaseMatch3::PiecesWannaChange.emplace_back(static_cast<float>(k % 2 ? ModelItemM3::Mega : 2), 3.0f);
    }
    static float x(GameObject* o) { return RectTransform::of(*o).anchoredPosition().x; }
    static float y(GameObject* o) { return RectTransform::of(*o).anchoredPosition().y; }

    platform::ScopedClock horloge;
    int achats = 0;
    int suites = 0;
};

// The bonus pieces: the step shrinks from 50 to 38 above five pieces and the
// row is centred; with none there is no plus sign and the moves sit low.
TEST_F(LevelPromptsTest, TheBonusPiecesAreLaidOutByTheirCount) {
    struct Cas {
        int n;
        std::vector<float> xs;
        float plusX;
        bool plus;
        float coupsY;
    };
    const std::vector<Cas> cas{
        {0, {}, 0, false, 14.6f},
        {5, {-132, -44, 44, 132, 220}, -220, true, 45.9f},
        {6, {-124, -62, 0, 62, 124, 186}, -186, true, 45.9f},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.n) + " pieces");
        pieces(c.n);
        auto* p = ouvrir<PopUpCoupsEpuises>(offre());
        ASSERT_NE(p, nullptr);
        GameObject* l = p->LayoutForItems.get();
        ASSERT_EQ(l->childCount(), c.xs.size());
        for (std::size_t k = 0; k < c.xs.size(); ++k) {
            EXPECT_FLOAT_EQ(x(l->child(k)), c.xs[k]);
            EXPECT_FLOAT_EQ(y(l->child(k)), 4.4f);
        }
        EXPECT_EQ(p->PlusSuperOrMega->activeSelf(), c.plus);
        if (c.plus) {
            EXPECT_FLOAT_EQ(x(p->PlusSuperOrMega.get()), c.plusX);
            EXPECT_FLOAT_EQ(y(p->PlusSuperOrMega.get()), -65);
        }
        EXPECT_FLOAT_EQ(x(p->CoupsParent.get()), 0);
        EXPECT_FLOAT_EQ(y(p->CoupsParent.get()), c.coupsY);
        EXPECT_TRUE(CaseMatch3::PiecesWannaChange.empty()) << "the list is taken once drawn";
        EXPECT_EQ(p->Coups5->text(), "+ 5");
        EXPECT_EQ(p->BoutonAcheterCoups->text(), "9");
        // A Mega of a gift colour shows the colour bomb's image.
        if (c.n > 1) {
            auto* img = l->child(1)->getComponent<platform::ui::Image>();
            ASSERT_NE(img, nullptr);
            EXPECT_EQ(img->sprite()->name(), platform::ArtCatalog::boardPieceSprite(19));
        }
        PopUpsManager::CloseAllPopUp();
        run(0.2);
    }
}

// Buying with too few gems keeps the pieces (the purchase will ask for gems)
// and runs the purchase, not the continuation; with the gems the pieces go to
// the board. The close button runs the continuation only.
TEST_F(LevelPromptsTest, BuyRunsThePurchaseAndCloseTheContinuation) {
    ModelPartieMatch3::achat_coup_prix = 9;
    for (int gems : {8, 9}) {
        SCOPED_TRACE(std::to_string(gems) + " gems");
        achats = suites = 0;
        ModelJoueur::NbGems = gems;
        pieces(3);
        auto* p = ouvrir<PopUpCoupsEpuises>(offre());
        ASSERT_NE(p, nullptr);
        run(0.4);
        taper("BoutonAcheter");
        run(0.02);
        EXPECT_EQ(p->LayoutForItems->childCount(), gems < 9 ? 3u : 0u);
        run(1);
        EXPECT_EQ(achats, 1);
        EXPECT_EQ(suites, 0);
        EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
    }
    achats = suites = 0;
    auto* p = ouvrir<PopUpCoupsEpuises>(offre());
    ASSERT_NE(p, nullptr);
    run(0.4);
    taper("BoutonClose");
    run(1);
    EXPECT_EQ(achats, 0);
    EXPECT_EQ(suites, 1);
}

// Each answer, tapped twice (before the close guard and after), acts once and
// the pop-up closes once the guard allows.
TEST_F(LevelPromptsTest, ADoubleTapGivesOneAnswer) {
    struct Cas {
        const char* nom;
        std::function<void(LevelPromptsTest&)> ouvrir;
        std::function<void()> taper;
        std::function<int()> effets;
    };
    int paye = 0, demande = 0;
    ModelJoueur::NbGems = 50;
    auto vie = [&] {
        auto r = std::make_shared<DataPopUp_AchatVie>();
        r->PayByGem = platform::Callback::lambda([&] { ++paye; });
        r->FreeAction = platform::Callback::lambda([&] { ++demande; });
        return r;
    };
    const std::vector<Cas> cas{
        {"moves buy", [](LevelPromptsTest& t) { t.ouvrir<PopUpCoupsEpuises>(t.offre()); },
         [] { taper("BoutonAcheter"); }, [&] { return achats; }},
        {"moves close", [](LevelPromptsTest& t) { t.ouvrir<PopUpCoupsEpuises>(t.offre()); },
         [] { taper("BoutonClose"); }, [&] { return suites; }},
        {"life buy", [&](LevelPromptsTest& t) { t.ouvrir<PopUpAchatVie>(vie()); },
         [] { taper("BoutonGems"); }, [&] { return paye; }},
        {"life ask", [&](LevelPromptsTest& t) { t.ouvrir<PopUpAchatVie>(vie()); },
         [] { taper("BoutonFB"); }, [&] { return demande; }},
        {"reactivation yes", [](LevelPromptsTest& t) { t.ouvrir<PopUp_Reactiver>(t.reactiver()); },
         [] { taper("BoutonOui"); }, [&] { return achats; }},
        {"harvest no", [](LevelPromptsTest& t) { t.ouvrir<PopUpCollecteInactive>(t.collecte()); },
         [] { taper("BoutonNon"); }, [&] { return suites; }},
        {"piggy continue", [](LevelPromptsTest& t) { t.ouvrir<PopUp_Tirelire>(t.tirelire()); },
         [] { taper("BoutonContinuer"); }, [&] { return achats; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        achats = suites = paye = demande = 0;
        c.ouvrir(*this);
        ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
        ASSERT_TRUE(PopUpsManager::ActifPopUpPortrait->isShow);
        const KindOfPopup k = kindAffiche();
        run(0.1);
        c.taper();
        run(0.02);
        if (PopUpsManager::ActifPopUpPortrait && PopUpsManager::ActifPopUpPortrait->isShow) c.taper();
        run(0.5);
        if (kindAffiche() == k && PopUpsManager::ActifPopUpPortrait->isShow) c.taper();
        run(1);
        EXPECT_EQ(c.effets(), 1);
        EXPECT_NE(kindAffiche(), k) << "closed once the guard allowed";
        PopUpsManager::CloseAllPopUp();
        run(0.1);
    }
}

// The life prompt: its countdown to the next life, and a countdown reaching
// zero (also one already at zero) ends the prompt.
TEST_F(LevelPromptsTest, TheLifeCountdownEndsThePrompt) {
    for (int reste : {3, 0}) {
        SCOPED_TRACE(std::to_string(reste) + " s left");
        ModelViesM3::prochain = static_cast<int>(platform::Clock::nowSeconds()) + reste;
        ModelViesM3::SetDispo(0);
        auto r = std::make_shared<DataPopUp_AchatVie>();
        r->titre = "Out of lives!";
        PopUpsManager::InstancierPopUp(r);
        run(0.3);
        if (reste > 0) {
            auto* p = affiche<PopUpAchatVie>();
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->Time->gameObject().activeSelf());
            EXPECT_FALSE(p->Time->texte->text().empty());
            EXPECT_TRUE(p->HaveToDeplierMenu) << "no life left";
        }
        platform::Clock::advance(std::chrono::seconds(reste));
        ASSERT_TRUE(engine().runUntil([] { return kindAffiche() == KindOfPopup::Vide; }, 3, 0.05));
    }
}

// The harvest questions: the warning's "no" loses the level and has the bonus
// pieces chosen again, its "yes" goes back to the offer; the reactivation's
// "no" runs no callback.
TEST_F(LevelPromptsTest, TheHarvestAnswers) {
    struct Cas {
        const char* nom;
        bool collecte;
        bool oui;
        int achats, suites;
        bool reinit;
    };
    for (const Cas& c : {Cas{"warning yes", true, true, 1, 0, false}, Cas{"warning no", true, false, 0, 1, true},
                         Cas{"reactivation yes", false, true, 1, 0, false},
                         Cas{"reactivation no", false, false, 0, 0, false}}) {
        SCOPED_TRACE(c.nom);
        achats = suites = 0;
        ControllerM3::ReinitPiecesSpeciales = false;
        PopUp_Reactiver* p = c.collecte ? ouvrir<PopUpCollecteInactive>(collecte()) : ouvrir<PopUp_Reactiver>(reactiver());
        ASSERT_NE(p, nullptr);
        taper(c.oui ? "BoutonOui" : "BoutonNon");
        run(1);
        EXPECT_EQ(achats, c.achats);
        EXPECT_EQ(suites, c.suites);
        EXPECT_EQ(ControllerM3::ReinitPiecesSpeciales, c.reinit);
        EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
    }
    ControllerM3::ReinitPiecesSpeciales = false;
}

// The pulsing help scales its objects in, out 2.5 s later and in again 0.3 s
// after that; once closed, no new pulse starts.
TEST_F(LevelPromptsTest, TheHelpPulseStopsAfterTheClose) {
    auto* p = ouvrir<PopUpAide3>(std::make_shared<DataPopUp_Aide3>());
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->MesObjects.empty());
    auto echelle = [p] { return RectTransform::of(*p->MesObjects[0]).localScale().x; };
    run(0.4);
    EXPECT_NEAR(echelle(), 1, 1e-3);
    run(2.12);
    EXPECT_NEAR(echelle(), 0, 1e-3);
    run(0.5);
    EXPECT_NEAR(echelle(), 1, 1e-3) << "pulsing again";
    EXPECT_EQ(p->NumEnCour, PopUpAide3::aide2);
    taper("BoutonClose");
    run(6);
    EXPECT_TRUE(p->StopTimeout);
    EXPECT_NEAR(echelle(), 0, 1e-3) << "the hide already scheduled ran; no show after it";
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
}

// The piggy bank won on the last move of a level not won: when the pop-up
// has gone the out-of-moves path runs first, then the share; one piggy bank
// is made per opening, and it flies into the level's.
TEST_F(LevelPromptsTest, ThePiggyBankOnTheLastMoveGoesOutOfMovesFirst) {
    std::vector<std::string> ordre;
    ControllerM3::OutOfMoveHook = platform::Callback::lambda([&] {
        ordre.push_back(ControllerM3::FeedToDo == TypeFeed::FEED_GAIN_TIRELIRE ? "out of moves" : "late");
    });
    ControllerM3::_isWin = false;
    ControllerM3::CheckAfterGainTirelire = true;
    ModelPartieMatch3::SetMove(0);
    auto r = std::make_shared<DataPopUp_Tirelire>();
    r->NextCagnotte = "$1.00";
    auto* p = ouvrir<PopUp_Tirelire>(r);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->TirelireObject.get(), nullptr);
    EXPECT_EQ(p->ProchaineCagnotte->text(), "+ $1.00");
    p->UpdateView();
    EXPECT_EQ(p->ParentPigInitial->childCount(), 1u) << "a refresh makes no second piggy bank";
    taper("BoutonContinuer");
    taper("BoutonContinuer");
    run(2);
    ASSERT_EQ(ordre.size(), 1u);
    EXPECT_EQ(ordre[0], "out of moves");
    EXPECT_EQ(kindAffiche(), KindOfPopup::Dialogue) << "then the piggy-bank share is offered";
    EXPECT_FALSE(ControllerM3::CheckAfterGainTirelire);
    EXPECT_EQ(p->ParentPigInitial->childCount(), 0u);
    PopUpsManager::CloseAllPopUp();
    ControllerM3::OutOfMoveHook = {};
}

}  // namespace
