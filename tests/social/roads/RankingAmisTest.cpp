// The friends ranking page on a plain parent: its rows (the reactivation row
// before the first inactive friend, the invite row last), the scroll to the
// player and the rows' cascade, the bonus's three modes, the reactivation in
// batches of 49 ending with one refresh, and a page cleared mid-batch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/ScreenLoader.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Reactivation_Invite.h"
#include "platform/Clock.h"
#include "platform/DeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "social/ModelFB.h"
#include "social/ModelRanking.h"
#include "social/RankingAmis.h"
#include "social/RankingPages.h"
#include "social/RankingRows.h"
#include "ui/BoutonBase.h"
#include "ui/FixScrollRect.h"
#include "ui/SceneBuilding.h"
#include "ui/Timer.h"

namespace {

using FC = FacebookController;
using platform::Json;

// The fixture sets the clock to this second and the bonus's deadlines are written as offsets from
// it, so kNow + 3600 is exactly one hour ahead on whatever day the tests run.
constexpr std::int32_t kNow = 1'800'000'000;
constexpr std::int32_t kMoi = 4242;

// Builds one friend's entry through the model's JSON constructor rather than by setting fields.
// The cups fall as the rank number grows: rank 1 gives 999 and rank 5 gives 995. The colour "gris"
// makes an inactive friend, and bouton says whether that friend may be asked back.
ModelRankingAmis ami(int idj, const std::string& idfb, int rank, const std::string& couleur, bool bouton = false) {
    const Json j = {{"idj", idj}, {"rank", rank}, {"idfb", idfb}, {"cup", 1000 - rank}, {"couleur", couleur},
                    {"bouton", bouton}};
    return ModelRankingAmis(&j);
}

// Holds one page on a bare canvas with a fake social SDK behind it. A test fills ModelRanking,
// calls UpdateContent and lets frames run; it then reads the rows, the SDK's pending requests and
// the two callback counters. Models, services, locale and clock are global, so the constructor
// sets them and the destructor puts them back.
class RankingAmisTest : public NavigationFixture {
protected:
    // The order matters: the controller and the models are reset first, then given this test's
    // values, and the page is built last, once the SDK, the texts and the login are in place.
    RankingAmisTest() {
        platform::Clock::setSeconds(kNow);
        ModelPrincipal::_deltaTime = 0;
        FC::ResetForTesting();
        ModelFB::Reset();
        ModelJoueur::Init();
        ModelJoueur::IDJoueur = kMoi;
        ModelRanking::Reset();
        // This list is static and outlives the page, so ids gathered by an earlier test would
        // otherwise still be in it.
        RankingAmis::amisAactiver.clear();
        platform::DeviceServices::Set s;
        s.social = sdk;
        platform::DeviceServices::Install(s);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        // The login is put in place directly on both sides, the SDK's and the controller's, with
        // the same permissions, so no login dialogue has to be played.
        sdk->initialised = sdk->loggedIn = true;
        sdk->granted = {"public_profile", "user_friends"};
        FC::initComplete = FC::IsConnected = true;
        FC::grantedPermissions = sdk->granted;
        // The player's own entries use this id together with kMoi; the two must stay in step with
        // the calls to ami() that place the player.
        FC::FB_ID = "100001";
        ModelJoueur::IsFBuser = true;
        // The page opens over a screen already up: the loader has gone.
        ScreenLoader::HideLoader(false);
        run(0.3);
        platform::GameObject* ecran = engine().createObject("Ecran");
        // Above the shell's loading screen, which takes the pointer otherwise.
        ecran->addComponent<platform::ui::Canvas>()->setSortingOrder(1000);
        page = RankingAmis::Build(*SceneBuilding::rect(ecran, "PageAmis", {600, 800}, {}));
        // The page's two ways out are replaced by counters, so a test can tell one refresh from
        // two, or from none.
        page->UpdateDataAction = platform::Callback::lambda([this] { ++rafraichis; });
        page->CollectAction = platform::Callback::lambda([this] { ++collectes; });
        run(0.05);
    }
    // Runs before the members and the base fixture are destroyed, so sdk is still alive while the
    // device services are reset.
    ~RankingAmisTest() override {
        FC::ResetForTesting();
        ModelFB::Reset();
        platform::DeviceServices::Reset();
        LocaleParser::SetLocale({}, "");
        ModelRanking::Reset();
        RankingAmis::amisAactiver.clear();
        ModelJoueur::Init();
        platform::Clock::useSystem();
    }
    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
    // at() throws for an index past the end, but a slot inside the list may hold no row when it is
    // far from the view. The check records a failure and carries on to the dereference, so ask for
    // a row that is expected to be built.
    RankingAmisListeItem& ligne(std::size_t i) {
        auto* r = page->liste_items.at(i).get();
        EXPECT_NE(r, nullptr) << "row " << i << " is not built";
        return *r;
    }
    // A player's drag over the list, from its middle, by dy screen pixels.
    void glisser(float dy) {
        // The assertion below leaves this helper alone and not the calling test, which goes on to
        // its next line.
        auto* vue = page->scrollRect.get();
        ASSERT_NE(vue, nullptr);
        const auto depart = platform::ui::Input::screenPointOf(vue->gameObject());
        // The pointer rests on the starting point for a frame before the press, so the drag starts
        // from a known place and not from where the last gesture ended.
        platform::ui::Input::pointerMove(depart);
        run(1.0 / 60);
        platform::ui::Input::pointerDown(depart);
        run(1.0 / 60);
        // The move is cut into twelve steps with a frame after each, so the list follows a gesture
        // and not a jump: a dy of 500 advances about 41.7 pixels per frame.
        for (int k = 1; k <= 12; ++k) {
            platform::ui::Input::pointerMove({depart.x, depart.y + dy * static_cast<float>(k) / 12});
            run(1.0 / 60);
        }
        platform::ui::Input::pointerUp({depart.x, depart.y + dy});
        run(1.0 / 60);
    }
    // A finger's tap on row i's button once the row has come in and the
    // button takes the pointer at its place on screen.
    void taperBouton(std::size_t i) { taper(ligne(i).bouton.get()); }
    // A finger's tap on b once it takes the pointer at its place on screen.
    void taper(BoutonBase* b) {
        ASSERT_TRUE(b && b->gameObject().activeInHierarchy());
        // The front hit is what lies on top at the button's screen point. It may be the button or
        // something inside it, such as its label; anything else in front means the tap would go
        // elsewhere. The point is worked out again on each call because the row may still be
        // moving.
        const auto sousLeDoigt = [&] {
            auto hits = platform::ui::UiSystem::of(engine()).raycastAll(platform::ui::Input::screenPointOf(b->gameObject()));
            auto* haut = hits.empty() ? nullptr : hits.front().gameObject;
            return haut && (haut == &b->gameObject() || haut->isChildOf(&b->gameObject()));
        };
        // Waits up to 180 frames, three seconds, for the row to finish its entrance, and stops at
        // the first frame where the button is on top.
        for (int n = 0; n < 180 && !sousLeDoigt(); ++n) run(1.0 / 60);
        ASSERT_TRUE(sousLeDoigt()) << b->gameObject().name() << " takes no tap";
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(b->gameObject()));
        run(1.0 / 60);
    }
    float y(std::size_t i) { return platform::ui::RectTransform::of(ligne(i).gameObject()).anchoredPosition().y; }
    float alpha(std::size_t i) { return ligne(i).gameObject().getComponent<platform::ui::CanvasGroup>()->alpha(); }
    // Picks the reactivation reports out of the requests handed to the network, keeping their
    // order; requests of other types fail the cast and are skipped.
    std::vector<std::string> rapports() {
        std::vector<std::string> v;
        for (const auto& r : remis)
            if (auto p = std::dynamic_pointer_cast<PHP_Reactivation_Invite>(r)) v.push_back(p->invite_recu);
        return v;
    }
    // Created by its initialiser, before the constructor's body runs, so it already exists when
    // the services are installed.
    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
    // Not owned: the page is a component of an engine object, and the pointer must not be used
    // once that object is destroyed.
    RankingAmis* page = nullptr;
    int rafraichis = 0, collectes = 0;
};

