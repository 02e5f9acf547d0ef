// The world page, the winners' history and the level table on plain
// parents: rows refilled when the count holds and recreated when it changes,
// the scroll to the player, a contest end already past (one refresh, never a
// loop), place icons and colours, the native-font name, "... ago" and the
// player's own win on blue, the level names.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/RankingHistory.h"
#include "social/RankingInfos.h"
#include "social/RankingMondial.h"
#include "support/EngineFixture.h"
#include "ui/FixScrollRect.h"
#include "ui/SceneBuilding.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"

namespace {

using FC = FacebookController;
using platform::Json;

// The tests pin the clock to this second and write contest ends and win dates as offsets from it.
// It fits a 32-bit integer with room for the offsets added below.
constexpr std::int32_t kNow = 1'800'000'000;
constexpr std::int32_t kMoi = 4242;

// Builds a world row from the fields the server would send. The subtraction is done in 64 bits
// because a rank such as -2147483647 would give 2147488647 cups, which the clamp brings back to
// 2147483647; rank 1 gives 4999.
ModelRankingClassement classe(int idj, const std::string& idfb, int rank, const std::string& couleur) {
    // Cups fall with the rank, held within what the server sends for extreme ranks.
    const std::int64_t cups = std::clamp<std::int64_t>(5000 - static_cast<std::int64_t>(rank), INT32_MIN, INT32_MAX);
    const Json j = {{"idj", idj}, {"rank", rank}, {"idfb", idfb}, {"cup", cups}, {"couleur", couleur}};
    return ModelRankingClassement(&j);
}

// The player number is fixed at 1, which is never the test player's 4242, so a row can be
// recognised as the player's own win only through idfb.
ModelRankingGagnant gagnant(const std::string& idfb, int rang, std::int32_t heure) {
    const Json j = {{"idj", 1}, {"idfb", idfb}, {"cagnotte", 30000}, {"heure", heure}, {"rang", rang}};
    return ModelRankingGagnant(&j);
}

// Profiles sit in a map keyed by Facebook id. One must be registered before the page is filled,
// under the same id as the row, for its name to be shown there.
void profil(const std::string& id, const std::string& nom) {
    FC::_FriendsDatas[id] = std::make_shared<AmiFB>(id, nom, "", "", false, false);
}

// The pages read static models, the locale and the clock, so the fixture sets all of these before
// each test and puts them back afterwards. Otherwise rows or texts left by one test would show up
// in the next.
class RankingPagesTest : public testing_support::EngineFixture {
protected:
    RankingPagesTest() {
        platform::Clock::setSeconds(kNow);
        ModelPrincipal::_deltaTime = 0;
        FC::ResetForTesting();
        ModelJoueur::Init();
        // Set after Init, which prepares the player model and could otherwise overwrite the
        // number.
        ModelJoueur::IDJoueur = kMoi;
        ModelRanking::Reset();
        // The English texts are loaded because several tests compare with literal wording, such as
        // "3 days ago".
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ecran = engine().createObject("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
    }
    // The pinned clock is static and would outlive the test, so the system clock is handed back
    // here along with the cleared models.
    ~RankingPagesTest() override {
        FC::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        ModelRanking::Reset();
        ModelJoueur::Init();
        platform::Clock::useSystem();
    }
    platform::GameObject& parent(const std::string& nom) { return *SceneBuilding::rect(ecran, nom, {600, 800}, {}); }
    // A text missing from the locale reads as an empty string, so the comparison is made on plain
    // strings and never on an empty optional.
    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
    platform::GameObject* ecran = nullptr;
};

TEST_F(RankingPagesTest, WorldRowsAreRefilledForTheSameCountAndRecreatedOtherwise) {
    RankingMondial* page = RankingMondial::Build(parent("Mondial"));
    int rafraichis = 0;
    page->UpdateDataAction = platform::Callback::lambda([&] { ++rafraichis; });
    // Player numbers run from 100 to 111, so none is 4242 and the page finds no row for the
    // player.
    for (int k = 0; k < 12; ++k) ModelRanking::concours.push_back(classe(100 + k, std::to_string(3000000000 + k), k + 1, ""));
    page->UpdateContent();
    ASSERT_EQ(page->liste_items.size(), 12u);
    EXPECT_EQ(page->_posJoueur, -1);
    EXPECT_FLOAT_EQ(page->contentListe->anchoredPosition().y, 0) << "without the player: the top";
    // Kept only to compare addresses. Once the rows are recreated it may point to a destroyed
    // item, so it must not be dereferenced after that.
    RankingMondialListeItem* premiere = page->liste_items[0].get();
    // Replaces an entry in place: the count stays at 12, which is the condition for keeping the
    // row objects.
    ModelRanking::concours[0] = classe(kMoi, "100001", 1, "or");
    page->UpdateContent();
    EXPECT_EQ(page->liste_items[0].get(), premiere) << "the same count: filled again";
    EXPECT_EQ(premiere->_ami->idj, kMoi);
    EXPECT_EQ(page->_posJoueur, 0);
    ModelRanking::concours.push_back(classe(999, "3999999999", 13, ""));
    // With the flag cleared, the next fill places the list as a first one does, scrolling to the
    // player.
    page->isInit = false;
    page->UpdateContent();
    ASSERT_EQ(page->liste_items.size(), 13u);
    EXPECT_NE(page->liste_items[0].get(), premiere) << "one more: all made again";
    // The list is placed at row index times 88, less 75. For index 0 that is -75; in the next
    // test, index 50 gives 4325.
    EXPECT_FLOAT_EQ(page->contentListe->anchoredPosition().y, -75) << "the player first";
    // Each row takes 88 units and the list adds 70 more, so 13 rows make 1214.
    EXPECT_FLOAT_EQ(page->contentListe->sizeDelta().y, 13 * 88 + 70);
    // No contest end was set in this test, so nothing may ask for a refresh however often the page
    // is filled.
    EXPECT_EQ(rafraichis, 0);
}

// A hundred rows: only those in the scroll view, and the margin on either side of
// it, stay switched on, following the scroll; the rows themselves all stay.
TEST_F(RankingPagesTest, WorldRowsFarFromTheViewAreSwitchedOffAndFollowTheScroll) {
    RankingMondial* page = RankingMondial::Build(parent("Mondial"));
    for (int k = 0; k < 100; ++k)
        ModelRanking::concours.push_back(classe(k == 50 ? kMoi : 100 + k, std::to_string(3000000000 + k), k + 1, ""));
    page->UpdateContent();
    ASSERT_EQ(page->liste_items.size(), 100u);
    ASSERT_NE(page->scrollRect.get(), nullptr);
    // The switching follows the scroll over frames, so a few must run before the rows are looked
    // at.
    frames(3);
    // Reads each row's own switch, not whether its parents are on, and returns the indices in
    // ascending order, so front and back are the first and last rows on.
    auto allumees = [&] {
        std::vector<int> v;
        for (int i = 0; i < 100; ++i)
            if (page->liste_items[static_cast<std::size_t>(i)]->gameObject().activeSelf()) v.push_back(i);
        return v;
    };
    const float hauteurVue = page->scrollRect->viewport().rect().height;
    ASSERT_GT(hauteurVue, 88);
    // The view's top is at 50 * 88 - 75 = 4325, inside row 49. The bottom edge divided by 88 gives
    // the last row touched, counted here from 49. With a view 600 high, 4925 / 88 gives row 55, so
    // the result is 6.
    const int parVue = static_cast<int>((50 * 88 - 75 + hauteurVue) / 88) - 49;
    std::vector<int> v = allumees();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), 49 - RankingMondial::LIGNES_MARGE) << "the player's row near the top of the view";
    EXPECT_EQ(v.back(), 49 + parVue + RankingMondial::LIGNES_MARGE);
    // The size equals last minus first plus one only when no row in between is off.
    EXPECT_EQ(v.size(), static_cast<std::size_t>(v.back() - v.front() + 1)) << "one run of rows";

