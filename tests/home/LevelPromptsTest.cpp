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
#include "app/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "home/PopUpAchatVie.h"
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
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/Timer.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

// Runs the prompts over the home view with a set clock. Counters raised by the request's callbacks
// tell which answer took effect, while affiche() and ouvrir() give typed access to the pop-up on
// screen.
class LevelPromptsTest : public NavigationFixture {
public:
    LevelPromptsTest() : horloge(1'700'000'000) {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        montrer(Scenes::Home);
        // The piece list and the two values after it are static, so whatever an earlier test left
        // in them is cleared before the first offer is drawn.
        CaseMatch3::PiecesWannaChange.clear();
        PopUpCoupsEpuises::PositionPourLePlus = 0;
        ControllerM3::ReinitPiecesSpeciales = false;
    }
    // Gems, lives, level values and texts are static too and go back to their defaults here, even
    // when a test stopped early on a failed ASSERT.
    ~LevelPromptsTest() override {
        CaseMatch3::PiecesWannaChange.clear();
        ControllerM3::ReinitPiecesSpeciales = false;
        ModelJoueur::NbGems = 0;
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        LocaleParser::SetLocale({}, "");
    }
    template <class P>
    static P* affiche() {
        // Gives null in three cases: no active pop-up, one that is not shown, or one of another
        // type. Callers can therefore use it both as a question and as an access.
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->isShow ? p->gameObject().template getComponent<P>() : nullptr;
    }
    // Opens the request and waits until the pop-up is fully shown.
    template <class P>
    P* ouvrir(std::shared_ptr<DataPopUp> r) {
        // Waits at most 2 seconds in steps of 0.01. The outcome of the wait is not checked here:
        // if no pop-up of type P is on screen, the caller gets null and can assert on it.
        PopUpsManager::InstancierPopUp(std::move(r));
        engine().runUntil([] { return affiche<P>() && affiche<P>()->PopupReady(); }, 2, 0.01);
        return affiche<P>();
    }
    // The purchase and the continuation raise separate counters, so a test can see that one ran
    // and the other did not. The callbacks hold this fixture by pointer and must not run after it
    // is gone.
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
    static void pieces(int n) {
        CaseMatch3::PiecesWannaChange.clear();
        // Kinds alternate, starting with 2: three pieces give 2, Mega, 2. The piece at index 1 is
        // therefore a Mega whenever there are at least two, which the layout test relies on.
        for (int k = 0; k < n; ++k)
            CaseMatch3::PiecesWannaChange.emplace_back(static_cast<float>(k % 2 ? ModelItemM3::Mega : 2), 3.0f);
    }
    static float x(GameObject* o) { return RectTransform::of(*o).anchoredPosition().x; }
    static float y(GameObject* o) { return RectTransform::of(*o).anchoredPosition().y; }

    // Sets the time for the whole test; the countdown test moves it forward by hand.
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
    // The plus sign counts as one more place at the left of the row. Five pieces make six places
    // 50 apart, from -125 to 125; six pieces make seven places 38 apart, from -114 to 114. Both
    // rows are centred on 0.
    const std::vector<Cas> cas{
        {0, {}, 0, false, 14.6f},
        {5, {-75, -25, 25, 75, 125}, -125, true, 45.9f},
        {6, {-76, -38, 0, 38, 76, 114}, -114, true, 45.9f},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.n) + " pieces");
        // The list is refilled on each round because drawing the offer empties it.
        pieces(c.n);
        auto* p = ouvrir<PopUpCoupsEpuises>(offre());
        ASSERT_NE(p, nullptr);
        GameObject* l = p->LayoutForItems.get();
        // Must hold before the loop below, which reads children by index.
        ASSERT_EQ(l->childCount(), c.xs.size());
        for (std::size_t k = 0; k < c.xs.size(); ++k) {
            EXPECT_FLOAT_EQ(x(l->child(k)), c.xs[k]);
            EXPECT_FLOAT_EQ(y(l->child(k)), 4.4f);
        }
        EXPECT_EQ(p->PlusSuperOrMega->activeSelf(), c.plus);
        // With no piece only the hidden state of the plus sign matters, so its position is left
        // unchecked.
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
            // Index 1 holds the first Mega that pieces() places, hence the n > 1 condition above.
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
    // The two sides of the price of 9: with 8 gems the three pieces stay in the layout, with 9
    // they leave it.
    for (int gems : {8, 9}) {
        SCOPED_TRACE(std::to_string(gems) + " gems");
        achats = suites = 0;
        ModelJoueur::NbGems = gems;
        pieces(3);
        auto* p = ouvrir<PopUpCoupsEpuises>(offre());
        ASSERT_NE(p, nullptr);
        run(0.4);
        p->ActionBouton();
        // Read straight after the tap, before time runs on. Once the pop-up has closed, p must no
        // longer be used.
        EXPECT_EQ(p->LayoutForItems->childCount(), gems < 9 ? 3u : 0u);
        run(1);
        EXPECT_EQ(achats, 1);
        EXPECT_EQ(suites, 0);
        // The pop-up closes in both rounds, with or without enough gems.
        EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
    }
    // The last purchase left achats at 1, so both counters start again from zero for the close
    // button.
    achats = suites = 0;
    auto* p = ouvrir<PopUpCoupsEpuises>(offre());
    ASSERT_NE(p, nullptr);
    run(0.4);
    p->Fermer();
    run(1);
    EXPECT_EQ(achats, 0);
    EXPECT_EQ(suites, 1);
}