TEST_F(RankingAmisTest, TheReactivationRowStandsBeforeTheFirstInactiveFriend) {
    struct Cas {
        const char* nom;
        bool ok1, ok2, ok3;
        std::size_t aActiver;
        bool boutonActif;
    };
    // In the second case the first inactive friend cannot be asked back, so the reactivation row
    // is made while the list of ids is still empty and its button stays off. The third friend's id
    // is gathered afterwards, which gives one id beside a disabled button.
    const Cas cas[] = {
        {"first and third may be asked back", true, false, true, 2, true},
        {"only the third: the row was made before its id was gathered", false, false, true, 1, false},
    };
    // Both cases run on the same page with no clearing in between. The second expects 1 id after
    // the first left 2, so UpdateContent has to start the list afresh and not add to it.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ModelRanking::amis = {ami(kMoi, "100001", 1, "bleu"), ami(7, "100002", 2, "or"),
                              ami(8, "1000000001", 3, "gris", c.ok1), ami(9, "1000000002", 4, "gris", c.ok2),
                              ami(10, "1000000003", 5, "gris", c.ok3)};
        page->UpdateContent();
        run(0.02);
        ASSERT_EQ(page->liste_items.size(), 7u) << "five friends, the reactivation row and the invite row";
        ASSERT_TRUE(ligne(2)._ami && ligne(2)._ami->is_fake) << "just before the first inactive friend";
        EXPECT_EQ(ligne(3)._ami->idfb, "1000000001");
        EXPECT_FALSE(ligne(6)._ami) << "the invite row last";
        EXPECT_EQ(RankingAmis::amisAactiver.size(), c.aActiver);
        EXPECT_EQ(ligne(2).bouton->enabled(), c.boutonActif);
        EXPECT_EQ(ligne(2).bouton->text->getComponent<platform::ui::RichTextLabel>()->text(),
                  texte(ModelTexte::POPUP_RANKING_AMIS_ACTIVER_TOUS));
        EXPECT_EQ(ligne(3).txtInactif->text(), texte(ModelTexte::POPUP_RANKING_AMIS_INACTIF));
        EXPECT_FALSE(ligne(3).groupeCoupe->activeSelf());
        EXPECT_EQ(page->_posJoueur, 0);
        // Seven rows of 88 and a fixed 70 more make 686.
        EXPECT_FLOAT_EQ(page->contentListe->sizeDelta().y, 7 * 88 + 70);
    }
    // With no friend there is no inactive one either, so the reactivation row goes too and the
    // invite row stands alone: 88 + 70 = 158.
    ModelRanking::amis.clear();
    page->UpdateContent();
    run(0.02);
    ASSERT_EQ(page->liste_items.size(), 1u);
    EXPECT_FLOAT_EQ(page->contentListe->sizeDelta().y, 158);
    EXPECT_EQ(ligne(0).bouton->text->getComponent<platform::ui::RichTextLabel>()->text(),
              texte(ModelTexte::POPUP_RANKING_AMIS_INVITER));
}