    // Scrolled back to the top by the scroll view: the first rows come back on.
    page->contentListe->setAnchoredPosition({page->contentListe->anchoredPosition().x, 0});
    frames(3);
    v = allumees();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), 0);
    EXPECT_LT(v.back(), 20);
    // The player's row goes off like the others once it is far from the view; it gets no
    // exception.
    EXPECT_FALSE(page->liste_items[50]->gameObject().activeSelf());

    // Refilled for the same count, the rows near the view stay the ones on.
    page->UpdateContent();
    // Checked with no frame in between, so the refill itself must leave the far rows off rather
    // than rely on a later update to hide them.
    EXPECT_EQ(allumees(), v);
    page->Clear();
    EXPECT_TRUE(page->liste_items.empty());
}

TEST_F(RankingPagesTest, AContestEndAlreadyPastSendsOneRefreshNotALoop) {
    RankingMondial* page = RankingMondial::Build(parent("Mondial"));
    int rafraichis = 0;
    // The pop-up answers a refresh by showing the page again with the reply.
    page->UpdateDataAction = platform::Callback::lambda([&] {
        ++rafraichis;
        // The refill happens inside the callback, while the end is already past. If filling the
        // page with a past end asked for another refresh, the two would call each other without
        // end.
        page->UpdateContent();
    });
    ModelRanking::concours = {classe(kMoi, "100001", 1, "or")};
    // With the 10 seconds taken off, the countdown ends at kNow + 2, so the timer starts visible
    // and is over once the clock is moved to kNow + 3.
    ModelRanking::Setfin_concours(kNow + 12);  // read 10 s early
    page->UpdateContent();
    EXPECT_TRUE(page->timer_header->gameObject().activeSelf());
    EXPECT_EQ(page->texte_header2->text(), texte(ModelTexte::POPUP_RANKING_MONDIAL_FIN));
    platform::Clock::setSeconds(kNow + 3);
    // Three seconds in steps of 0.02 make about 150 updates, enough for a repeated refresh to push
    // the count above 1.
    engine().runFor(3, 0.02);
    EXPECT_EQ(rafraichis, 1) << "the end reached: one refresh";
    EXPECT_FALSE(page->timer_header->gameObject().activeSelf()) << "a past end: hidden";
    platform::Clock::setSeconds(kNow + 60);
    engine().runFor(3, 0.02);
    EXPECT_EQ(rafraichis, 1) << "and no more behind it";

    // An end of zero means no contest end to show: the caption is emptied and the timer stays
    // hidden.
    ModelRanking::Setfin_concours(0);
    page->UpdateContent();
    EXPECT_EQ(page->texte_header2->text(), "");
    EXPECT_FALSE(page->timer_header->gameObject().activeSelf());
}

