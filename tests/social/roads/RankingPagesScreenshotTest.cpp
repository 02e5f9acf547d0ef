// The ranking pop-up's list pages as a player sees them, each on a plain
// panel: the friends page in its three bonus modes (with the reactivation
// row, a greyed inactive friend and the invite row), the world page (the
// countdown, the jackpots, gold, silver and bronze rows, the player's row and
// a name in the native font), the history with the player's win on blue and
// the level table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture.h"
#include "social/FacebookController.h"
#include "social/DataPopup_Ranking.h"
#include "social/ModelRanking.h"
#include "social/PopupRanking.h"
#include "social/RankingPages.h"
#include "social/RankingAmis.h"
#include "social/RankingHistoriqueListeItem.h"
#include "social/RankingHistory.h"
#include "social/RankingInfos.h"
#include "social/RankingInfosListeItem.h"
#include "social/RankingMondial.h"
#include "social/TabRanking.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/SceneBuilding.h"

namespace {

using FC = FacebookController;
using platform::Json;

// Taken from the fixture, so the countdowns set below as offsets from it read the same in the
// pictures on every run.
constexpr std::int32_t kNow = testing_support::ScreenshotFixture::kNow;
constexpr std::int32_t kMoi = 4242;

// Makes a plain picture whose colour depends on the seed alone, so a friend looks the same from
// run to run. Seed 0 gives (60, 80, 90) and seed 1 gives (113, 111, 161). The remainders keep the
// channels at or below 239, 229 and 249, so the casts to a byte lose nothing.
std::shared_ptr<platform::ui::Texture> visage(int graine) {
    return testing_support::ScreenshotFixture::avatar(static_cast<std::uint8_t>(60 + (graine * 53) % 180),
                                                      static_cast<std::uint8_t>(80 + (graine * 31) % 150),
                                                      static_cast<std::uint8_t>(90 + (graine * 71) % 160));
}

// Read with k % 10, so the table must keep at least ten names.
const char* kNoms[] = {"Camille Martin", "Louis Bernard", "Emma Petit", "Hugo Durand", "Léa Moreau",
                       "Noah Lefèvre", "Giulia Rossi", "Jonas Weber", "Sofia Bianchi", "Paul Girard"};

// The LL is needed because three thousand million does not fit a 32-bit int.
std::string id(int k) { return std::to_string(3000000000LL + k); }

// Fills the controller's table of profiles, where the pages' rows find names and pictures by idfb.
// Besides the n friends it adds the player and the entry id(50), so n must stay at 50 or below for
// that last one not to replace a friend.
void profils(int n) {
    for (int k = 0; k < n; ++k) {
        auto a = std::make_shared<AmiFB>(id(k), kNoms[k % 10], "", "", false, false);
        a->texture = visage(k);
        FC::_FriendsDatas[id(k)] = a;
    }
    auto moi = std::make_shared<AmiFB>("100001", "Alex Dupont", "", "", false, false);
    moi->texture = visage(99);
    FC::_FriendsDatas["100001"] = moi;
    // A name written in letters the game font lacks.
    auto fancy = std::make_shared<AmiFB>(id(50), "\xF0\x9D\x96\xB2\xF0\x9D\x96\xBA\xF0\x9D\x97\x8B\xF0\x9D\x96\xBA Klein",
                                         "", "", false, false);
    fancy->texture = visage(50);
    FC::_FriendsDatas[id(50)] = fancy;
}

// One JSON shape serves both the friends' entries and the world ranking's; the type is named at
// the call because it cannot be deduced from the arguments.
template <class R>
R rang(int idj, const std::string& idfb, int rank, const std::string& couleur, int cup, bool bouton = false) {
    const Json j = {{"idj", idj}, {"rank", rank}, {"idfb", idfb}, {"cup", cup}, {"couleur", couleur}, {"bouton", bouton}};
    return R(&j);
}

// Puts a list page on a panel, or opens the whole pop-up, and takes pictures of it. The tests fill
// ModelRanking first, then build the page and call UpdateContent, which turns the model into rows;
// photo() lets the entrance finish before the picture is taken.
class RankingPagesScreenshot : public testing_support::ScreenshotFixture {
protected:
    void SetUp() override {
        // When the start-up has failed, this fatal check leaves SetUp at once and GoogleTest skips
        // the test's body.
        ASSERT_TRUE(started);
        // The shell's button skins, as the pop-up finds them.
        openShell();
        FC::FB_ID = "100001";
        ModelJoueur::Init();
        ModelJoueur::IDJoueur = kMoi;
        ModelRanking::Reset();
        RankingAmis::amisAactiver.clear();
        // Ten profiles cover id(0) to id(9), the ids that the rows below draw on.
        profils(10);
        platform::GameObject* ecran = engine().createObject("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
        SceneBuilding::addImage(SceneBuilding::stretched(ecran, "Fond"), "ui/white", SceneBuilding::rgb(60, 40, 90));
        platform::GameObject* cadre = SceneBuilding::rect(ecran, "Panneau", {640, 900}, {});
        SceneBuilding::addImage(cadre, "panel/popup");
        // Smaller than the panel by 40 both ways, which leaves a margin of 20 all round. It is
        // also the object photographed when a test names no other.
        parent = SceneBuilding::rect(cadre, "Page", {600, 860}, {});
    }
    // The rankings, the ids to reactivate and the player are static, so they are emptied here for
    // the next test.
    void TearDown() override {
        ModelRanking::Reset();
        RankingAmis::amisAactiver.clear();
        ModelJoueur::Init();
    }
    // The page once its rows came in, checked as a player reads it.
    platform::PixelImage photo(const std::string& nom, const platform::GameObject* vue = nullptr) {
        // 1.2 s at 60 frames a second makes 72 frames, so that rows are not caught halfway through
        // their entrance.
        engine().runFor(1.2, 1.0 / 60);
        // The base class's name is spelled out because this method hides the one it calls.
        platform::PixelImage px = ScreenshotFixture::photo("social", nom, vue ? vue : parent);
        return px;
    }
    // fin chooses the bonus's mode and gain is the amount to collect. The list stays the same in
    // the three pictures, so they differ by the bonus alone.
    void amis(std::int32_t fin, int gain, const std::string& nom) {
        ModelRanking::gem_par_amis = 5;
        ModelRanking::max_amis = 20;
        ModelRanking::fin_amis = fin;
        ModelRanking::gain_amis = gain;
        ModelRanking::amis = {rang<ModelRankingAmis>(1, id(0), 1, "or", 1840),
                              rang<ModelRankingAmis>(kMoi, "100001", 2, "bleu", 1210),
                              rang<ModelRankingAmis>(3, id(1), 3, "", 960),
                              rang<ModelRankingAmis>(4, id(2), 4, "", 430),
                              rang<ModelRankingAmis>(5, id(3), 5, "gris", 120, true),
                              rang<ModelRankingAmis>(6, id(4), 6, "gris", 40, false)};
        RankingAmis* page = RankingAmis::Build(*parent);
        page->UpdateContent();
        // Six friends, the reactivation row brought in by the grey ones, and the invite row.
        EXPECT_EQ(page->liste_items.size(), 8u);
        photo(nom);
    }
    // The pop-up and its pages, registered as AppBoot does; the friends' bonus an hour away.
    void pagesDuPopUp() {
        // The pages register themselves for the pop-up to find, so this has to run before it is
        // opened; fermerLePopUp takes the four pages out again.
        RankingAmis::Register();
        RankingMondial::Register();
        RankingHistory::Register();
        RankingInfos::Register();
        PopupRanking::Register();
        ModelRanking::fin_amis = kNow + 3600;
        ModelRanking::gem_par_amis = 5;
        ModelRanking::max_amis = 20;
    }
    PopupRanking* ouvrirSurLesAmis() {
        auto d = std::make_shared<DataPopup_Ranking>();
        d->page = PagesRanking::AMIS;
        d->forceAffichage = true;
        PopUpsManager::InstancierPopUp(d);
        engine().runFor(1.0, 1.0 / 60);
        // The cast gives null when the active pop-up is of another kind or there is none, so
        // callers check the result before using it.
        return dynamic_cast<PopupRanking*>(PopUpsManager::ActifPopUpPortrait.get());
    }
    void fermerLePopUp() {
        // The pop-up is closed before its pages are unregistered, and the registrations do not
        // carry over to the next test.
        PopUpsManager::CloseAllPopUp();
        for (auto page : {PagesRanking::AMIS, PagesRanking::MONDIAL, PagesRanking::HISTORIQUE, PagesRanking::INFOS})
            RankingPages::Unregister(page);
    }
    platform::GameObject* parent = nullptr;
};

TEST_F(RankingPagesScreenshot, TheFriendsPageBonusNotOffered) { amis(-1, 0, "ranking-friends-less16"); }
// Five hours and two minutes ahead of the clock, so the countdown shows.
TEST_F(RankingPagesScreenshot, TheFriendsPageWaiting) { amis(kNow + 5 * 3600 + 120, 0, "ranking-friends-waiting"); }
// The end is five seconds past and 15 is due, so the collect button shows.
TEST_F(RankingPagesScreenshot, TheFriendsPageToCollect) { amis(kNow - 5, 15, "ranking-friends-collect"); }

TEST_F(RankingPagesScreenshot, TheWorldPage) {
    ModelRanking::Setfin_concours(kNow + 2 * 86400 + 3 * 3600 + 10);
    ModelRanking::cagnotte = 30000;
    ModelRanking::cagnotte2 = 15000;
    ModelRanking::cagnotte3 = 5000;
    const char* couleurs[] = {"or", "argent", "bronze"};
    // Thirty rows drawn from ten profiles, so names come back: row 10 shows the same friend as row
    // 0. Row 4 is the player and row 5 the name in special letters. The cups drop by 137 a row,
    // from 6000 to 2027, in step with the ranks.
    for (int k = 0; k < 30; ++k) {
        const bool moi = k == 4;
        const std::string idfb = moi ? "100001" : k == 5 ? id(50) : id(k % 10);
        ModelRanking::concours.push_back(rang<ModelRankingClassement>(moi ? kMoi : 100 + k, idfb, k + 1,
                                                                      k < 3 ? couleurs[k] : moi ? "bleu" : "",
                                                                      6000 - 137 * k));
    }
    RankingMondial* page = RankingMondial::Build(*parent);
    page->UpdateContent();
    // The index counts from 0, so 4 is the player's rank of 5.
    EXPECT_EQ(page->_posJoueur, 4);
    // The player scrolled up to the medals: the cascade starts from there.
    page->contentListe->setAnchoredPosition({page->contentListe->anchoredPosition().x, 0});
    page->UpdateContent();
    // Row 5 carries the name that the game font cannot draw, so its second label, in the native
    // font, must be the one switched on.
    EXPECT_TRUE(page->liste_items[5]->txtNomJoueurAlt->gameObject().activeSelf());
    photo("ranking-world");
}

TEST_F(RankingPagesScreenshot, TheHistory) {
    const std::int32_t jour = 86400;
    // The arrays are read side by side: three contests a week apart, with ranks 1 to 3 in each.
    // For k = 4 that gives rank 2, ten days ago and 15000, and this win is the player's.
    const int rangs[] = {1, 2, 3, 1, 2, 3, 1, 2, 3};
    const std::int32_t quand[] = {3 * jour + 5 * 3600, 3 * jour + 5 * 3600, 3 * jour + 5 * 3600, 10 * jour, 10 * jour,
                                  10 * jour, 17 * jour, 17 * jour, 17 * jour};
    const int gains[] = {30000, 15000, 5000};
    for (int k = 0; k < 9; ++k) {
        // The prize table starts at 0 and the ranks at 1, hence the - 1: rank 3 reads gains[2],
        // 5000.
        const Json j = {{"idj", k}, {"idfb", k == 4 ? "100001" : id(k)}, {"cagnotte", gains[rangs[k] - 1]},
                        {"heure", kNow - quand[k]}, {"rang", rangs[k]}};
        ModelRanking::gagnants.emplace_back(&j);
    }
    RankingHistory* page = RankingHistory::Build(*parent);
    page->UpdateContent();
    const platform::PixelImage px = photo("ranking-history");
    // Every win has its row; those in the list's view show the player's own on blue.
    ASSERT_EQ(page->liste_items.size(), 9u);
    // The content's parent is the window through which the list is seen; the content itself is not
    // bounded by it.
    const platform::GameObject& vue = *page->contentListe->gameObject().parent();
    int vues = 0;
    for (std::size_t k = 0; k < page->liste_items.size(); ++k) {
        SCOPED_TRACE(k);
        RankingHistoriqueListeItem& row = *page->liste_items[k];
        EXPECT_FALSE(row.txtDate->text().empty());
        // A row not fully shown has no reliable pixels in the picture, so its colour is not
        // measured.
        if (!inside(row.imageFond->gameObject(), vue)) continue;
        ++vues;
        const platform::Rgba8 fond = meanColour(px, windowRect(row.imageFond->gameObject()));
        // Checked both ways: the player's row must be clearly bluer than it is red, and the other
        // rows must not be. The sum is done in int, so a red of 250 gives 290 and does not wrap.
        EXPECT_EQ(fond.b > fond.r + 40, k == 4) << int(fond.r) << "," << int(fond.g) << "," << int(fond.b);
    }
    // Without a minimum, the colour check would also pass if no row at all were in view.
    EXPECT_GE(vues, 6) << "the list's view shows few rows";
}

TEST_F(RankingPagesScreenshot, TheLevelTable) {
    // The level names come with the server's texts.
    std::string textes(TextesHorsLigne::Fichier("en"));
    const char* noms[] = {"Sunny Meadow", "Candy Creek", "Mushroom Wood", "Crystal Cave", "Honey Hill",
                          "Misty Lake", "Berry Garden", "Windy Cliffs", "Golden Fields", "Frosty Peak",
                          "Lantern Town", "Starry Bay", "Coral Reef", "Rainbow Castle"};
    // Adds the names in the text file's own format, a section line and then id=name. Levels count
    // from 1 while noms counts from 0, so level 14 takes noms[13].
    for (int niv = 1; niv <= 14; ++niv)
        textes += "\n<|>texte\n" + std::to_string(ModelTexte::LEVEL_NAMES[static_cast<std::size_t>(niv)]) + "=" +
                  noms[niv - 1] + "\n";
    // The whole set of texts is parsed again with the names in it, before the page is built and
    // reads them.
    LocaleParser::SetLocale(LocaleParser::Parse(textes), "");
    // Level 1 is worth 10 cups and each level 5 more, up to 75 for level 14.
    for (int niv = 1; niv <= 14; ++niv) {
        const Json j = {{"niv", niv}, {"coupes", 10 + 5 * (niv - 1)}};
        ModelRanking::tableauDeGain.emplace_back(j);
    }
    RankingInfos* page = RankingInfos::Build(*parent);
    page->UpdateContent();
    photo("ranking-levels");
    // Each level by its name with the cups it is worth, one row under the other.
    ASSERT_EQ(page->liste_items.size(), 14u);
    // Starts far above any row, so the first one passes and sets the limit for the next.
    float dessous = 1e9f;
    for (std::size_t k = 0; k < page->liste_items.size(); ++k) {
        SCOPED_TRACE(k);
        RankingInfosListeItem& row = *page->liste_items[k];
        EXPECT_EQ(row.txtNomLevel->text(), noms[k]);
        // k is the level less one, so this is the formula used to fill the table: k = 13 looks for
        // 75.
        EXPECT_NE(row.txtGainCoupe->text().find(std::to_string(10 + 5 * k)), std::string::npos) << row.txtGainCoupe->text();
        const platform::ui::Rect r = platform::ui::RectTransform::of(row.gameObject()).worldRect();
        // y grows upwards, so a row's top edge must not rise above the bottom edge of the row
        // before it. One unit is allowed for rounding.
        EXPECT_LE(r.yMax(), dessous + 1) << "rows overlap";
        dessous = r.y;
    }
}

// The same pages where the player meets them: plugged into the pop-up.
TEST_F(RankingPagesScreenshot, ThePagesInThePopUp) {
    pagesDuPopUp();
    // The third friend is grey and may be asked back, so the reactivation row appears in the
    // pop-up too.
    ModelRanking::amis = {rang<ModelRankingAmis>(1, id(0), 1, "or", 1840),
                          rang<ModelRankingAmis>(kMoi, "100001", 2, "bleu", 1210),
                          rang<ModelRankingAmis>(5, id(3), 3, "gris", 120, true)};
    ModelRanking::Setfin_concours(kNow + 86400);
    for (int k = 0; k < 12; ++k)
        ModelRanking::concours.push_back(rang<ModelRankingClassement>(k == 3 ? kMoi : 100 + k, k == 3 ? "100001" : id(k % 10),
                                                                      k + 1, k == 0 ? "or" : k == 1 ? "argent" : k == 2 ? "bronze" : k == 3 ? "bleu" : "",
                                                                      6000 - 137 * k));
    PopupRanking* p = ouvrirSurLesAmis();
    ASSERT_NE(p, nullptr);
    // Checks that the pop-up holds the real friends page, built through its registration, before
    // taking its picture.
    ASSERT_NE(dynamic_cast<RankingAmis*>(p->contentAmis.get()), nullptr);
    photo("ranking-popup-friends", &p->gameObject());
    // Changes page by a direct call; the next test does it through taps.
    p->ModeMondial();
    photo("ranking-popup-world", &p->gameObject());
    fermerLePopUp();
}

// Names as a careless or hostile network gives them (the local server's
// hostile-names fixture): very long, emoji, right to left, mixed scripts, the
// same player twice; six-digit ranks and a win dated ahead of the clock. Each
// page of the pop-up, reached by the player's taps, at a tall, a small and a
// wide window.
TEST_F(RankingPagesScreenshot, HostileNamesOnEveryPageAtEverySize) {
    const char* hostiles[] = {"Marie-Bérénice-Clothilde-Anne-Sophie de la Tour-Montgomery d'Aubigné",
                              "שרה לוי",
                              "محمد العلي 😀",
                              "Zoé 😀🎉 👩‍👩‍👧‍👦 Petit",
                              "Ñandú Ωmega Привет Ελένη",
                              "WWWWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWWWWWWW",
                              "Camille Martin",
                              "Camille Martin",
                              "Dan שלום 42",
                              "नमस्ते Kumar"};
    // Replaces the profiles that SetUp put under the same ids, so this must come before the pages
    // read them.
    for (int k = 0; k < 10; ++k) {
        auto a = std::make_shared<AmiFB>(id(k), hostiles[k], "", "", false, false);
        a->texture = visage(k);
        FC::_FriendsDatas[id(k)] = a;
    }
    pagesDuPopUp();
    // The player takes the place of name 2 here and of name 3 in the world ranking, so a name left
    // out of one page is seen on the other. The cups stay at six digits, from 999999 down to
    // 993006.
    for (int k = 0; k < 10; ++k)
        ModelRanking::amis.push_back(rang<ModelRankingAmis>(k == 2 ? kMoi : 1 + k, k == 2 ? "100001" : id(k), 1 + k,
                                                            k == 0 ? "or" : k == 2 ? "bleu" : "", 999999 - 777 * k));
    ModelRanking::Setfin_concours(kNow + 86400);
    // Row 7 takes id(6), so rows 6 and 7 show the same friend at two ranks. The ranks run from
    // 199990 to 200001.
    for (int k = 0; k < 12; ++k)
        ModelRanking::concours.push_back(rang<ModelRankingClassement>(
            k == 3 ? kMoi : 100 + k, k == 3 ? "100001" : id(k == 7 ? 6 : k % 10), 199990 + k,
            k == 0 ? "or" : k == 1 ? "argent" : k == 2 ? "bronze" : k == 3 ? "bleu" : "", 2147483 - 137 * k));
    // The first win is dated an hour ahead of the clock and the others one to five days back. The
    // prizes go 30000, 15000, 10000, 7500, 6000, 5000.
    for (int k = 0; k < 6; ++k) {
        const Json j = {{"idj", k}, {"idfb", id(k)}, {"cagnotte", 30000 / (k + 1)},
                        {"heure", k == 0 ? kNow + 3600 : kNow - 86400 * k}, {"rang", 1 + k % 3}};
        ModelRanking::gagnants.emplace_back(&j);
    }
    PopupRanking* p = ouvrirSurLesAmis();
    ASSERT_NE(p, nullptr);
    // Asks for the object's place on screen at each tap, as it moves with the window's size. The
    // press and the release are set apart by a run, so the interface sees both.
    auto taper = [this](platform::GameObject& o) {
        const auto point = platform::ui::Input::screenPointOf(o);
        platform::ui::Input::pointerMove(point);
        platform::ui::Input::pointerDown(point);
        run(1);
        platform::ui::Input::pointerUp(point);
        run(1);
    };
    const std::pair<int, int> tailles[] = {{768, 1024}, {384, 512}, {1280, 720}};
    for (const auto& [w, h] : tailles) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Goes into the picture's name, so the sizes do not overwrite one another.
        const std::string suffixe = "-" + std::to_string(w) + "x" + std::to_string(h);
        resize(w, h);
        // The size before ended on the history, so each pass comes back to the friends page by its
        // tab.
        taper(p->tabAmis->gameObject());
        ASSERT_EQ(p->PageActu, PagesRanking::AMIS);
        photo("ranking-hostile-friends" + suffixe, &p->gameObject());
        taper(p->tabMondial->gameObject());
        ASSERT_EQ(p->PageActu, PagesRanking::MONDIAL);
        photo("ranking-hostile-world" + suffixe, &p->gameObject());
        auto* monde = dynamic_cast<RankingMondial*>(p->contentMondial.get());
        // The history has no tab in this path: it opens from a button on the world page, so that
        // page must be showing and hold the button first.
        ASSERT_TRUE(monde && monde->bouton_historique);
        taper(monde->bouton_historique->gameObject());
        ASSERT_EQ(p->PageActu, PagesRanking::HISTORIQUE);
        photo("ranking-hostile-history" + suffixe, &p->gameObject());
    }
    fermerLePopUp();
}

}  // namespace
