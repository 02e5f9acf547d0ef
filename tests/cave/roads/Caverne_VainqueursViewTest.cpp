/*
 * Opens the winners' scenes in a test engine, steps time by hand and reads positions, texts and
 * shown winners back from the live objects. One group covers the scrolling ribbons, a second the
 * paged list with its arrows and swipes, a third a single card that turns over. Bloc fills the
 * static model first, then the screen size is set and the scene opened, since layout and cards are
 * worked out from both. Winners carry the number 1000 plus their place, so a card's content tells
 * which place it took.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "cave/Caverne_VainqueursView.h"
#include "cave/Defilez.h"
#include "cave/Gagnant.h"
#include "cave/MasterDefilement.h"
#include "cave/ModelPreCaverne.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

// A block of n winners numbered 1000 + their place.
void Bloc(int n) {
    // The new list replaces the old one whole. Here total equals the list's length; the paging
    // tests raise it afterwards to act as if more winners existed than were loaded.
    std::vector<ModelGagnant> l;
    for (int i = 0; i < n; ++i) {
        ModelGagnant g;
        g.id_gagnant = 1000 + i;
        g.name = "Gift " + std::to_string(i);
        g.prix = 10.5f + i;
        l.push_back(g);
    }
    ModelPreCaverne::liste_gagnants = l;
    ModelPreCaverne::total = n;
    // The fraction matters: the title test expects $1,234.00, so the cents are dropped rather than
    // rounded up to 1,235.
    ModelPreCaverne::prix_total = 1234.56f;
}

// Shared by the ribbon, list and card tests, as they need the same engine, texts and clean
// statics.
class Caverne_VainqueursViewTest : public testing_support::EngineFixture {
protected:
    Caverne_VainqueursViewTest() {
        // These managers keep static state that would otherwise carry over from the test before.
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ModelPreCaverne::Reset();
        // Loads the built-in English texts, which the checks on the title and on the page label
        // rely on.
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        // Scenes have to be registered before AfficherVue can open one by name.
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        // Cleared after the first frame, so whatever that frame did to the flag no longer counts.
        GameController::InitCanceled = false;
    }
    ~Caverne_VainqueursViewTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        ModelPreCaverne::Reset();
        ModelJoueur::AccesCaverne = 0;
        // Static as well: a pause left on by one test would freeze the ribbons of the next.
        Caverne_VainqueursView::StopMouvement = false;
        LocaleParser::SetLocale({}, "");
    }
    // The size is set before the scene opens because the number of ribbons depends on it. Once the
    // change of view is over, 0.2 s more lets the scene settle. The result is null if no view came
    // up, so callers assert it.
    Caverne_VainqueursView* Ouvrir(int w, int h) {
        platform::ui::Screen::setSize(w, h);
        GameController::AfficherVue(Scenes::Caverne_Vainqueurs);
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.02);
        engine().runFor(0.2, 0.02);
        return Caverne_VainqueursView::Instance;
    }
    // Looks a card up by its object name: rang counts from 1 and index from 0, so (2, 0) finds
    // Gagnant_2_0. A missing ribbon holder, card or component gives null.
    static Defilez* Carte(Caverne_VainqueursView* v, int rang, int index) {
        GameObject* o = v->gameObject().findChild("Rubans");
        if (!o) return nullptr;
        o = o->findChild("Gagnant_" + std::to_string(rang) + "_" + std::to_string(index));
        return o ? o->getComponent<Defilez>() : nullptr;
    }
    // Turns the number back into a place: 1006 gives 6. An empty card gives -1, which no place can
    // be.
    static int Montre(Defilez* d) {
        const auto& g = d->carte->MonGagnant();
        return g ? g->id_gagnant - 1000 : -1;
    }
};

TEST_F(Caverne_VainqueursViewTest, OneRibbonUpTo1230AndTwoAbove) {
    Bloc(30);
    struct Cas {
        int w, h;
        bool deux;
    };
    // Matched by width on 768: 768 x 1230 is the last height with one ribbon.
    for (const Cas& c : std::vector<Cas>{{768, 1024, false}, {768, 1230, false}, {768, 1240, true}, {720, 1280, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto* v = Ouvrir(c.w, c.h);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(MasterDefilement::Have2Ranks, c.deux) << MasterDefilement::SizeScreen;
        auto* d = Carte(v, 2, 0);
        ASSERT_NE(d, nullptr);
        // The second ribbon's cards exist in both layouts; with one ribbon they are scaled to zero
        // rather than left out, so the lookup above must succeed either way.
        EXPECT_FLOAT_EQ(RectTransform::of(d->gameObject()).localScale().x, c.deux ? 1.0f : 0.0f);
        // The ribbons stand between the title and the gifts' bar below it,
        // touching neither; two stand one above the other without touching.
        ASSERT_TRUE(v->DejaXKdos && v->RectKdosSee);
        // World y grows upward, so y is the lower edge and yMax the upper one. The checks below
        // allow one unit for rounding.
        const float haut = RectTransform::of(v->DejaXKdos->gameObject()).worldRect().y;
        const float bas = v->RectKdosSee->worldRect().yMax();
        const platform::ui::Rect r1 = RectTransform::of(Carte(v, 1, 0)->gameObject()).worldRect();
        EXPECT_LE(r1.yMax(), haut + 1) << "the ribbon runs into the title";
        EXPECT_GE(r1.y, bas - 1) << "the ribbon runs into the gifts' bar";
        if (c.deux) {
            const platform::ui::Rect r2 = RectTransform::of(d->gameObject()).worldRect();
            EXPECT_LE(r2.yMax(), r1.y + 1) << "the ribbons overlap";
            EXPECT_GE(r2.y, bas - 1) << "the second ribbon runs into the gifts' bar";
        }
        // Leaving for Home lets the next row open the scene anew at its own size.
        GameController::AfficherVue(Scenes::Home);
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.02);
    }
}

// Card 0 of the first ribbon shows 6, then 12, 0, 6 at its wraps; card 2
// shows 8, then 2, 8; the second ribbon cycles from 15. 14 and 29 never show.
TEST_F(Caverne_VainqueursViewTest, RibbonCardsCycleThroughTheirWinners) {
    Bloc(30);
    auto* v = Ouvrir(720, 1280);
    ASSERT_NE(v, nullptr);
    Defilez* c0 = Carte(v, 1, 0);
    Defilez* c2 = Carte(v, 1, 2);
    ASSERT_TRUE(c0 && c2);
    // A card starts six places after its own index: 0 gives 6 and 2 gives 8. The second ribbon
    // begins at 15, so its card 0 shows 21.
    EXPECT_EQ(Montre(c0), 6);
    EXPECT_EQ(Montre(c2), 8);
    EXPECT_EQ(Montre(Carte(v, 2, 0)), 21);
    std::vector<int> vus0, vus2;
    for (int i = 0; i < 3; ++i) {
        c0->ReactualiseMesDatas();
        vus0.push_back(Montre(c0));
        c2->ReactualiseMesDatas();
        vus2.push_back(Montre(c2));
    }
    // Each wrap moves on six places inside the ribbon's half of the list. From 12 card 0 would
    // reach 18, beyond the first half, so it returns to 0. From 8 card 2 would reach 14, the place
    // left out, so it returns to 2.
    EXPECT_EQ(vus0, (std::vector<int>{12, 0, 6}));
    EXPECT_EQ(vus2, (std::vector<int>{2, 8, 2}));
    for (int rang = 1; rang <= 2; ++rang)
        for (int i = 0; i < 6; ++i) {
            Defilez* d = Carte(v, rang, i);
            // The cycles traced above are two and three places long, so twelve wraps go round them
            // several times.
            for (int k = 0; k < 12; ++k) {
                d->ReactualiseMesDatas();
                EXPECT_NE(d->IndexActuel, 14);
                EXPECT_NE(d->IndexActuel, 29);
            }
        }
}

// 5 units a second to the left; past -700 a card comes back 1560 further on
// with its next winner; a pause freezes the ribbons and a resume restarts them.
TEST_F(Caverne_VainqueursViewTest, RibbonsScrollWrapAndStopOnPause) {
    Bloc(30);
    auto* v = Ouvrir(768, 1024);
    ASSERT_NE(v, nullptr);
    Defilez* c0 = Carte(v, 1, 0);
    auto& rt = RectTransform::of(c0->gameObject());
    const float x0 = rt.anchoredPosition().x;
    engine().runFor(2, 0.02);
    // Two seconds at 5 units a second make 10. One 0.02 s step moves 0.1, so the tolerance covers
    // a step more or less.
    EXPECT_NEAR(rt.anchoredPosition().x, x0 - 10, 0.2);
    v->PauseView();
    const float x1 = rt.anchoredPosition().x;
    engine().runFor(2, 0.02);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, x1);
    v->ResumeView();
    engine().runFor(1, 0.02);
    EXPECT_LT(rt.anchoredPosition().x, x1);
    // Only 0.05 short of the edge while a step moves 0.1, so the first of the two steps below
    // carries the card past -700 and it comes back near 860.
    rt.setAnchoredPosition({-699.95f, rt.anchoredPosition().y});
    const int avant = Montre(c0);
    engine().runFor(0.04, 0.02);
    EXPECT_NEAR(rt.anchoredPosition().x, -700 + 1560, 0.5);
    EXPECT_NE(Montre(c0), avant);
}

// A short list: a place past its end empties the card instead of reading out of it.
TEST_F(Caverne_VainqueursViewTest, APlacePastTheListEmptiesTheCard) {
    // Places 0 to 6 exist. Card 0 starts at 6, the last one; card 1 would start at 7 and card 3 of
    // the second ribbon at 24, both past the end.
    Bloc(7);
    auto* v = Ouvrir(768, 1024);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Montre(Carte(v, 1, 0)), 6);
    Defilez* c1 = Carte(v, 1, 1);
    EXPECT_EQ(Montre(c1), -1);
    EXPECT_EQ(c1->carte->NomCadeau->text(), "");
    EXPECT_EQ(Montre(Carte(v, 2, 3)), -1);
    // No list at all.
    ModelPreCaverne::liste_gagnants.reset();
    // The list is an optional, so the card has to handle its absence as well as a place beyond its
    // length.
    Carte(v, 1, 0)->ReactualiseMesDatas();
    EXPECT_EQ(Montre(Carte(v, 1, 0)), -1);
}

TEST_F(Caverne_VainqueursViewTest, TextsAndTheCaveButtonByAccess) {
    Bloc(30);
    for (int acces : {0, 1}) {
        SCOPED_TRACE(acces);
        // Set before the scene opens, so the view comes up with this access already in the model.
        ModelJoueur::AccesCaverne = acces;
        auto* v = Ouvrir(768, 1024);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->DejaXKdos && v->PourvoirlesKdos && v->PourOuvrir && v->BoutonCliquerIci);
        const std::string total = v->DejaXKdos->text();
        EXPECT_NE(total.find("30"), std::string::npos) << total;
        // The text's own "$" goes: the formatted amount brings the currency.
        EXPECT_NE(total.find("worth $1,234.00!"), std::string::npos) << total;
        EXPECT_FALSE(v->PourvoirlesKdos->text().empty());
        EXPECT_FALSE(v->PourOuvrir->text().empty());
        // The button and the grey object must agree: with access the button works and the grey one
        // is hidden, without it the reverse.
        EXPECT_EQ(v->BoutonCliquerIci->enabled(), acces > 0);
        EXPECT_EQ(v->BoutonInvisibleGris->activeSelf(), acces == 0);
        GameController::AfficherVue(Scenes::Home);
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.02);
    }
}

}  // namespace

#include "cave/ArrowsBoutons.h"
#include "cave/PreCadeauxView.h"
#include "cave/PreCaverneController.h"

namespace {

TEST(PreCadeauxLayout, RowsAndSpacingByHeight) {
    struct Cas {
        float h;
        int rangs;
        float spacing;
    };
    // With one row the spacing is a quarter of what 0.8 of the height leaves above 530: 1050 gives
    // (840 - 530) / 4 = 77.5. Somewhere between 1050 and 1100 a second row fits, and the spacing
    // drops to 18.6.
    for (const Cas& c : std::vector<Cas>{{1100, 2, 18.6f}, {1024, 1, (0.8f * 1024 - 530) / 4}, {1050, 1, 77.5f}}) {
        float s = 0;
        EXPECT_EQ(PreCadeauxView::CalculeSpacingEtRanks(c.h, s), c.rangs) << c.h;
        EXPECT_NEAR(s, c.spacing, 1e-3) << c.h;
    }
}

TEST_F(Caverne_VainqueursViewTest, TheListShowsItsPageAndGreysTheArrowsAtItsEnds) {
    Bloc(30);
    // Set after Bloc, which writes 30. The page count follows this total and not the loaded list:
    // 100 winners at 6 a page make 17 pages.
    ModelPreCaverne::total = 100;
    platform::ui::Screen::setSize(768, 1100);
    GameController::AfficherVue(Scenes::PreCaverne);
    engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.02);
    engine().runFor(0.2, 0.02);
    auto* v = PreCadeauxView::Instance;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Rangs, 2);
    EXPECT_NEAR(v->Spacing, 18.6f, 1e-3);
    EXPECT_FLOAT_EQ(v->RectFooter->sizeDelta().y, 71.5f);
    // Two rows of three cards; the row count comes from the height set above.
    EXPECT_EQ(PreCaverneController::Item_Par_Page(), 6);
    ASSERT_EQ(v->MesGagnants.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v->MesGagnants[static_cast<std::size_t>(i)]->MonGagnant()->id_gagnant, 1000 + i);
    EXPECT_EQ(v->Page->text(), "Page 1/17");
    ASSERT_EQ(v->Fleches.size(), 4u);
    // On page 1 the first two arrows have nowhere to lead and are greyed, while the third can go
    // on.
    EXPECT_FALSE(v->Fleches[0]->Actif());
    EXPECT_FALSE(v->Fleches[1]->Actif());
    EXPECT_TRUE(v->Fleches[2]->Actif());
    // One page on through the arrow: winners 6 to 11 of the block at hand.
    PreCaverneController::Suivant();
    EXPECT_EQ(v->MesGagnants[0]->MonGagnant()->id_gagnant, 1006);
    EXPECT_TRUE(v->Fleches[0]->Actif());
    // No winner at all: one empty page and every card hidden.
    ModelPreCaverne::total = 0;
    ModelPreCaverne::liste_gagnants.reset();
    // Going back from page 2 also redraws the list, now with nothing in it. The page count doesn't
    // fall below 1, and with no further page the third arrow goes grey.
    PreCaverneController::Precedent();
    EXPECT_EQ(v->Page->text(), "Page 1/1");
    for (auto& g : v->MesGagnants) EXPECT_FALSE(g->gameObject().activeSelf());
    EXPECT_FALSE(v->Fleches[2]->Actif());
}

}  // namespace

#include "cave/WinnersScenes.h"
#include "platform/ui/Transform.h"

namespace {

// Hovering turns a card to its back face, mirrored back so it reads; leaving
// turns it home; a card destroyed mid-turn leaves nothing behind to run.
TEST_F(Caverne_VainqueursViewTest, ACardTurnsOverOnHover) {
    // The card is built alone under a plain parent, so no scene or view has to be open.
    GameObject* parent = engine().createObject("Parent");
    GameObject* o = WinnersScenes::BuildCarte(parent, "Carte");
    auto* g = o->getComponent<Gagnant>();
    ModelGagnant w;
    w.name = "Drone";
    w.id_gagnant = 4;
    g->SetMonGagnant(w);
    engine().runFor(0.1, 0.02);
    auto& t = platform::ui::Transform::of(*g->RotateMaster);
    EXPECT_TRUE(g->CadeauValeur->gameObject().activeSelf());
    EXPECT_FALSE(g->NomCadeau->gameObject().activeSelf());
    platform::ui::PointerEventData e;
    g->OnPointerEnter(e);
    // The state flips as soon as the pointer enters, before the turn has run, so it says which
    // face is wanted and not which is visible.
    EXPECT_FALSE(g->EtatActuel);
    engine().runFor(0.3, 0.02);
    // A half turn may be read back as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::abs(t.localEulerAngles().y), 180, 0.5);
    EXPECT_FLOAT_EQ(t.localScale().x, -1);
    EXPECT_TRUE(g->NomCadeau->gameObject().activeSelf());
    EXPECT_FALSE(g->CadeauValeur->gameObject().activeSelf());
    EXPECT_FALSE(g->ImaWinner->gameObject().activeSelf());
    g->OnPointerExit(e);
    engine().runFor(0.3, 0.02);
    EXPECT_NEAR(t.localEulerAngles().y, 0, 0.5);
    EXPECT_FLOAT_EQ(t.localScale().x, 1);
    EXPECT_TRUE(g->EtatActuel);
    g->OnPointerEnter(e);
    // A few hundredths of a second leave the turn unfinished when the card is destroyed. The run
    // after it has no check of its own: it fails only if something still touches the dead card, so
    // t must not be read there either.
    engine().runFor(0.04, 0.02);
    engine().destroy(o);
    engine().runFor(0.5, 0.02);
}

}  // namespace

namespace {

// A right swipe on page 1 only bounces; a left one slides to the next page; a
// swipe during a slide is ignored.
TEST_F(Caverne_VainqueursViewTest, SwipesSlideBounceAndWaitForTheirSlide) {
    Bloc(30);
    ModelPreCaverne::total = 100;
    platform::ui::Screen::setSize(768, 1100);
    GameController::AfficherVue(Scenes::PreCaverne);
    engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.02);
    engine().runFor(0.2, 0.02);
    auto* v = PreCadeauxView::Instance;
    ASSERT_NE(v, nullptr);
    // There is no page before the first, yet the bounce raises BloqueSwap like a real slide. The
    // left swipe that follows falls within it and is dropped, which is why the page is still 1
    // afterwards.
    v->SwipeDroite();
    EXPECT_TRUE(v->BloqueSwap);
    v->SwipeGauche();
    engine().runFor(0.5, 0.02);
    EXPECT_FALSE(v->BloqueSwap);
    EXPECT_EQ(PreCaverneController::PageActu(), 1);
    EXPECT_NEAR(v->RectRank1->anchoredPosition().x, PreCadeauxView::PositionCentrale, 0.01);

    v->SwipeGauche();
    engine().runFor(0.2, 0.02);
    // Sent 0.2 s into the slide. Had it been queued or obeyed, the page below would be 3 instead
    // of 2.
    v->SwipeGauche();
    engine().runFor(1.5, 0.02);
    EXPECT_FALSE(v->BloqueSwap);
    EXPECT_EQ(PreCaverneController::PageActu(), 2);
    EXPECT_EQ(v->MesGagnants[0]->MonGagnant()->id_gagnant, 1006);
    // After one slide the second row holder stands at the centre, where the first one stood after
    // the bounce: the two trade places instead of the first returning.
    EXPECT_NEAR(v->RectRank2->anchoredPosition().x, PreCadeauxView::PositionCentrale, 0.01);
    // The screen going mid-slide leaves nothing to run into it.
    v->SwipeGauche();
    engine().runFor(0.1, 0.02);
    GameController::AfficherVue(Scenes::Home);
    engine().runFor(2, 0.02);
}

}  // namespace