TEST_F(RankingPagesTest, WorldRowsShowPlaceIconsColoursAndNativeNames) {
    RankingMondial* page = RankingMondial::Build(parent("Mondial"));
    profil("3000000001", "Camille Martin");
    profil("3000000002", "\xF0\x9D\x96\xB2\xF0\x9D\x96\xBA\xF0\x9D\x97\x8B\xF0\x9D\x96\xBA Klein");  // fancy letters
    profil("3000000003", "<b>Bold</b> Rossi");
    ModelRanking::cagnotte = 30000;
    // One row for each colour word, and a last one with a word that has no style of its own and a
    // rank of 0, which must fall back to the normal background without a medal.
    ModelRanking::concours = {classe(1, "3000000001", 1, "or"), classe(2, "3000000002", 2, "argent"),
                              classe(3, "3000000003", 3, "bronze"), classe(kMoi, "100001", 4, "bleu"),
                              classe(5, "3000000005", 0, "violet")};
    page->UpdateContent();
    auto& r = page->liste_items;
    // A name is shown as the first name and the initial of the last one, so "Camille Martin"
    // becomes "Camille M.".
    EXPECT_EQ(r[0]->txtNomJoueur->text(), "Camille M.");
    EXPECT_TRUE(r[0]->txtNomJoueur->gameObject().activeSelf());
    EXPECT_FALSE(r[0]->txtNomJoueurAlt->gameObject().activeSelf());
    EXPECT_FALSE(r[1]->txtNomJoueur->gameObject().activeSelf()) << "the game font lacks those letters";
    EXPECT_TRUE(r[1]->txtNomJoueurAlt->gameObject().activeSelf());
    // Only the last three bytes are compared: the shortening to an initial must also apply to the
    // name in the native font.
    EXPECT_EQ(r[1]->txtNomJoueurAlt->text().substr(r[1]->txtNomJoueurAlt->text().size() - 3), " K.");
    EXPECT_EQ(r[2]->txtNomJoueur->text().find("<b>"), std::string::npos) << "no tag from a name";
    // What one row should look like. A null icon means that no medal is expected.
    struct Attendu {
        std::shared_ptr<platform::ui::Sprite> fond, icone;
        platform::ui::Color cadre;
        float alphaIcone;
    };
    // Sprites and colours are members of every row. Taking them all from the first one works
    // because the rows share the same sprite objects, which the comparison by pointer below
    // depends on.
    const RankingMondialListeItem& m = *r[0];
    const Attendu a[] = {{m.imageFondOr, m.ImageIcon1st, m.COULEUR_OR, 1},
                         {m.imageFondSilver, m.ImageIcon2nd, m.COULEUR_ARGENT, 1},
                         {m.imageFondBronze, m.ImageIcon3rd, m.COULEUR_BRONZE, 1},
                         {m.imageFondBleu, nullptr, m.COULEUR_BLEU, 0},
                         {m.imageFondNormal, nullptr, m.COULEUR_NORMAL, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i]->imageFond->sprite(), a[i].fond);
        // Without a medal the icon's sprite is left unchecked, since an alpha of 0 already hides
        // whatever it holds.
        if (a[i].icone) { EXPECT_EQ(r[i]->iconFirst->sprite(), a[i].icone); }
        EXPECT_FLOAT_EQ(r[i]->iconFirst->color().a, a[i].alphaIcone) << "medals for places 1 to 3 only";
        EXPECT_FLOAT_EQ(r[i]->contourImageJoueur->color().r, a[i].cadre.r);
    }
    EXPECT_EQ(page->texte_header->text(), texte(ModelTexte::POPUP_RANKING_MONDIAL_TITRE));
    int historique = 0;
    page->HistoriqueAction = platform::Callback::lambda([&] { ++historique; });
    page->onClickHistorique();
    EXPECT_EQ(historique, 1);
    // Clearing empties the list that r refers to, so no row may be reached through r from here on.
    page->Clear();
    EXPECT_TRUE(page->liste_items.empty());
    page->onClickHistorique();
    EXPECT_EQ(historique, 1) << "cleared: the callback dropped";
}