TEST_F(RankingAmisTest, ThePlayerOnRowSevenScrollsTheListAndTheRowsBelowCascadeIn) {
    // The player is entry 7, counting from 0. No entry is grey, so there is no reactivation row
    // and row numbers match entry numbers.
    for (int k = 0; k < 20; ++k)
        ModelRanking::amis.push_back(ami(k == 7 ? kMoi : 100 + k, std::to_string(2000000000 + k), k + 1, ""));
    page->UpdateContent();
    EXPECT_EQ(page->_posJoueur, 7);
    // Row 7 begins at 7 * 88 = 616, and the list stops 75 short of it, which leaves part of the
    // row above in sight.
    EXPECT_FLOAT_EQ(page->contentListe->anchoredPosition().y, 541);
    ASSERT_EQ(page->liste_items.size(), 21u) << "a slot for every row, twenty friends and the invite row";
    // 541 to 1201 in view: rows 6 to 13, and two on either side.
    for (std::size_t i : {0u, 3u, 16u, 20u}) EXPECT_FALSE(page->liste_items[i]) << i << " far from the view: not built";
    // The first cascade starts at the player's row, 7, so the built rows above it are at their
    // place and opaque before a single frame has run.
    for (std::size_t i : {4u, 6u}) {
        EXPECT_FLOAT_EQ(y(i), RankingRows::PositionLigne(static_cast<int>(i))) << i << " appears at once";
        EXPECT_FLOAT_EQ(alpha(i), 1) << i;
    }
    // Rows start 0.08 s apart from row 7: row 14 is seventh after it and starts at 0.56 s, row 15
    // is eighth and starts at 0.64 s. Stopping at 0.62 s falls between the two, and the 5 ms step
    // keeps the stop precise.
    run(0.62, 0.005);
    EXPECT_FLOAT_EQ(y(15), RankingRows::PositionLigne(15) + 200) << "the ninth row waits 0.64 s";
    EXPECT_FLOAT_EQ(alpha(15), 0);
    EXPECT_LT(y(7), RankingRows::PositionLigne(7) + 1) << "the player's row entered first";
    EXPECT_GT(alpha(14), 0) << "0.56 s: on its way";
    // Brings the total to 1.02 s, which leaves row 15 about 0.38 s to complete its entrance.
    run(0.4, 0.005);
    for (std::size_t i = 7; i <= 15; ++i) {
        EXPECT_NEAR(y(i), RankingRows::PositionLigne(static_cast<int>(i)), 0.01) << i;
        EXPECT_NEAR(alpha(i), 1, 0.01) << i;
    }
    EXPECT_FLOAT_EQ(page->contentListe->anchoredPosition().y, 541) << "kept in view";

    // Shown again: the cascade starts from where the list stands.
    page->UpdateContent();
    // Read before any frame runs, so these are the starting values that UpdateContent itself has
    // set.
    EXPECT_FLOAT_EQ(y(5), RankingRows::PositionLigne(5));
    EXPECT_FLOAT_EQ(alpha(5), 1) << "above the scroll position";
    EXPECT_FLOAT_EQ(alpha(6), 0) << "541 / 88 = 6: row 6 and the ones after cascade";
}

