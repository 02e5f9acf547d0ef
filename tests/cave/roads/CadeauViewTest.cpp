/*
 * Drives the gift screen by taps and controller calls, and checks its modes, board, buttons and
 * regrouping timeline. The view reads static models, so a test fills ModelCaverne, opens the scene
 * with Ouvrir, then enters the board with AffichePP. A spend goes out through ClicPP and is seen
 * in remis; the test then puts the reply's data in the model and calls repondre, and the times
 * that follow count from there. The destructor restores the statics, MaxHauteur among them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "cave/CadeauController.h"
#include "cave/CadeauMap.h"
#include "cave/CadeauView.h"
#include "cave/ModelCaverne.h"
#include "foundation/Texte.h"
#include "home/ModelProfil.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/PHP_Cadeau_Base.h"
#include "platform/GameObject.h"
#include "platform/RecordingWebView.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

using platform::GameObject;
using platform::ui::Input;
using platform::ui::RectTransform;
using Mode = CadeauView::Mode;

// An id without a text reads as an empty string.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

class CadeauViewTest : public NavigationFixture {
protected:
    // The gift's position equals cadeau_actu, so gift() returns this very gift and a test can
    // change its state later. The documents address already has a query, so the position has to be
    // joined to it with an ampersand.
    CadeauViewTest() {
        CadeauController::Reset();
        ModelCaverne::Reset();
        ModelProfil::typeEligible = 1;
        ModelJoueur::AccesCaverne = 2;
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        platform::ui::Screen::setSize(768, 1024);
        ParamServeur::URL_VALIDE_CADEAU = "https://site.test/valide.php?lang=en";
        auto g = std::make_shared<ModelCadeauCaverne>();
        g->type = 1;
        g->position = 7;
        g->etat = "opened";
        ModelCaverne::cadeauxCaverne = ModelCaverne::Catalogue{g};
        ModelCaverne::cadeau_actu = 7;
        ModelCaverne::prize_points = 12500;
        ModelCaverne::bouton_pp_type = "buy";
        ModelCaverne::bouton_pp_montant = 100;
        ModelCaverne::bouton_pp_couleur = "vert";
        Plateau(5, 4, "52");
    }
    ~CadeauViewTest() override {
        // The frame's row count lasts for the run: the next test starts from the launch value.
        CadeauView::MaxHauteur = 6;
        CadeauController::Reset();
        ModelCaverne::Reset();
        ModelProfil::typeEligible = 0;
        ModelJoueur::AccesCaverne = 0;
        ParamServeur::URL_VALIDE_CADEAU.clear();
        LocaleParser::SetLocale({}, "");
    }
    // The sizes go into the model unbounded, as a reply could give them, while the map is built
    // for the bounded height: a height of -3 makes a map of 0 rows.
    static void Plateau(int w, int h, const std::string& map) {
        ModelCaverne::pp_largeur = w;
        ModelCaverne::pp_hauteur = h;
        ModelCaverne::pp_map = CadeauMap(map, CadeauView::TailleBornee(h));
    }
    static std::shared_ptr<ModelCadeauCaverne> gift() { return ModelCaverne::getCadeauActu(); }
    // Returns the scene's static instance, which may be null if the scene did not open.
    CadeauView* Ouvrir() {
        montrer(Scenes::Cadeau);
        run(0.5);
        return CadeauView::Instance;
    }
    // The assertion leaves only this helper, not the calling test. The two frames let the
    // interface handle the tap before the caller looks at the result.
    void taper(const platform::Ref<GameObject>& o) {
        ASSERT_TRUE(o);
        Input::tap(Input::screenPointOf(*o));
        frames(2);
    }
    // A null reference counts as inactive, so a false answer covers both a missing and a hidden
    // object.
    static bool actif(const platform::Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    static std::size_t ecouteurs(CadeauView& v, std::size_t i) { return v.Boutons[i]->ClickListenerCount(); }
    // The board as rows of piece marks, top row first ("#" shown, "." hidden).
    static std::string pieces(CadeauView& v) {
        // Rows are numbered from the bottom, so the loop runs downwards to put the top row first.
        // "52" on 5 by 4 gives "...../...../##.../#####/", and a board of no rows gives an empty
        // string.
        std::string s;
        for (int r = v.hauteurConstruite() - 1; r >= 0; --r) {
            for (int c = 0; c < v.largeurConstruite(); ++c) s += v.PieceEn(r, c)->_IsDead() ? '.' : '#';
            s += '/';
        }
        return s;
    }
    // Same layout as pieces(), but for the coloured tiles behind them. The two are read apart
    // because during a regrouping the pieces change before the tiles do.
    static std::string jellies(CadeauView& v) {
        std::string s;
        for (int r = v.hauteurConstruite() - 1; r >= 0; --r) {
            for (int c = 0; c < v.largeurConstruite(); ++c) s += v.JellyEn(r, c)->Colorie ? '#' : '.';
            s += '/';
        }
        return s;
    }
    // Gives an empty string when the tile has no image or no sprite, so a comparison with a bank
    // name fails without a null being read.
    static std::string sprite(CadeauView& v, int row, int rank) {
        auto* img = v.JellyEn(row, rank)->JellyActuelle.get();
        return img && img->sprite() ? img->sprite()->name() : "";
    }
};

TEST_F(CadeauViewTest, ModesFollowTheirTransitions) {
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mode(), Mode::Selection);
    EXPECT_TRUE(actif(v->BoutonGotoPP));
    EXPECT_TRUE(actif(v->BoutonGotoTickets));
    EXPECT_FALSE(actif(v->YOUWON));
    EXPECT_EQ(ecouteurs(*v, 1), 1u);

    taper(v->BoutonGotoPP);
    EXPECT_EQ(v->mode(), Mode::PP);
    EXPECT_FALSE(actif(v->BoutonGotoPP));
    EXPECT_TRUE(actif(v->BoutonSpendPP));
    run(1);
    taper(platform::Ref<GameObject>(&v->Boutons[1]->gameObject()));
    EXPECT_EQ(v->mode(), Mode::Selection);
    EXPECT_FALSE(actif(v->Cadre));
    EXPECT_TRUE(actif(v->BoutonGotoPP));
    // The back button means something else in each mode. Its action must be replaced and not
    // added, or one tap would run the old one as well.
    EXPECT_EQ(ecouteurs(*v, 1), 1u) << "the back button holds one action at a time";

    taper(v->BoutonGotoTickets);
    EXPECT_EQ(v->mode(), Mode::Tickets);
    EXPECT_TRUE(actif(v->MoyenSupp));
    taper(platform::Ref<GameObject>(&v->Boutons[1]->gameObject()));
    EXPECT_EQ(v->mode(), Mode::Selection);
    EXPECT_FALSE(actif(v->MoyenSupp));

    // Eligibility is looked at when the button is tapped: the screen is already open here, yet the
    // tap now gives message 183 and the mode stays Selection.
    ModelProfil::typeEligible = 0;
    taper(v->BoutonGotoTickets);
    run(0.5);
    EXPECT_EQ(v->mode(), Mode::Selection);
    EXPECT_EQ(texteAffiche(), texte(183));
}

TEST_F(CadeauViewTest, TheSelectionsBackButtonLeadsToTheCave) {
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    // Empties what the opening sent, so that only the tap's request is left to count.
    remis.clear();
    taper(platform::Ref<GameObject>(&v->Boutons[1]->gameObject()));
    run(0.1);
    EXPECT_EQ(nb(ActionsServeur::CAVERNE), 1u);
}

TEST_F(CadeauViewTest, AWonGiftOpensWonWithItsBannerBlinking) {
    // The state has to be in place before the scene opens, since the opening mode depends on it.
    gift()->etat = "won_sent";
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mode(), Mode::Gagne);
    EXPECT_FALSE(actif(v->BoutonGotoPP));
    EXPECT_FALSE(actif(v->Ilya2ways));
    EXPECT_TRUE(actif(v->YOUWON));
    EXPECT_TRUE(actif(v->ValiderCadeau));
    EXPECT_EQ(v->FondFitter->aspectRatio(), CadeauView::AspectFondPP) << "the board background";
    // Each 0.2 s between the plain text and the all-white material.
    const std::string won = texte(ModelTexte::CAVE_CADEAU_VOUS_AVEZ_GAGNE);
    std::vector<std::string> vus;
    // Four samples 0.2 s apart. The starting phase is left open: samples 0 and 1 must differ, 0
    // and 2 must agree, and each may be the plain text or the text behind the white tag.
    for (int k = 0; k < 4; ++k) {
        vus.push_back(v->TexteYouWon->text());
        run(0.2);
    }
    EXPECT_NE(vus[0], vus[1]);
    EXPECT_EQ(vus[0], vus[2]);
    for (const auto& t : vus) EXPECT_TRUE(t == won || t == std::string(CadeauView::TagBandeauBlanc) + won) << t;

    // The documents page of gift 7, in the web view; back leads to the cave.
    taper(v->ValiderCadeau);
    run(0.5);
    // The cast gives null if another kind of web view is installed. The recording one keeps the
    // addresses it was asked to load, and the last is the one that matters.
    auto* web = dynamic_cast<platform::RecordingWebView*>(ComportementsIFramesMobile::WebView());
    ASSERT_NE(web, nullptr);
    ASSERT_FALSE(web->loads.empty());
    // Only a part of the loaded address is compared here; the next check pins the whole link the
    // controller builds.
    EXPECT_NE(web->loads.back().find("valide.php?lang=en&pos_int=7"), std::string::npos) << web->loads.back();
    EXPECT_EQ(CadeauController::LienDocuments(7), "https://site.test/valide.php?lang=en&pos_int=7");
}

TEST_F(CadeauViewTest, SpendButtonFollowsTheButtonType) {
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    // One state of the model's button and what the button must then show. The type is optional
    // because a reply may leave it out.
    struct Cas {
        std::optional<std::string> type;
        int montant;
        std::string label;
        int couleur;
    };
    CadeauController::AffichePP();
    run(1);
    auto* b = v->BoutonSpend.get();
    ASSERT_NE(b, nullptr);
    // The order of the cases matters, as they all act on the same button. The third leaves text
    // 186 in green, and the last two expect to find exactly that: their amount of 7 must not
    // appear. An amount of 0 shows text 186 instead of a number, and "upgrade" ignores its amount.
    for (const auto& c : std::vector<Cas>{{"buy", 1500, Texte::ToSpacedString(1500, 0), BoutonColors::VERT},
                                          {"upgrade", 1500, texte(193), BoutonColors::BLEU},
                                          {"buy", 0, texte(186), BoutonColors::VERT},
                                          // Unknown: the button keeps what it showed.
                                          {"gratter", 7, texte(186), BoutonColors::VERT},
                                          {std::nullopt, 7, texte(186), BoutonColors::VERT}}) {
        SCOPED_TRACE(c.type.value_or("none"));
        ModelCaverne::bouton_pp_type = c.type;
        ModelCaverne::bouton_pp_montant = c.montant;
        v->UpdateView();
        EXPECT_EQ(b->gameObject().getComponentInChildren<platform::ui::RichTextLabel>()->text(), c.label);
        EXPECT_EQ(b->color, c.couleur);
    }
    EXPECT_EQ(v->nbPP->text(), Texte::ToSpacedString(12500, 0));
}

TEST_F(CadeauViewTest, TheFiveByFourBoardShowsItsMapAndTiles) {
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    CadeauController::AffichePP();
    run(1);
    ASSERT_EQ(v->largeurConstruite(), 5);
    ASSERT_EQ(v->hauteurConstruite(), 4);
    EXPECT_EQ(pieces(*v), "...../...../##.../#####/");
    EXPECT_EQ(jellies(*v), "...../...../##.../#####/");
    // With "52" the pieces fill rows 0 and 1 only, so the highest occupied row is 1, not the top
    // row 3.
    EXPECT_EQ(CadeauView::MaxRow, 1);
    // The tile depends on its neighbours. In row 0, ranks 2 and 3 have a piece on each side and
    // none above, so they share a tile; rank 4 has one on its left only, and rank 1 has one above
    // as well as on both sides.
    const auto& t = v->BankJellies;
    EXPECT_EQ(sprite(*v, 0, 0), t[JellyType::HD]);
    EXPECT_EQ(sprite(*v, 0, 1), t[JellyType::HGBD]);
    EXPECT_EQ(sprite(*v, 0, 2), t[JellyType::Centrehori]);
    EXPECT_EQ(sprite(*v, 0, 3), t[JellyType::Centrehori]);
    EXPECT_EQ(sprite(*v, 0, 4), t[JellyType::G]);
    EXPECT_EQ(sprite(*v, 1, 0), t[JellyType::BD]);
    EXPECT_EQ(sprite(*v, 1, 1), t[JellyType::GB]);

    // A second opening keeps the board.
    const auto* premiere = v->PieceEn(0, 0)->PieceActuelle.get();
    v->DesactiveGoPP();
    run(1);
    CadeauController::AffichePP();
    run(1);
    // The pointers are compared, not the look: a rebuilt board would show the same map with other
    // objects.
    EXPECT_EQ(v->PieceEn(0, 0)->PieceActuelle.get(), premiere);
}

// Follows one regrouping from "52" to "03" step by step. The full row 0 slides together, a white
// piece flies up to row 1, the new piece appears there, the tiles are refreshed, and the buttons
// come back last.
TEST_F(CadeauViewTest, ARegroupingFollowsItsTimeline) {
    CadeauView* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    CadeauController::AffichePP();
    run(1);
    remis.clear();
    // The spend holds the buttons from the click on, until the whole animation has ended and not
    // merely until the reply.
    CadeauController::ClicPP();
    ASSERT_EQ(remis.size(), 1u);
    EXPECT_FALSE(v->Boutons[4]->enabled());
    // The new map must be in the model before repondre, because handling the reply is what makes
    // the view read it.
    Plateau(5, 4, "03");
    repondre();
    // Reads the moving image of a piece in row 0, not its cell, which is why the value changes
    // during the slide.
    auto x = [&](int rank) { return RectTransform::of(v->PieceEn(0, rank)->PieceActuelle->gameObject()).anchoredPosition().x; };
    run(0.26);
    // The model already says "03", but the board still shows the old map while the pieces slide.
    EXPECT_EQ(pieces(*v), "...../...../##.../#####/") << "sliding";
    run(0.02);  // 0.28 s
    // All five pieces have met at x 200. That is the column of rank 2, the place of the piece that
    // "03" adds to row 1.
    for (int c = 0; c < 5; ++c) EXPECT_FLOAT_EQ(x(c), 200) << c;
    EXPECT_EQ(pieces(*v), "...../...../##.../...../");
    GameObject* blanche = v->ParentPieces->findChild("FXPieceBlanche");
    ASSERT_NE(blanche, nullptr);
    run(0.16);  // 0.44 s: arrived one row up, over the new piece's cell
    EXPECT_FLOAT_EQ(RectTransform::of(*blanche).anchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(RectTransform::of(*blanche).anchoredPosition().y, -200);
    // The white piece is there but the real one is not shown yet; it takes over in the next step.
    EXPECT_EQ(pieces(*v), "...../...../##.../...../");
    run(0.1);  // 0.54 s
    EXPECT_EQ(pieces(*v), "...../...../###../...../");
    EXPECT_EQ(jellies(*v), "...../...../##.../#####/") << "not refreshed yet";
    run(0.05);  // 0.59 s
    // Row 1 gains its third coloured tile. Row 0 has lost its pieces, yet its tiles keep their
    // colour, so colour does not mean that a piece is present.
    EXPECT_EQ(jellies(*v), "...../...../###../#####/") << "row 0 stays coloured";
    EXPECT_FALSE(v->Boutons[4]->enabled());
    run(0.1);  // 0.69 s
    EXPECT_TRUE(v->Boutons[4]->enabled());
    // The action ends together with the buttons' return, so another spend can start only from
    // here.
    EXPECT_FALSE(CadeauController::ActionEnCours());
}

TEST_F(CadeauViewTest, TwoFullRowsRegroupTheHigher) {
    // On 3 columns "330" gives two full rows, 0 and 1. The reply "301" keeps row 0, empties row 1
    // and puts one piece in row 2.
    Plateau(3, 4, "330");
    CadeauView* v = Ouvrir();
    CadeauController::AffichePP();
    run(1);
    Plateau(3, 4, "301");
    v->UpdatePP();
    // MaRangeeFull is not the plain row number: for row 1 of 4 rows it holds 4 - 1 = 3.
    EXPECT_EQ(CadeauView::MaRangeeFull, 4 - 1);
    run(0.3);
    EXPECT_EQ(pieces(*v), ".../.../.../###/") << "row 1 went, row 0 stays";
    run(0.3);
    EXPECT_EQ(pieces(*v), ".../#../.../###/");
}

TEST_F(CadeauViewTest, AWinningReplyGivesTheButtonsBackAtOnce) {
    CadeauView* v = Ouvrir();
    CadeauController::AffichePP();
    run(1);
    remis.clear();
    CadeauController::ClicPP();
    ASSERT_EQ(remis.size(), 1u);
    EXPECT_FALSE(v->Boutons[0]->enabled());
    // The reply's effect is put in the model first; repondre then finds a won gift and takes
    // another path than the regrouping.
    gift()->etat = "won_awaiting";
    repondre();
    EXPECT_TRUE(v->Boutons[0]->enabled()) << "at once";
    // The buttons are back but the mode has not changed yet: the won screen follows within 0.26 s.
    EXPECT_EQ(v->mode(), Mode::PP);
    run(0.26);
    EXPECT_EQ(v->mode(), Mode::Gagne);
    EXPECT_TRUE(actif(v->YOUWON));
    EXPECT_FALSE(actif(v->Cadre));
}

TEST_F(CadeauViewTest, ARefusedSpendShowsItsDialogAndSendsNothing) {
    CadeauView* v = Ouvrir();
    CadeauController::AffichePP();
    run(1);
    // Only the model changes, with no UpdateView, so the refusal comes from the model at the
    // moment of the click and not from the colour the button shows.
    ModelCaverne::bouton_pp_couleur = "gris";
    remis.clear();
    taper(v->BoutonSpendPP);
    run(0.5);
    EXPECT_TRUE(remis.empty());
    EXPECT_EQ(texteAffiche(), texte(187));
    EXPECT_FALSE(CadeauController::ActionEnCours());
    EXPECT_TRUE(v->Boutons[0]->enabled());
}

TEST_F(CadeauViewTest, BadSizesAndMapsAreBounded) {
    // Sizes outside 0..20 are clamped, digits above the width count as full.
    Plateau(64, -3, "9");
    CadeauView* v = Ouvrir();
    CadeauController::AffichePP();
    run(1);
    EXPECT_EQ(v->largeurConstruite(), 20);
    EXPECT_EQ(v->hauteurConstruite(), 0);
    EXPECT_TRUE(v->ListeDePieces.empty());
    EXPECT_EQ(CadeauView::TailleBornee(21), 20);
    EXPECT_EQ(CadeauView::TailleBornee(-1), 0);

    // A reply of another size builds the board afresh; a full top row only vanishes.
    Plateau(2, 8, "22222229");
    v->UpdatePP();
    ASSERT_EQ(v->hauteurConstruite(), 8);
    // The 9 in row 7 is read as the width, 2, so that row counts as full.
    EXPECT_EQ(v->Remplissage(7), 2);
    // Row 7 lies beyond the list of sprites, and the last sprite serves for it and so keeps the
    // index in range.
    EXPECT_EQ(v->PieceEn(7, 0)->PieceActuelle->sprite()->name(), v->PiecesSprites.back()) << "past the sprites: the last";
    // One digit fewer than there are rows: the missing eighth digit reads as an empty row 7.
    Plateau(2, 8, "2222222");
    v->UpdatePP();
    run(1);
    EXPECT_EQ(pieces(*v), "../##/##/##/##/##/##/##/");
    EXPECT_EQ(v->ParentPieces->findChild("FXPieceBlanche"), nullptr) << "no row above: no flying piece";
    // Row 8 of 8 rows and rank 2 of 2 columns are each one past the end, and both answer null
    // instead of reading outside the lists.
    EXPECT_EQ(v->PieceEn(8, 0), nullptr);
    EXPECT_EQ(v->JellyEn(0, 2), nullptr);
}

TEST(CadeauViewFrame, MaxHauteurOnlyGrows) {
    // The calls below depend on each other through this static, so it is set to a known value
    // first and put back last. The frame counts 100 units a row, for the larger of MaxHauteur and
    // the rows asked for.
    CadeauView::MaxHauteur = 6;
    // 1000 is more than the 600 that 6 rows need, and the scale stops at 1: the frame is never
    // enlarged. 4 rows do not bring the count below 6.
    EXPECT_FLOAT_EQ(CadeauView::EchelleCadre(1000, 4), 1);
    EXPECT_FLOAT_EQ(CadeauView::EchelleCadre(527, 4), 527.0f / 600);
    EXPECT_FLOAT_EQ(CadeauView::EchelleCadre(527, 8), 527.0f / 800);
    EXPECT_EQ(CadeauView::MaxHauteur, 8);
    EXPECT_FLOAT_EQ(CadeauView::EchelleCadre(527, 5), 527.0f / 800) << "scaled as 8 rows for the rest of the run";
    // 400 rows are held to 20, hence 2000 units. This also raises MaxHauteur to 20.
    EXPECT_FLOAT_EQ(CadeauView::EchelleCadre(527, 400), 527.0f / 2000) << "rows clamped";
    CadeauView::MaxHauteur = 6;
}

}  // namespace