TEST_F(RankingPagesTest, WorldRowTextsStayOnOneLineInsideTheirBoxes) {
    RankingMondial* page = RankingMondial::Build(parent("Mondial"));
    profil("3000000001", "Marie-B\xC3\xA9r\xC3\xA9nice-Clothilde-Anne-Sophie Delacroix");
    profil("3000000002", "Tom Dupont");
    // A single word of this length offers no space to break at, so the label has to shrink or cut
    // it to stay on one line.
    profil("3000000003", "Wolfeschlegelsteinhausenbergerdorffvoralternwarengewissenhaftschaferswessenschafe Jr");
    // The second rank is eleven characters long with its sign, and its cups are clamped to
    // 2147483647, which tests both number boxes at their widest.
    ModelRanking::concours = {classe(1, "3000000001", 999999, ""), classe(2, "3000000002", -2147483647, ""),
                              classe(3, "3000000003", 123456, "")};
    page->UpdateContent();
    ASSERT_EQ(page->liste_items.size(), 3u);
    for (const auto& row : page->liste_items) {
        for (platform::ui::RichTextLabel* l : {row->txtClassement.get(), row->txtNomJoueur.get(), row->txtCoupes.get()}) {
            ASSERT_NE(l, nullptr);
            // A name is shown by one of two labels, and the one switched off has no layout worth
            // measuring.
            if (!l->gameObject().activeSelf()) continue;
            const auto box = platform::ui::RectTransform::of(l->gameObject()).rect();
            SCOPED_TRACE(l->gameObject().path() + " \"" + l->text() + "\"");
            EXPECT_EQ(l->layout().lines.size(), 1u) << "one line";
            // Half a unit is allowed for rounding in the text measurements.
            EXPECT_LE(l->preferredWidth(), box.width + 0.5f);
            EXPECT_LE(l->preferredHeight(), box.height + 0.5f);
        }
    }
    // The laid-out text equals the text that was set only if nothing was cut off.
    EXPECT_EQ(page->liste_items[0]->txtClassement->layout().plainText,
              page->liste_items[0]->txtClassement->text()) << "a six-digit rank fits whole";
}