// A thousand friends: only the rows near the view are built, each showing its
// own entry; a drag builds the rows it brings and lets go of the ones it takes
// away, their pictures destroyed with them.
TEST_F(RankingAmisTest, AThousandFriendsBuildOnlyTheRowsNearTheView) {
    // Each friend has an id, a name and a picture of their own, so a row showing another entry's
    // data is noticed. The ids exceed 32 bits, hence the LL.
    for (int k = 0; k < 1000; ++k) {
        const std::string idfb = std::to_string(7700000001LL + k);
        ModelRanking::amis.push_back(ami(k == 500 ? kMoi : 100 + k, idfb, k + 1, k == 500 ? "bleu" : ""));
        auto profil = std::make_shared<AmiFB>(idfb, "Friend " + std::to_string(k), "", "", false, false);
        profil->texture = platform::ui::Texture::create(8, 8, "avatar-" + idfb);
        FC::_FriendsDatas[idfb] = profil;
    }
    page->UpdateContent();
    run(1.2);
    ASSERT_EQ(page->liste_items.size(), 1001u);
    EXPECT_FLOAT_EQ(page->contentListe->anchoredPosition().y, 500 * 88 - 75) << "scrolled to the player";
    // The list keeps a slot for all 1001 rows, and a slot that holds something means a built row;
    // the indexes come out in ascending order.
    const auto construits = [&] {
        std::vector<std::size_t> v;
        for (std::size_t i = 0; i < page->liste_items.size(); ++i)
            if (page->liste_items[i]) v.push_back(i);
        return v;
    };
    // The conditions that must hold wherever the list has come to rest: few rows built, the view
    // covered, and row i showing entry i at its final place. Comparing with amis[i] works because
    // there is no reactivation row to shift the numbers; the invite row, 1000, has no entry.
    const auto verifier = [&](const char* quand) {
        SCOPED_TRACE(quand);
        const auto v = construits();
        EXPECT_LE(v.size(), 13u) << "a screenful and a margin";
        for (std::size_t i : v) {
            ASSERT_TRUE(ligne(i)._ami) << i;
            EXPECT_EQ(ligne(i)._ami->idfb, ModelRanking::amis[i].idfb) << "row " << i << " shows entry " << i;
            EXPECT_EQ(ligne(i).txtNomJoueur->text(), "Friend " + std::to_string(i));
            EXPECT_FLOAT_EQ(y(i), RankingRows::PositionLigne(static_cast<int>(i))) << i;
            EXPECT_FLOAT_EQ(alpha(i), 1) << i;
        }
        const float haut = page->contentListe->anchoredPosition().y;
        // For the opening offset, 43925 / 88 gives 499, so the built rows must reach from 499 or
        // before to at least 505.
        const auto premierEnVue = static_cast<std::size_t>(haut / 88);
        ASSERT_FALSE(v.empty());
        EXPECT_LE(v.front(), premierEnVue);
        EXPECT_GE(v.back(), premierEnVue + 6) << "the view's last row";
    };
    verifier("opened on the player");
    EXPECT_EQ(ligne(500).txtNomJoueur->text(), "Friend 500");
    auto* image = ligne(500).imageJoueur.get();
    ASSERT_TRUE(image && image->sprite() && image->sprite()->texture());
    // Taken before the drags, because the row and image that lead to it are gone by the time its
    // destruction is checked.
    const auto texture = image->sprite()->texture();

    // Two drags down the list: the player's row goes, its picture with it.
    for (int k = 0; k < 2; ++k) glisser(500);
    // Gives the list time to come to rest before its position is read and its rows are compared
    // with their final places.
    run(2);
    EXPECT_GT(page->contentListe->anchoredPosition().y, 500 * 88) << "the list moved on";
    EXPECT_FALSE(page->liste_items[500]);
    EXPECT_TRUE(texture->destroyed());
    verifier("after the drags");
    run(0.1);
    // Looks for the row's object in the scene by its path, since an empty slot alone would not
    // show that the object is gone.
    EXPECT_EQ(engine().find("Ecran/PageAmis/Scroll/Contenu/RankingAmisListeItem_500"), nullptr);

    // Shown again after the countdown's refresh: back to the player.
    glisser(300);
    // A plain UpdateContent keeps the list where it stands. The countdown's end leaves isInit
    // false, so the next update scrolls to the player again.
    page->onTimerEnd();
    page->UpdateContent();
    run(1.2);
    EXPECT_FLOAT_EQ(page->contentListe->anchoredPosition().y, 500 * 88 - 75);
    verifier("scrolled to the player again");
}