// Each answer, tapped twice (before the close guard and after), acts once and
// the pop-up closes once the guard allows.
TEST_F(LevelPromptsTest, ADoubleTapGivesOneAnswer) {
    // The tap is a function that looks the pop-up up again each time instead of keeping a pointer
    // that could outlive it. The effect is a function as well, so the counter is read after the
    // taps and not when the table is built.
    struct Cas {
        const char* nom;
        std::function<void(LevelPromptsTest&)> ouvrir;
        std::function<void()> taper;
        std::function<int()> effets;
    };
    int paye = 0, demande = 0;
    // 50 gems cover the offer's price of 9.
    ModelJoueur::NbGems = 50;
    // The callbacks refer to this test's local counters, so prompts made here must be finished
    // before the test returns.
    auto vie = [&] {
        auto r = std::make_shared<DataPopUp_AchatVie>();
        r->PayByGem = platform::Callback::lambda([&] { ++paye; });
        r->FreeAction = platform::Callback::lambda([&] { ++demande; });
        return r;
    };
    const std::vector<Cas> cas{
        {"moves buy", [](LevelPromptsTest& t) { t.ouvrir<PopUpCoupsEpuises>(t.offre()); },
         [] { affiche<PopUpCoupsEpuises>()->ActionBouton(); }, [&] { return achats; }},
        {"moves close", [](LevelPromptsTest& t) { t.ouvrir<PopUpCoupsEpuises>(t.offre()); },
         [] { affiche<PopUpCoupsEpuises>()->Fermer(); }, [&] { return suites; }},
        {"life buy", [&](LevelPromptsTest& t) { t.ouvrir<PopUpAchatVie>(vie()); },
         [] { affiche<PopUpAchatVie>()->ActionBoutonGems(); }, [&] { return paye; }},
        {"life ask", [&](LevelPromptsTest& t) { t.ouvrir<PopUpAchatVie>(vie()); },
         [] { affiche<PopUpAchatVie>()->ActionBoutonFB(); }, [&] { return demande; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        achats = suites = paye = demande = 0;
        c.ouvrir(*this);
        // Only 0.1 second passes before the first two taps, which lands them ahead of the close
        // guard.
        run(0.1);
        c.taper();
        c.taper();
        run(0.5);
        // The third tap is made only while a pop-up is still shown; after that affiche() would
        // give null and the tap would dereference it.
        if (PopUpsManager::ActifPopUpPortrait && PopUpsManager::ActifPopUpPortrait->isShow) c.taper();
        run(1);
        EXPECT_EQ(c.effets(), 1);
        EXPECT_EQ(kindAffiche(), KindOfPopup::Vide) << "closed once the guard allowed";
    }
}

// The life prompt: its countdown to the next life, and a countdown reaching
// zero (also one already at zero) ends the prompt.
TEST_F(LevelPromptsTest, TheLifeCountdownEndsThePrompt) {
    // A countdown with 3 seconds to go and one that is already over when the prompt opens.
    for (int reste : {3, 0}) {
        SCOPED_TRACE(std::to_string(reste) + " s left");
        ModelViesM3::prochain = static_cast<int>(platform::Clock::nowSeconds()) + reste;
        ModelViesM3::SetDispo(0);
        auto r = std::make_shared<DataPopUp_AchatVie>();
        r->titre = "Out of lives!";
        // Opened directly instead of through ouvrir(), which waits for a ready pop-up: with 0
        // seconds left the prompt may end before that.
        PopUpsManager::InstancierPopUp(r);
        run(0.3);
        // The fields are read only when time remains, since with 0 seconds the prompt may already
        // be closed.
        if (reste > 0) {
            auto* p = affiche<PopUpAchatVie>();
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->Time->gameObject().activeSelf());
            EXPECT_FALSE(p->Time->texte->text().empty());
            EXPECT_TRUE(p->HaveToDeplierMenu) << "no life left";
        }
        // Brings the clock exactly to the moment of the next life; for the second case it advances
        // by nothing.
        platform::Clock::advance(std::chrono::seconds(reste));
        ASSERT_TRUE(engine().runUntil([] { return kindAffiche() == KindOfPopup::Vide; }, 3, 0.05));
    }
}

}  // namespace