TEST_F(RankingPagesTest, TheHistoryShowsHowLongAgoAndThePlayersOwnWinOnBlue) {
    RankingHistory* page = RankingHistory::Build(parent("Historique"));
    page->UpdateContent();
    EXPECT_TRUE(page->liste_items.empty());
    // With no rows, only the fixed 70 units of the list remain.
    EXPECT_FLOAT_EQ(page->contentListe->sizeDelta().y, 70) << "no winner";
    FC::FB_ID = "100001";
    // Three days and five hours, 277200 seconds. The page shows only the largest whole unit, so
    // the hours are dropped; likewise 90 seconds read as 1 minute.
    const std::int32_t il_y_a = 3 * 86400 + 5 * 3600;
    ModelRanking::gagnants = {gagnant("3000000001", 1, kNow - il_y_a), gagnant("100001", 2, kNow - 3600),
                              gagnant("3000000003", 3, kNow - 1), gagnant("3000000004", 4, kNow - 90)};
    page->UpdateContent();
    ASSERT_EQ(page->liste_items.size(), 4u);
    auto& r = page->liste_items;
    EXPECT_EQ(r[0]->txtDate->text(), "3 days ago");
    EXPECT_EQ(r[1]->txtDate->text(), "1 hour ago");
    EXPECT_EQ(r[3]->txtDate->text(), "1 minute ago");
    EXPECT_EQ(r[1]->imageFond->sprite(), r[1]->imageFondBleu) << "the player's own win";
    EXPECT_FLOAT_EQ(r[1]->contourImageJoueur->color().b, r[1]->COULEUR_BLEU.b);
    EXPECT_EQ(r[0]->imageFond->sprite(), r[0]->imageFondNormal);
    EXPECT_FLOAT_EQ(r[0]->contourImageJoueur->color().g, r[0]->COULEUR_GOLD.g);
    EXPECT_FLOAT_EQ(r[2]->contourImageJoueur->color().g, r[2]->COULEUR_BRONZE.g);
    // A fourth place keeps the frame it had: the row that showed a bronze keeps it.
    ModelRanking::gagnants[2] = gagnant("3000000005", 4, kNow - 10);
    page->UpdateContent();
    EXPECT_FLOAT_EQ(r[2]->contourImageJoueur->color().g, r[2]->COULEUR_BRONZE.g);
    // A win the server dates ahead of the device's clock shows as just won.
    ModelRanking::gagnants[3] = gagnant("3000000004", 4, kNow + 7200);
    page->UpdateContent();
    EXPECT_EQ(r[3]->txtDate->text(), "1 second ago");
    int retour = 0;
    page->RetourAction = platform::Callback::lambda([&] { ++retour; });
    page->onClickClose();
    EXPECT_EQ(retour, 1);
}

TEST_F(RankingPagesTest, TheLevelTableNamesItsLevelsAndLeavesUnknownOnesEmpty) {
    // The level name is added to the full English texts rather than replacing them, because the
    // title and the level caption are still needed. Text 173 is the one looked up for level 3.
    LocaleParser::SetLocale(
        LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en")) + "\n<|>texte\n173=Sunny Meadow\n"), "");
    RankingInfos* page = RankingInfos::Build(parent("Infos"));
    // Level 99 lies above the names table and -2 below it, so both bounds of the lookup are
    // exercised.
    const Json a = {{"niv", 3}, {"coupes", 1500}}, b = {{"niv", 99}, {"coupes", 7}}, c = {{"niv", -2}, {"coupes", 7}};
    ModelRanking::tableauDeGain = {ModelGainCoupe(a), ModelGainCoupe(b), ModelGainCoupe(c)};
    page->UpdateContent();
    ASSERT_EQ(page->liste_items.size(), 3u);
    auto& r = page->liste_items;
    EXPECT_EQ(r[0]->txtNumLevel->text(), texte(ModelTexte::POPUP_RANKING_TABLEAU_NIV) + " 3");
    EXPECT_EQ(r[0]->txtNomLevel->text(), "Sunny Meadow");
    EXPECT_EQ(r[1]->txtNomLevel->text(), "") << "outside the names table";
    EXPECT_EQ(r[2]->txtNomLevel->text(), "");
    EXPECT_EQ(page->texte_header->text(), texte(ModelTexte::POPUP_RANKING_TABLEAU_TITRE));
    EXPECT_FLOAT_EQ(page->contentListe->sizeDelta().y, 3 * 88 + 70);
}

}  // namespace