TEST_F(RankingAmisTest, TheFriendsBonusHasItsThreeModes) {
    ModelRanking::gem_par_amis = 5;
    ModelRanking::max_amis = 20;
    struct Cas {
        const char* nom;
        std::int32_t fin;
        int gain;
        std::string etat;
        bool timer, bouton;
    };
    // The end time chooses the mode: -1 means no bonus, a time ahead of the clock shows the
    // countdown, and a time already past shows the collect button.
    const Cas cas[] = {
        {"not offered", -1, 0, texte(ModelTexte::POPUP_RANKING_AMIS_DISPO_LESS_16), false, false},
        {"waiting", kNow + 3600, 0, texte(ModelTexte::POPUP_RANKING_AMIS_DISPO), true, false},
        {"to collect", kNow - 5, 40, "", false, true},
    };
    // The three modes follow one another on one page, so every pass also checks that what the mode
    // before had switched on is off again.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ModelRanking::fin_amis = c.fin;
        ModelRanking::gain_amis = c.gain;
        page->UpdateContent();
        run(0.2);
        EXPECT_EQ(page->texte_header2->text(), c.etat);
        EXPECT_EQ(page->timer_header->gameObject().activeSelf(), c.timer);
        EXPECT_EQ(page->bouton_collecte->gameObject().activeSelf(), c.bouton);
        EXPECT_NE(page->texte_header->text().find("5"), std::string::npos);
        EXPECT_EQ(page->texte_header->text().find("{gem}"), std::string::npos);
    }
    // The page is still in the loop's last mode, with 40 to collect.
    EXPECT_TRUE(page->bouton_collecte->enabled());
    EXPECT_TRUE(page->bouton_collecte->_mustClignote);
    EXPECT_TRUE(page->bouton_collecte->IsAwake());
    taper(page->bouton_collecte.get());
    EXPECT_EQ(collectes, 1);

    // A bonus of 0 when due: shown, then disabled 0.1 s later.
    ModelRanking::gain_amis = 0;
    page->UpdateContent();
    EXPECT_TRUE(page->bouton_collecte->enabled());
    // The two readings fall on either side of the 0.1 s delay: one after 0.05 s, the other after
    // 0.15 s.
    run(0.05);
    EXPECT_TRUE(page->bouton_collecte->enabled());
    run(0.1);
    EXPECT_FALSE(page->bouton_collecte->enabled());
    EXPECT_FALSE(page->bouton_collecte->_mustClignote);

    // The countdown's end refreshes once and scrolls to the player again.
    ModelRanking::fin_amis = kNow + 2;
    page->UpdateContent();
    // The clock is moved by hand one second past the end. The frames that follow let the timer
    // notice it, and 1.5 s is long enough for a repeated refresh to show in the counter.
    platform::Clock::setSeconds(kNow + 3);
    run(1.5);
    EXPECT_EQ(rafraichis, 1);
    EXPECT_FALSE(page->isInit);
}

