/*
 * Feeds JSON replies through the dispatcher, as the server's would arrive, and checks what they
 * leave in the static cave model: the catalogue, the current gift with its boards, the offers and
 * the thresholds. Cave builds the reply and returns the dispatch code, 0 when it was accepted, so
 * a test sends one, asserts the code and reads the fields. Other tests build a board, a gift or an
 * offer directly and compare what it computes with a table. The model outlives each reply, so the
 * order of replies inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/CadeauMap.h"
#include "cave/ModelCaverne.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ParamServeur.h"
#include "net/roads/ReplyFixture.h"

using nettest::ReplyFixture;

namespace {

// Holds only static helpers that write JSON; the dispatching comes from ReplyFixture.
class ModelCaverneTest : public ReplyFixture {
protected:
    // Writes n gifts of type 1 at positions 10, 11 and so on, all with the same tirelire_unlock.
    // Positions thus differ from indexes, and the unlock value marks which reply a record was last
    // filled from.
    static std::string Cadeaux(int n, int unlock = 0) {
        std::string s = "[";
        for (int i = 0; i < n; ++i)
            s += (i ? "," : "") + std::string(R"({"type":1,"position":)") + std::to_string(10 + i) +
                 R"(,"tirelire_unlock":)" + std::to_string(unlock) + "}";
        return s + "]";
    }
    // corps is a run of JSON members without braces, placed after the cas; the comma is added only
    // when there is something to add, since a trailing one would break the JSON.
    static std::int32_t Cave(const std::string& cas, const std::string& corps) {
        return Dispatch(ActionsServeur::CAVERNE,
                        R"({"service_cave":{"xml_id":5,"cas":")" + cas + "\"" + (corps.empty() ? "" : "," + corps) + "}}");
    }
};

// A new session forgets the catalogue and the thresholds the last one was
// sent; the defaults it starts from are what the locked cave tells the player
// (CadeauxLockViewTest.ShowsTheThresholdsAndTheCarousel).
TEST_F(ModelCaverneTest, AResetForgetsWhatTheServerSent) {
    // The default is read before any reply and compared after the reset, so the test doesn't fix
    // its value.
    const auto montant = ModelCaverne::montant_acces_caverne;
    EXPECT_FALSE(ModelCaverne::cadeauxCaverne) << "no catalogue before the cave's first reply";
    ASSERT_EQ(Cave("tirelire_spend", R"("cadeau":)" + Cadeaux(2, 1)), 0);
    ASSERT_EQ(Cave("affiche_caverne", R"("affiche_pre_popup":1,"min_tirelire":5)"), 0);
    // Proves that both replies really changed the model; without this the checks after Reset could
    // pass on values never written.
    ASSERT_TRUE(ModelCaverne::cadeauxCaverne);
    ASSERT_EQ(ModelCaverne::montant_acces_caverne, 5);
    ModelCaverne::Reset();
    EXPECT_FALSE(ModelCaverne::cadeauxCaverne);
    EXPECT_EQ(ModelCaverne::montant_acces_caverne, montant);
}

// Rebuild or refresh in place, by count and case.
TEST_F(ModelCaverneTest, CatalogueRebuildOrRefresh) {
    ASSERT_EQ(Cave("tirelire_spend", R"("cadeau":)" + Cadeaux(8, 1)), 0);
    ASSERT_TRUE(ModelCaverne::cadeauxCaverne);
    ASSERT_EQ(ModelCaverne::cadeauxCaverne->size(), 8u);
    // Holding shared pointers keeps these two records alive after the catalogue lets go of them,
    // so they can still be read at the end.
    const auto premier = (*ModelCaverne::cadeauxCaverne)[0];
    const auto dernier = (*ModelCaverne::cadeauxCaverne)[7];

    struct Cas {
        const char* nom;
        std::string cas;
        int n;
        bool reconstruit;
        std::size_t taille;
    };
    const std::vector<Cas> table{
        {"fewer gifts refresh in place", "tirelire_spend", 5, false, 8},
        {"the same count refreshes", "pp_unlock", 8, false, 8},
        {"more gifts rebuild", "tirelire_spend", 9, true, 9},
        {"the opening always rebuilds", "affiche_caverne", 9, true, 9},
    };
    // Rises by one with each row, so a record's unlock tells which reply wrote it last. The first
    // catalogue was sent with 1.
    int unlock = 2;
    for (const auto& c : table) {
        const auto avant = (*ModelCaverne::cadeauxCaverne)[0];
        const auto avantDernier = ModelCaverne::cadeauxCaverne->back();
        // Read before the reply, because a refresh writes through the very record that
        // avantDernier points to.
        const int ancienUnlock = avantDernier->unlock;
        ASSERT_EQ(Cave(c.cas, R"("cadeau":)" + Cadeaux(c.n, unlock)), 0) << c.nom;
        ASSERT_EQ(ModelCaverne::cadeauxCaverne->size(), c.taille) << c.nom;
        // Compares pointers and not contents: a refresh keeps the same record, a rebuild puts a
        // new one in its slot.
        EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[0] == avant, !c.reconstruit) << c.nom;
        // After a rebuild the old record keeps the value of the reply before it. In the third row
        // the new gifts carry 4 and the held one still says 3.
        EXPECT_EQ(avant->unlock, c.reconstruit ? unlock - 1 : unlock) << c.nom << ": a held record sees a refresh";
        EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[0]->unlock, unlock) << c.nom;
        // True only for the first row, where five gifts arrive for eight slots: the last record
        // keeps 1 while the first five take 2.
        if (c.n < static_cast<int>(c.taille)) {
            EXPECT_EQ(ModelCaverne::cadeauxCaverne->back()->unlock, ancienUnlock) << c.nom << ": gifts beyond the list keep their data";
        }
        ++unlock;
    }
    // The first two rows refreshed this record to 2 and then 3; the third replaced it in the
    // catalogue, so later values never reached it.
    EXPECT_EQ(premier->unlock, 3) << "the first records lived until the rebuild";
    EXPECT_EQ(dernier->position, 17);
}

TEST_F(ModelCaverneTest, GiftFieldsNamesAndEmptySlots) {
    // Three items of different kinds: a gem gift, a bare number and a full gift whose price comes
    // as text and whose description comes by language.
    ASSERT_EQ(Cave("affiche_caverne",
                   R"("cadeau":[{"type":0,"gem":40,"position":1},7,{"type":2,"nom":"Un <b>vélo</b>","description":{"fr":"Rouge","en":"Red"},
                   "tirelire_prix":"49.99","pp_unlock":300,"position":4,"tirelire_unlock":12,"etat_cadeau":"locked","time":3,"url_image":"u.png"}])"),
              0);
    const auto& cat = *ModelCaverne::cadeauxCaverne;
    ASSERT_EQ(cat.size(), 3u);
    EXPECT_FALSE(cat[1]) << "an item that is no object leaves an empty slot";
    EXPECT_TRUE(cat[0]->EstVirtuel());
    EXPECT_EQ(cat[0]->nb_gems, 40);
    const auto& g = *cat[2];
    EXPECT_FLOAT_EQ(g.prix, 49.99f);
    EXPECT_EQ(g.pp_prix, 300);
    EXPECT_EQ(g.etat, "locked");
    // The search goes by the position field and not by the slot, and it has to step over the null
    // slot 1 on its way.
    EXPECT_EQ(ModelCaverne::getCadeauCaverneAtPos(4), cat[2]);
    EXPECT_FALSE(ModelCaverne::getCadeauCaverneAtPos(99));
    // Neither the gem gift nor the empty slot counts, which leaves one.
    EXPECT_EQ(ModelCaverne::NombreCadeauxReels(), 1);

    // The language fallback: a plain text for all, else the player's language, else English.
    struct Langue {
        const char* langue;
        std::optional<std::string> nom, info;
    };
    // The name came as plain text and serves each language. The description has French and English
    // only: es falls back to the English one, while de gets no text at all.
    for (const auto& l : std::vector<Langue>{{"fr", "Un <b>vélo</b>", "Rouge"},
                                             {"en", "Un <b>vélo</b>", "Red"},
                                             {"es", "Un <b>vélo</b>", "Red"},
                                             {"de", "Un <b>vélo</b>", std::nullopt}}) {
        // The same record answers differently after this change, so the language is chosen when
        // the text is read and not when the reply is parsed.
        ModelJoueur::Langue = l.langue;
        EXPECT_EQ(g.name.GetTexte(), l.nom) << l.langue;
        EXPECT_EQ(g.info.GetTexte(), l.info) << l.langue;
    }
    // The language is static, so it is set back for whatever runs next.
    ModelJoueur::Langue = "fr";
}

TEST_F(ModelCaverneTest, CurrentGiftAndItsBoards) {
    // Without a catalogue the current gift is ignored.
    ASSERT_EQ(Cave("affiche_cadeau", R"("position_cadeau":4,"cadeau_unique":{"pp_hauteur_tableau":3})"), 0);
    EXPECT_EQ(ModelCaverne::cadeau_actu, 0);
    EXPECT_EQ(ModelCaverne::pp_hauteur, 0);

    // These gifts sit at positions 10, 11 and 12; the replies below refer to 11, and later to 99,
    // which matches none.
    ASSERT_EQ(Cave("affiche_caverne", R"("cadeau":)" + Cadeaux(3)), 0);
    // cadeau_unique without position_cadeau: ignored entirely.
    ASSERT_EQ(Cave("affiche_cadeau", R"("cadeau_unique":{"pp_hauteur_tableau":3})"), 0);
    EXPECT_EQ(ModelCaverne::pp_hauteur, 0);
    // A cadeau_unique that is no object sets only the position.
    ASSERT_EQ(Cave("affiche_cadeau", R"("position_cadeau":11,"cadeau_unique":"x")"), 0);
    EXPECT_EQ(ModelCaverne::cadeau_actu, 11);

    // One reply fills three places: the state goes into the gift at position 11, the button data
    // into the model's own fields, and each map text becomes a board as high as its hauteur.
    ASSERT_EQ(Cave("buy_piece", R"("position_cadeau":11,"cadeau_unique":{"etat_cadeau":"won_awaiting","ticket_end":9,
        "bouton":{"principal_ticket":"on","pp":{"type":"upgrade","montant":25,"couleur":"gris"},"ticket":{"type":"t","quant":2,"couleur":"c"}},
        "pp_largeur_tableau":5,"pp_hauteur_tableau":4,"pp_map":"12","ticket_hauteur_tableau":2,"ticket_map":"9"})"),
              0);
    EXPECT_EQ(ModelCaverne::getCadeauActu()->etat, "won_awaiting");
    EXPECT_EQ(ModelCaverne::bouton_pp_type, "upgrade");
    EXPECT_EQ(ModelCaverne::bouton_pp_montant, 25);
    EXPECT_EQ(ModelCaverne::bouton_pp_couleur, "gris");
    EXPECT_EQ(ModelCaverne::nb_tickets, 2);
    EXPECT_EQ(ModelCaverne::fin_tickets, 9);
    ASSERT_TRUE(ModelCaverne::pp_map);
    // The text 12 gives the first two rows and the other two of the four are filled with zero.
    EXPECT_EQ(ModelCaverne::pp_map->tableau, (std::vector<int>{1, 2, 0, 0}));
    ASSERT_TRUE(ModelCaverne::tickets_map);
    EXPECT_EQ(ModelCaverne::tickets_map->tableau, (std::vector<int>{9, 0}));

    // A position that matches no gift still updates the buttons and boards.
    ASSERT_EQ(Cave("buy_piece", R"("position_cadeau":99,"cadeau_unique":{"pp_hauteur_tableau":2,"pp_map":"3","bouton":{"pp":{"type":"buy"}}})"), 0);
    EXPECT_FALSE(ModelCaverne::getCadeauActu());
    EXPECT_EQ(ModelCaverne::bouton_pp_type, "buy");
    EXPECT_EQ(ModelCaverne::pp_map->tableau, (std::vector<int>{3, 0}));
}

TEST_F(ModelCaverneTest, BoardMaps) {
    struct Cas {
        const char* map;
        int rows;
        std::vector<int> tableau;
        int hauteurMax;
        bool vide;
    };
    // Each character is one row: digits past the row count are dropped, missing ones become 0, and
    // a character that is no digit becomes -1. The count itself is held between 0 and LIGNES_MAX,
    // so -4 gives no rows. hauteurMax is the last index that isn't 0: 3210 over six rows gives 2.
    for (const auto& c : std::vector<Cas>{{"0", 6, {0, 0, 0, 0, 0, 0}, 0, true},
                                          {"12", 4, {1, 2, 0, 0}, 1, false},
                                          {"99999", 3, {9, 9, 9}, 2, false},
                                          {"3210", 6, {3, 2, 1, 0, 0, 0}, 2, false},
                                          {"1x1", 3, {1, -1, 1}, 2, false},
                                          {"5", -4, {}, 0, false},
                                          {"", 500, std::vector<int>(CadeauMap::LIGNES_MAX, 0), 0, false}}) {
        CadeauMap m(c.map, c.rows);
        EXPECT_EQ(m.tableau, c.tableau) << c.map;
        EXPECT_EQ(m.hauteur_max, c.hauteurMax) << c.map;
        // The height kept is the one after clamping, not the one asked for, so it can be used as a
        // bound for tableau.
        EXPECT_EQ(m.hauteur, static_cast<int>(c.tableau.size())) << c.map;
        // Not the same as having no cells: the board asked for with -4 rows has none, yet isEmpty
        // is false for it.
        EXPECT_EQ(m.isEmpty, c.vide) << c.map;
    }
}

TEST_F(ModelCaverneTest, PictureAddress) {
    // Both bases are static. An address that starts with the first has that part replaced by the
    // second.
    ParamServeur::URL_CADEAUX_ORIGINE = "https://far.example/gifts/";
    ParamServeur::URL_CADEAUX_LOCALE = "http://127.0.0.1:9/gifts/";
    struct Cas {
        int type;
        const char* url;
        int time;
        const char* attendu;
    };
    // For types 1 and 3 the {type} mark becomes puzzle and the time is put before the extension,
    // so x.png at time 17 ends as x_E17.png. Only an address under the remote base is moved to the
    // local one. Type 0 is returned untouched, mark and base included.
    for (const auto& c : std::vector<Cas>{
             {1, "https://far.example/gifts/{type}/x.png", 17, "http://127.0.0.1:9/gifts/puzzle/x_E17.png"},
             {3, "https://other.example/{type}/a.jpg", 2, "https://other.example/puzzle/a_E2.jpg"},
             {0, "https://far.example/gifts/{type}/x.png", 17, "https://far.example/gifts/{type}/x.png"},
             {1, "", 5, ""},
         }) {
        ModelCadeauCaverne g;
        g.type = c.type;
        g.url = c.url;
        g.time = c.time;
        EXPECT_EQ(g.GetURL(), c.attendu) << c.url;
    }
    // An empty remote base swaps nothing.
    ParamServeur::URL_CADEAUX_ORIGINE.clear();
    ModelCadeauCaverne g;
    g.type = 1;
    g.url = "https://far.example/x.png";
    // The suffix is added even though time was never set here, so a gift at time 0 still gets _E0.
    EXPECT_EQ(g.GetURL(), "https://far.example/x_E0.png");
    // Undoes the changes to the static bases, which later tests would otherwise see.
    ParamServeur::RestaurerValeursIntegrees();
}

TEST_F(ModelCaverneTest, OffersRefreshRebuildAndMalformed) {
    const std::string trois = R"("offre_nain":[{"num":0,"prix_tirelire":1,"prix_couronne":0,"pp":10},
        {"num":1,"prix_tirelire":2,"prix_couronne":0,"pp":20},{"num":2,"prix_tirelire":3,"prix_couronne":0,"pp":30}])";
    ASSERT_EQ(Cave("affiche_popup_nain", trois), 0);
    // The address of the first record serves as a mark: if the next reply rebuilt the vector, the
    // address could change. It is only compared and never read through, since it may no longer be
    // valid.
    const auto* avant = ModelCaverne::offresPP->data();
    ASSERT_EQ(Cave("affiche_popup_nain", trois), 0);
    EXPECT_EQ(ModelCaverne::offresPP->data(), avant) << "the same count refreshes the same records";
    // One offer in place of three is a different count, so the list takes the new size.
    ASSERT_EQ(Cave("affiche_popup_nain", R"("offre_nain":[{"num":0,"prix_tirelire":1,"prix_couronne":0,"pp":10}])"), 0);
    EXPECT_EQ(ModelCaverne::offresPP->size(), 1u);

    // A malformed offer refuses the reply whole: nothing of it is written.
    ModelCaverne::affiche_pre_popup = false;
    // The second offer has no pp. Even the 77 placed before the offers must not reach the model,
    // so the whole reply has to be parsed before the first field is written.
    EXPECT_EQ(Cave("achete_popup_nain", R"("pp":77,"offre_nain":[{"num":0,"prix_tirelire":1,"prix_couronne":0,"pp":10},
        {"num":1,"prix_tirelire":2,"prix_couronne":0}],"jour_restant":[3],"affiche_pre_popup":1,"offre_max":6)"),
              ModelPrincipal::RETOUR_ACTION_NON_VALIDE);
    EXPECT_EQ(ModelCaverne::prize_points, 0);
    EXPECT_EQ(ModelCaverne::offresPP->size(), 1u);
    EXPECT_TRUE(ModelCaverne::offresPP_joursRestants.empty());
    EXPECT_FALSE(ModelCaverne::affiche_pre_popup);
    EXPECT_EQ(ModelCaverne::offre_pp_max, 0);

    // The pre-cave flag is true only for 1.
    ASSERT_EQ(Cave("affiche_caverne", R"("affiche_pre_popup":2)"), 0);
    EXPECT_FALSE(ModelCaverne::affiche_pre_popup);
    // Both fields give the same threshold, 5 in one and 9 in the other.
    ASSERT_EQ(Cave("affiche_caverne", R"("affiche_pre_popup":1,"min_tirelire":5,"info_caverne":{"montant_acces_caverne":9})"), 0);
    EXPECT_TRUE(ModelCaverne::affiche_pre_popup);
    EXPECT_EQ(ModelCaverne::montant_acces_caverne, 5) << "min_tirelire holds over info_caverne";
}

// The display and buyable states of an offer.
TEST_F(ModelCaverneTest, OfferStates) {
    using E = ModelOffrePP::TypeAffichage;
    using S = ModelOffrePP::TypeAchetable;
    // Offers 0 and 1 lie below the one on sale, number 2, and are already bought. Number 3 lies
    // above it but under the limit of 4, so it waits for the one before. Numbers 4 and 5 have
    // reached the limit and wait for days played.
    ModelCaverne::offre_achete = 2;
    ModelCaverne::offre_pp_max = 4;
    for (const auto& [num, etat] : std::vector<std::pair<int, E>>{{0, E::DEJA_ACHETE},
                                                                   {1, E::DEJA_ACHETE},
                                                                   {3, E::NEED_OFFRE_PRECEDENTE},
                                                                   {4, E::NEED_JOURS_JOUES},
                                                                   {5, E::NEED_JOURS_JOUES}}) {
        ModelOffrePP o{num, 5, 0, 10};
        EXPECT_EQ(o.Etat(), etat) << num;
    }
    // Number 1 is still below 2, but 1 is now the limit as well, so the limit has to be tested
    // before the bought state.
    ModelCaverne::offre_pp_max = 1;
    EXPECT_EQ((ModelOffrePP{1, 5, 0, 1}.Etat()), E::NEED_JOURS_JOUES) << "below the one on sale but at the limit";
    // Puts number 1 on sale and under the limit, so in the table below the two prices alone decide
    // the state.
    ModelCaverne::offre_achete = 1;
    ModelCaverne::offre_pp_max = 4;

    struct Cas {
        int tirelire, couronne;
        std::optional<E> etat;
        int argent, couronnes;
        std::optional<S> achetable;
    };
    // Two zero prices make a free offer. A positive price has to be paid, and with two of them
    // both are needed; when both fall short, the crowns are reported first. A negative price
    // beside a positive one is ignored, but with no positive price it leaves the offer without a
    // state, and then without a buyable status either.
    const std::vector<Cas> table{
        {0, 0, E::DISPO_FREE, 0, 0, S::ACHETABLE},
        {5, 0, E::DISPO_TIRELIRE, 5, 0, S::ACHETABLE},
        {5, 0, E::DISPO_TIRELIRE, 4, 0, S::PAS_ASSEZ_TIRELIRE},
        {0, 3, E::DISPO_COURONNE, 0, 2, S::PAS_ASSEZ_COURONNES},
        {-1, 3, E::DISPO_COURONNE, 0, 3, S::ACHETABLE},
        {5, 3, E::DISPO_DOUBLE, 0, 0, S::PAS_ASSEZ_COURONNES},
        {5, 3, E::DISPO_DOUBLE, 0, 3, S::PAS_ASSEZ_TIRELIRE},
        {5, 3, E::DISPO_DOUBLE, 5, 3, S::ACHETABLE},
        {0, -2, std::nullopt, 9, 9, std::nullopt},
        {-1, 0, std::nullopt, 9, 9, std::nullopt},
    };
    for (const auto& c : table) {
        ModelOffrePP o{1, c.tirelire, c.couronne, 10};
        ModelJoueur::Tirelire = c.argent;
        ModelCaverne::couronnes = c.couronnes;
        // The state doesn't depend on what the player owns: the price 5/0 gives DISPO_TIRELIRE
        // with 5 in the purse and with 4, and only StatusAchetable differs.
        EXPECT_EQ(o.Etat(), c.etat) << c.tirelire << "/" << c.couronne;
        EXPECT_EQ(o.StatusAchetable(), c.achetable) << c.tirelire << "/" << c.couronne << " with " << c.argent << "/"
                                                    << c.couronnes;
    }
}

}  // namespace
