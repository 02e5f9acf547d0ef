/*
 * Checks the cave's gift screen: the grid and gauge arithmetic first, through static functions
 * that need no engine, then the whole view, opened in a running engine over a hand-made catalogue.
 * The screen tests fill ModelCaverne before they open the view, and the spend and unlock tests
 * then change the same shared records in place. Time moves only when a test runs the engine, so
 * the moment of a banner, a gain or a light can be pinned between two reads. Models, controllers
 * and managers are static and outlive a test, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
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
#include "cave/CadeauxView.h"
#include "cave/CadeauxViewElements.h"
#include "cave/CaverneCadeauReel.h"
#include "cave/CaverneCadeauVirtuel.h"
#include "cave/CaverneCadeaux.h"
#include "cave/CaverneController.h"
#include "cave/LoupiotesTitre.h"
#include "cave/ModelCaverne.h"
#include "foundation/SetTimeout.h"
#include "match3/view/LoupiouteAllumage.h"
#include "net/ModelJoueur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

using E = ModelCadeauCaverne;
using platform::GameObject;
using platform::ui::RectTransform;

// Builds one catalogue record. A locked gift's button shows pp, hence the "300" expected below,
// and a gem gift shows the fixed 40 gems. Type 1 comes out of the grid as a CaverneCadeauReel
// tile, type 0 as a CaverneCadeauVirtuel.
std::shared_ptr<ModelCadeauCaverne> cadeau(int type, int position, float prix, int unlock, std::string_view etat,
                                           int pp = 300) {
    auto g = std::make_shared<ModelCadeauCaverne>();
    g->type = type;
    g->position = position;
    g->prix = prix;
    g->unlock = unlock;
    g->etat = std::string(etat);
    g->pp_prix = pp;
    g->nb_gems = 40;
    return g;
}

// Prepares a fresh shell for each test but opens no gift screen: a test sets its catalogue first
// and then calls Ouvrir.
class CadeauxViewTest : public testing_support::EngineFixture {
protected:
    // The English texts have to be in place before a view is opened, because expectations such as
    // "Open" compare with what the labels took from them.
    CadeauxViewTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        CaverneController::Reset();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 900;
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        GameController::InitCanceled = false;
    }
    // Undoes the statics that the tests change. The screen size is among them, since Ouvrir sets
    // it and the number of rows depends on it.
    ~CadeauxViewTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        CaverneController::Reset();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 0;
        LocaleParser::SetLocale({}, "");
        platform::ui::Screen::setSize(768, 1024);
    }
    // Advances the engine by s seconds in 0.01 s steps. The step must stay well under the 0.1 s
    // windows that the spend test uses to bracket an unlock.
    void run(double s) { engine().runFor(s, 0.01); }
    // The size is set before the view is shown, because the grid picks its rows from the screen:
    // 1664 high gives three, 1024 gives one. It waits up to 5 s for the change of view to end,
    // then 0.6 s more for the screen to settle. The result can be null, so callers assert on it.
    CadeauxView* Ouvrir(int w = 768, int h = 1664) {
        platform::ui::Screen::setSize(w, h);
        GameController::AfficherVue(Scenes::Cadeaux);
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01);
        run(0.6);
        return CadeauxView::Instance;
    }
    // Keeps the real gifts only, in grid order. An index here therefore differs from the one in
    // _cadeaux as soon as a gem gift comes before it. The grid still owns the tiles; these are
    // plain pointers.
    static std::vector<CaverneCadeauReel*> reels(CaverneCadeaux& g) {
        std::vector<CaverneCadeauReel*> r;
        for (auto& t : g._cadeaux)
            if (auto* c = dynamic_cast<CaverneCadeauReel*>(t.get())) r.push_back(c);
        return r;
    }
    // Counts the children of the banner holder. They stay there after playing, so the number is a
    // running total of banners shown. A missing view or holder gives -1, which keeps an expected 0
    // from passing by accident.
    int bandeaux() {
        auto* v = CadeauxView::Instance;
        GameObject* t = v ? v->gameObject().findChild("portrait/Testeur") : nullptr;
        return t ? static_cast<int>(t->childCount()) : -1;
    }
};

TEST(CaverneCadeauxGrid, RowsPositionsAndExtent) {
    struct Rangs {
        float distance;
        int rangs;
    };
    // Zero and negative distances still give one row, and 1500 gives no more than the three rows
    // of 1200.
    for (const auto& c : std::vector<Rangs>{{1200, 3}, {1500, 3}, {300, 1}, {690, 2}, {0, 1}, {-50, 1}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(CaverneCadeaux::Rangs(c.distance), c.rangs);
    }
    // 7 gifts on 3 rows: columns of 3, 3 and 1.
    const std::vector<std::pair<float, float>> attendu = {{92, 0},    {92, -309},  {92, -618}, {289, 0},
                                                          {289, -309}, {289, -618}, {486, 0}};
    // Gifts fill a column from top to bottom before the next column starts. For k = 5 on three
    // rows, the column is 5 / 3 = 1 and the row 5 % 3 = 2, so x = 92 + 197 = 289 and y = -2 * 309
    // = -618.
    for (int k = 0; k < 7; ++k) {
        const auto p = CaverneCadeaux::Position(k, 3);
        EXPECT_FLOAT_EQ(p.x, attendu[k].first) << k;
        EXPECT_FLOAT_EQ(p.y, attendu[k].second) << k;
    }
    // Both extents fit 184 + (gifts / rows) * 197 with a whole division: 7 / 3 = 2 gives 184 + 394
    // = 578, while a single row counts all 7 gifts and gives 1563.
    EXPECT_FLOAT_EQ(CaverneCadeaux::Etendue(7, 3), 578);
    EXPECT_FLOAT_EQ(CaverneCadeaux::Etendue(7, 1), 184 + 7 * 197);
}

TEST(CaverneCadeauGauge, LabelFillAndPrice) {
    struct Cas {
        float prix;
        int unlock;
        std::string_view etat;
        std::string label;
        float fill;
    };
    // The fill is unlock / prix, so 12 / 50 = 0.24, and it stops at 1 when 80 is set against 50
    // although the label keeps the real 80. An opened gift shows its price on both sides and a
    // full gauge whatever unlock says, even at price 0.
    for (const auto& c : std::vector<Cas>{{50, 12, E::ETAT_NORMAL, "$ 12 / 50", 0.24f},
                                          {50, 12, E::ETAT_OUVERT, "$ 50 / 50", 1},
                                          {49.99f, 12, E::ETAT_NORMAL, "$ 12 / 49.99", 12 / 49.99f},
                                          {50, 80, E::ETAT_NORMAL, "$ 80 / 50", 1},
                                          // A gift without a value: never inf or NaN.
                                          {0, 12, E::ETAT_NORMAL, "$ 12 / 0", 0},
                                          {-5, 12, E::ETAT_NORMAL, "$ 12 / -5", 0},
                                          {0, 0, E::ETAT_OUVERT, "$ 0 / 0", 1}}) {
        SCOPED_TRACE(c.label);
        auto g = cadeau(1, 1, c.prix, c.unlock, c.etat);
        EXPECT_EQ(AbsCaverneCadeau::TexteJauge(*g), c.label);
        EXPECT_FLOAT_EQ(AbsCaverneCadeau::Remplissage(*g), c.fill);
    }
}

// Seven gifts (one empty slot among them) on a tall screen: three rows that
// close up over the slot, each tile showing its gift's state.
TEST_F(CadeauxViewTest, TilesByStateOnATallScreen) {
    // The null entry has to get no tile, so eight entries make seven tiles, and from there on a
    // tile's index is one less than its catalogue index.
    ModelCaverne::Catalogue cat = {cadeau(1, 1, 50, 12, E::ETAT_NORMAL),
                                   cadeau(0, 2, 20, 5, E::ETAT_NORMAL),
                                   nullptr,
                                   cadeau(1, 4, 49.99f, 49, E::ETAT_OUVERT),
                                   cadeau(1, 5, 80, 80, E::ETAT_ATTENTE_DOCUMENTS),
                                   cadeau(1, 6, 90, 90, E::ETAT_DOC_OK),
                                   cadeau(1, 7, 95, 95, E::ETAT_ENVOYE),
                                   cadeau(0, 8, 30, 30, E::ETAT_ENVOYE)};
    ModelCaverne::cadeauxCaverne = cat;
    ModelCaverne::bouton_spend = 500;
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    auto* g = v->CaverneAuxCadeaux.get();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->_cadeaux.size(), 7u);
    EXPECT_EQ(CaverneCadeaux::NBrangees, 3);
    // Places follow the tile index and not the catalogue index; otherwise the empty slot would
    // leave a hole in the first column.
    for (int k = 0; k < 7; ++k) {
        const auto p = RectTransform::of(g->_cadeaux[k]->gameObject()).anchoredPosition();
        EXPECT_FLOAT_EQ(p.x, CaverneCadeaux::Position(k, 3).x) << k;
        EXPECT_FLOAT_EQ(p.y, CaverneCadeaux::Position(k, 3).y) << k;
    }
    EXPECT_FLOAT_EQ(RectTransform::of(*g->ScrollBar).sizeDelta().x, 578);
    // The gift after the empty slot is the tile after the gem gift.
    EXPECT_EQ(g->_cadeaux[2]->Data, cat[3]);
    EXPECT_EQ(g->_cadeaux[0]->prix->text(), "$50.00*");
    // The price label drops the cents of 49.99, while the gauge label of the same tile keeps them.
    EXPECT_EQ(g->_cadeaux[2]->prix->text(), "$49.00*");
    EXPECT_EQ(g->_cadeaux[2]->TexteDansLaJauge->text(), "$ 49.99 / 49.99");
    EXPECT_FLOAT_EQ(g->_cadeaux[0]->JaugeFill->fillAmount(), 0.24f);

    // What one tile must look like: button colour and label, whether it has a click listener, and
    // which of banner, gauge and gift icon are active. An empty label asks only that the button
    // has some text.
    struct Etat {
        int tuile;
        int couleur;
        std::string label;
        bool ecoute;
        bool bandeau;
        bool jauge;
        bool icone;
    };
    // Tiles 1 and 6 are the gem gifts and are left out. A gift waiting for documents already swaps
    // its gauge for the banner but can still be pressed; once the documents are accepted or the
    // gift is sent, the button has no listener.
    for (const auto& c : std::vector<Etat>{{0, BoutonColors::VERT, "300", true, false, true, true},
                                           {2, BoutonColors::JAUNE, "Open", true, false, true, false},
                                           {3, BoutonColors::JAUNE, "", true, true, false, false},
                                           {4, BoutonColors::JAUNE, "", false, true, false, false},
                                           {5, BoutonColors::JAUNE, "", false, true, false, false}}) {
        SCOPED_TRACE(c.tuile);
        auto* t = dynamic_cast<CaverneCadeauReel*>(g->_cadeaux[c.tuile].get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->BoutonPP->color, c.couleur);
        if (!c.label.empty()) { EXPECT_EQ(t->MonTexteDansBouton->text(), c.label); }
        EXPECT_FALSE(t->MonTexteDansBouton->text().empty());
        EXPECT_EQ(t->BoutonPP->ClickListenerCount() > 0, c.ecoute);
        EXPECT_EQ(t->BandeauObj->activeSelf(), c.bandeau);
        EXPECT_EQ(t->JaugeEntiere->activeSelf(), c.jauge);
        EXPECT_EQ(t->IcoCadeau->activeSelf(), c.icone);
        EXPECT_FALSE(t->HaveToPlayAnimUnlocked) << "already unlocked when the screen woke";
    }
    auto* gem = dynamic_cast<CaverneCadeauVirtuel*>(g->_cadeaux[6].get());
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->GainGems->text(), "40");
    EXPECT_FALSE(gem->HaveToPlayAnimUnlocked);
    // The spend label alternates every 2 s.
    auto* e = v->MyElements.get();
    const std::string avant = e->BoutonSpend->text->getComponent<platform::ui::RichTextLabel>()->text();
    // Slightly more than one period, so that a switch falls inside. Where the cycle stands after
    // opening is not fixed, so "$500" may be either the first reading or the second.
    run(2.05);
    const std::string apres = e->BoutonSpend->text->getComponent<platform::ui::RichTextLabel>()->text();
    EXPECT_NE(avant, apres);
    EXPECT_TRUE(avant == "$500" || apres == "$500") << avant << " / " << apres;
}

TEST_F(CadeauxViewTest, AShortScreenHasOneRow) {
    ModelCaverne::cadeauxCaverne = ModelCaverne::Catalogue{cadeau(1, 1, 50, 12, E::ETAT_NORMAL),
                                                           cadeau(1, 2, 50, 12, E::ETAT_NORMAL),
                                                           cadeau(0, 3, 50, 12, E::ETAT_NORMAL)};
    auto* v = Ouvrir(768, 1024);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(CaverneCadeaux::NBrangees, 1);
    auto* g = v->CaverneAuxCadeaux.get();
    // With one row each gift has its own column, so the third stands two steps of 197 to the right
    // of 92.
    EXPECT_FLOAT_EQ(RectTransform::of(g->_cadeaux[2]->gameObject()).anchoredPosition().x, 92 + 2 * 197);
    EXPECT_FLOAT_EQ(RectTransform::of(*g->ScrollBar).sizeDelta().x, 184 + 3 * 197);
}

// A spend that opens two gifts and sends a gem gift: the unlocks at 2.75 s
// and 4.75 s, the gain once, and the controls back at 2.55 s.
TEST_F(CadeauxViewTest, SpendCelebratesEachUnlockOnce) {
    // One gift for each outcome: a and c open, b only fills further, gem is sent, and deja was
    // open before the screen woke. The test keeps these pointers because the catalogue shares the
    // records, so a change made here reaches the tiles.
    auto a = cadeau(1, 1, 50, 10, E::ETAT_NORMAL);
    auto b = cadeau(1, 2, 50, 10, E::ETAT_NORMAL);
    auto c = cadeau(1, 3, 50, 10, E::ETAT_NORMAL);
    auto gem = cadeau(0, 4, 30, 10, E::ETAT_NORMAL);
    auto deja = cadeau(1, 5, 50, 50, E::ETAT_OUVERT);
    ModelCaverne::cadeauxCaverne = ModelCaverne::Catalogue{a, b, c, gem, deja};
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    auto* g = v->CaverneAuxCadeaux.get();
    EXPECT_EQ(bandeaux(), 0);
    // What a reply does: records refreshed in place.
    a->etat = std::string(E::ETAT_OUVERT);
    c->etat = std::string(E::ETAT_OUVERT);
    b->unlock = 40;
    gem->etat = std::string(E::ETAT_ENVOYE);
    int fini = 0;
    v->DisableBoutons();
    EXPECT_FALSE(reels(*g)[0]->BoutonPP->enabled());
    v->LancerAnimeDepense(platform::Callback::lambda([&fini] { ++fini; }));
    // The record already says 40, but the tile still draws the old 10 / 50 = 0.2. The gauge moves
    // to 40 / 50 = 0.8 during the spend animation and not at its start.
    EXPECT_FLOAT_EQ(g->_cadeaux[1]->JaugeFill->fillAmount(), 0.2f);
    run(1.0);
    EXPECT_NE(v->gameObject().findChild("portrait/FX10"), nullptr);
    // The clock of the animation is now at 2.5 s, just before the callback; the next 0.1 s carries
    // it past 2.55 s.
    run(1.5);
    EXPECT_EQ(fini, 0);
    run(0.1);
    EXPECT_EQ(fini, 1);
    EXPECT_FLOAT_EQ(g->_cadeaux[1]->JaugeFill->fillAmount(), 0.8f);
    // The callback comes before the first banner, so the screen is given back while the
    // celebrations are still to play.
    EXPECT_EQ(bandeaux(), 0);
    run(0.1);  // 2.7 s
    EXPECT_EQ(bandeaux(), 0);
    run(0.1);  // 2.8 s: the first unlock came at 2.75 s
    EXPECT_EQ(bandeaux(), 1);
    // Stops at 4.7 s, short of the second unlock, which shows that the two banners are 2 s apart
    // and not played together.
    run(1.9);
    EXPECT_EQ(bandeaux(), 1);
    run(0.1);  // 4.8 s: the second at 4.75 s
    EXPECT_EQ(bandeaux(), 2);
    auto* tg = dynamic_cast<CaverneCadeauVirtuel*>(g->_cadeaux[3].get());
    EXPECT_EQ(tg->gainsJoues, 0);
    // The gem gift waits for its turn behind both real gifts: no gain yet at 4.8 s, exactly one by
    // 6.8 s.
    run(2.0);  // 6.8 s: the gem gift
    EXPECT_EQ(tg->gainsJoues, 1);
    run(4.0);
    EXPECT_EQ(bandeaux(), 2) << "the opened gift that was open at wake is never celebrated";
    EXPECT_EQ(tg->gainsJoues, 1);
    // The button shows the unlocked state once the banner's flash ran.
    EXPECT_EQ(reels(*g)[0]->BoutonPP->color, BoutonColors::JAUNE);
    // A later refresh celebrates nothing again.
    g->UpdateItems(-1);
    g->PlayAnimUnlocking();
    run(0.1);
    EXPECT_EQ(bandeaux(), 2);
    EXPECT_EQ(tg->gainsJoues, 1);
}

// The PP unlock's banner plays only when the reply left the gift unlocked.
TEST_F(CadeauxViewTest, PPUnlockBannerOnlyForAnOpenedGift) {
    auto a = cadeau(1, 1, 50, 10, E::ETAT_NORMAL);
    auto b = cadeau(1, 2, 50, 10, E::ETAT_NORMAL);
    // The empty slot sets the two numberings apart: b is entry 2 of the catalogue but tile 1 of
    // the grid. LancerAnimeOuverture is given 2, and the last check reads _cadeaux[1].
    ModelCaverne::cadeauxCaverne = ModelCaverne::Catalogue{a, nullptr, b};
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    int fini = 0;
    v->LancerAnimeOuverture(2, platform::Callback::lambda([&fini] { ++fini; }));
    run(0.2);
    EXPECT_EQ(bandeaux(), 0) << "still locked";
    // The callback runs even when no banner played, so a caller that waits for it is not left
    // hanging after a refused unlock.
    run(1.4);
    EXPECT_EQ(fini, 1);
    b->etat = std::string(E::ETAT_OUVERT);
    v->LancerAnimeOuverture(2, platform::Callback::lambda([&fini] { ++fini; }));
    run(0.6);
    ASSERT_EQ(bandeaux(), 1);
    run(1.0);
    EXPECT_EQ(fini, 2);
    // The pending flag must be down after this path too, or a later pass over the unlocks would
    // celebrate b again.
    EXPECT_EQ(v->CaverneAuxCadeaux->_cadeaux[1]->HaveToPlayAnimUnlocked, false);
}

}  // namespace

namespace {

// The title's lights come on one group at a time, every 0.15 s in turn, each
// group whole, and nothing of them is left once the screen has gone.
TEST_F(CadeauxViewTest, TitleLightsChaseInTurnAndEndWithTheScreen) {
    ModelCaverne::cadeauxCaverne = ModelCaverne::Catalogue{cadeau(1, 1, 50, 10, E::ETAT_NORMAL)};
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    GameObject* o = v->gameObject().findChild("portrait/titre/Loupiotes");
    ASSERT_NE(o, nullptr);
    platform::Ref<LoupiotesTitre> chase = o->getComponent<LoupiotesTitre>();
    ASSERT_NE(chase.get(), nullptr);
    ASSERT_GE(chase->MyLoupiotes.size(), 9u);
    ASSERT_EQ(chase->MyLoupiotesAngles.size(), 4u);
    std::vector<LoupiouteAllumage*> lumieres;
    std::vector<int> groupe;
    // Flattens both lists into lumieres, with each light's group at the same index in groupe. The
    // group is k % 3 and starts again at 0 for the corners, so the four corners fall in groups 0,
    // 1, 2 and 0.
    for (auto* v2 : {&chase->MyLoupiotes, &chase->MyLoupiotesAngles})
        for (std::size_t k = 0; k < v2->size(); ++k) {
            ASSERT_NE((*v2)[k].get(), nullptr);
            lumieres.push_back((*v2)[k].get());
            groupe.push_back(static_cast<int>(k % 3));
        }
    std::vector<bool> avant(lumieres.size());
    for (std::size_t i = 0; i < lumieres.size(); ++i) avant[i] = lumieres[i]->EtatLoupiote();
    double t = 0, dernier = -1;
    int dernierGroupe = -1, pas = 0;
    // Follows the lights for one second in single steps. A new group every 0.15 s gives 1 / 0.15,
    // or at least 6 complete steps.
    for (int f = 0; f < 100; ++f) {
        engine().step(0.01);
        t += 0.01;
        std::set<int> groupes;
        int allumees = 0;
        for (std::size_t i = 0; i < lumieres.size(); ++i) {
            const bool on = lumieres[i]->EtatLoupiote();
            // Only the passage from off to on counts. A light that is still lit from an earlier
            // step, or that goes out, says nothing about the chase.
            if (on && !avant[i]) {
                groupes.insert(groupe[i]);
                ++allumees;
            }
            avant[i] = on;
        }
        if (groupes.empty()) continue;
        ASSERT_EQ(groupes.size(), 1u) << "one group at a time, at " << t;
        const int g = *groupes.begin();
        EXPECT_EQ(allumees, static_cast<int>(std::count(groupe.begin(), groupe.end(), g))) << "the whole group";
        // The first group seen has no predecessor, so order and spacing are checked from the
        // second on. Time is read in 0.01 s steps, hence a tolerance just above one step.
        if (dernierGroupe >= 0) {
            EXPECT_EQ(g, (dernierGroupe + 1) % 3);
            EXPECT_NEAR(t - dernier, 0.15, 0.011);
        }
        dernierGroupe = g;
        dernier = t;
        ++pas;
    }
    EXPECT_GE(pas, 6);

    // Keys taken while the lights live: the chase's step and each light's.
    std::vector<platform::Callback> cles{platform::Callback::bind<&LoupiotesTitre::prochainPas>(chase.get())};
    for (auto* l : lumieres) cles.push_back(platform::Callback::bind<&LoupiouteAllumage::LumiereSallume>(l));
    // Shows that the key does find the running timer, without which the checks for absence at the
    // end would prove nothing.
    EXPECT_TRUE(SetTimeout::IsScheduled(cles[0]));
    GameController::AfficherVue(Scenes::Home);
    run(2);
    // The Ref reads null once its component is destroyed, whereas the plain pointers in lumieres
    // must not be used from here on.
    EXPECT_EQ(chase.get(), nullptr);
    for (const auto& c : cles) EXPECT_FALSE(SetTimeout::IsScheduled(c));
}

}  // namespace