TEST_F(RankingAmisTest, HundredTwentyInactiveFriendsAreAskedBackInBatchesOf49ThenOneRefresh) {
    ModelRanking::amis = {ami(kMoi, "100001", 1, "bleu")};
    // All 120 are grey and may be asked back, so the reactivation row comes right after the
    // player, at index 1, and its button has 120 ids to send.
    for (int k = 0; k < 120; ++k) ModelRanking::amis.push_back(ami(500 + k, std::to_string(8800000001LL + k), k + 2, "gris", true));
    page->UpdateContent();
    ASSERT_TRUE(ligne(1)._ami && ligne(1)._ami->is_fake);
    ASSERT_TRUE(ligne(1).bouton->enabled());
    taperBouton(1);
    std::vector<std::size_t> lots;
    // Answering a request takes it off the queue and the next batch then appears there, so the
    // loop ends by itself when no batch follows. The sizes are noted before each answer.
    while (!sdk->appRequests.empty()) {
        lots.push_back(sdk->appRequests.front().request.to.size());
        EXPECT_EQ(rafraichis, 0) << "no refresh before the last batch";
        sdk->answerAppRequest(R"({"did_complete":true})");
        run(0.05);
    }
    // 49 + 49 + 22 = 120: the last batch carries the remainder.
    EXPECT_EQ(lots, (std::vector<std::size_t>{49, 49, 22}));
    EXPECT_EQ(rapports().size(), 3u) << "each batch reported";
    EXPECT_EQ(rafraichis, 1) << "one refresh at the end";
    EXPECT_TRUE(RankingAmis::amisAactiver.empty());
}

TEST_F(RankingAmisTest, AFailedBatchDoesNotStopTheOthers) {
    ModelRanking::amis = {ami(kMoi, "100001", 1, "bleu")};
    // Sixty friends make two batches, 49 and 11, so one can be cancelled and the other can fail.
    for (int k = 0; k < 60; ++k) ModelRanking::amis.push_back(ami(500 + k, std::to_string(8800000001LL + k), k + 2, "gris", true));
    page->UpdateContent();
    taperBouton(1);
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    sdk->answerAppRequest(R"({"cancelled":true})");
    // The next batch is already out with no frame run in between.
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    EXPECT_EQ(sdk->appRequests.front().request.to.size(), 11u);
    // An error on the last batch still ends the run, and the refresh comes once, just as after a
    // success.
    sdk->answerAppRequest("", "network down");
    EXPECT_EQ(rafraichis, 1);
}

TEST_F(RankingAmisTest, ClosingThePopUpDuringABatchLeavesNothingBehind) {
    ModelRanking::amis = {ami(kMoi, "100001", 1, "bleu")};
    // A hundred ids need three batches, 49, 49 and 2, so there would be a next one to send when
    // the first is answered.
    for (int k = 0; k < 100; ++k) ModelRanking::amis.push_back(ami(500 + k, std::to_string(8800000001LL + k), k + 2, "gris", true));
    page->UpdateContent();
    taperBouton(1);
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    page->Clear();
    EXPECT_TRUE(page->liste_items.empty());
    // The answer arrives after the page was cleared: it must neither send the second batch nor
    // call the refresh.
    sdk->answerAppRequest(R"({"did_complete":true})");
    run(0.1);
    EXPECT_TRUE(sdk->appRequests.empty()) << "no next batch after the clear";
    EXPECT_EQ(rafraichis, 0);

    // Shown again, then the page itself goes while a batch is out.
    page->UpdateDataAction = platform::Callback::lambda([this] { ++rafraichis; });
    // The entries are still in the model, so this rebuilds the same rows, with the reactivation
    // row at index 1 again.
    page->UpdateContent();
    taperBouton(1);
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    engine().destroy(&page->gameObject());
    // Lets the destruction take effect before the late answer comes; page must not be used from
    // here on.
    run(0.05);
    sdk->answerAppRequest(R"({"did_complete":true})");
    run(0.1);
    EXPECT_TRUE(sdk->appRequests.empty());
    EXPECT_EQ(rafraichis, 0);
}

TEST_F(RankingAmisTest, TheInviteRowOpensThePickerForFriendsWhoDoNotPlay) {
    FC::Friends.emplace();
    FC::FriendsIDs.emplace();
    // With the player as the sole entry, the invite row is row 1.
    ModelRanking::amis = {ami(kMoi, "100001", 1, "bleu")};
    page->UpdateContent();
    taperBouton(1);
    ASSERT_EQ(sdk->appRequests.size(), 1u);
    // No recipient is named in advance: the filter leaves the choice to the player, among friends
    // who do not have the app.
    EXPECT_TRUE(sdk->appRequests.front().request.to.empty());
    EXPECT_EQ(sdk->appRequests.front().request.filter, "app_non_users");
    sdk->answerAppRequest(R"({"cancelled":true})");
}

}  // namespace
