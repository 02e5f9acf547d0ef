// The friends ranking page through the real exchange against the local game
// server and the social SDK stand-in: 120 inactive friends asked back in app
// requests of 49, 49 and 22 that the graph stand-in takes, each reported with
// RANKING "invite", then one "affiche"; the friends' bonus collected; the
// invite row opening the dialog for friends who do not play, and only them.
// With a thousand friends more (the server's control post): the page opens on
// the player with only the rows near the view built, each row showing its own
// entry, the avatars of the rows in view downloaded before any other, drags
// bringing the rows they reach with their avatars, a close letting go of every
// row and picture, and the page shown again on the player.
// The server's fixtures are this test's own: the player's social user has two
// friends who play, and the graph knows the 120 inactive ones the ranking
// lists, so it takes every recipient of the batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "boot/AppBoot.h"
#include "foundation/Texte.h"
#include "GameServer.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Ranking.h"
#include "platform/DeviceServices.h"
#include "platform/Json.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "social/AvatarsCharges.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/PopupRanking.h"
#include "social/RankingAmis.h"
#include "social/RankingAmisListeItem.h"
#include "social/RankingPages.h"
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"
#include "ui/BoutonBase.h"
#include "ui/FixScrollRect.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;
using platform::DeviceEventLog;
using platform::Json;
using platform::ui::Input;

constexpr int kInactifs = 120;
constexpr std::size_t kAmis = 1000;
constexpr long long kPremierInactif = 8800000001;

class RankingReactivationRoadTest : public RoadFixture {
protected:
    RankingReactivationRoadTest() : RoadFixture("device-ranking-reactivation") {
        const auto racine = scratch("ranking-reactivation");
        fixtures = racine / "fixtures";
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, fixtures, std::filesystem::copy_options::recursive);
        std::ofstream(fixtures / "ranking_lists.json")
            << Json{{"inactifs_fictifs", kInactifs}, {"premier_fictif", kPremierInactif}}.dump();
        std::ifstream in(fixtures / "social.json");
        std::stringstream texte;
        texte << in.rdbuf();
        Json social = Json::parse(texte.str());
        social["users"]["100001"]["friends"] = Json::array({"100002", "100003"});
        for (int k = 0; k < kInactifs; ++k)
            social["users"][std::to_string(kPremierInactif + k)] = {
                {"token", "local-token-" + std::to_string(kPremierInactif + k)},
                {"first_name", "Sleeper"},
                {"last_name", std::to_string(k)}};
        std::ofstream(fixtures / "social.json") << social.dump();

        ServerOptions options;
        options.quiet = true;
        options.fixtures = fixtures;
        options.dataDir = racine / "data";
        std::filesystem::create_directories(options.dataDir);
        startServer(options);
        connectClient();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupRanking::Register();
        RankingAmis::Register();
        ShellTemplates::BuildLoadingScene(engine());
        GameController::InitCanceled = false;
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
        AnimeGainBonus::ResetForTesting();
        FC::ResetForTesting();
        RankingAmis::amisAactiver.clear();
        DeviceEventLog::Clear();
        platform::DeviceProfile p;
        p.socialFixture = (fixtures / "social.json").string();
        platform::StandInDeviceServices::Install(p);
        platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
    }
    ~RankingReactivationRoadTest() override {
        level.reset();
        PopUpsManager::ResetForTesting();
        RankingPages::Unregister(PagesRanking::AMIS);
        RankingAmis::amisAactiver.clear();
        AnimeGainBonus::ResetForTesting();
        FC::ResetForTesting();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelJoueur::IsFBuser = false;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        ShellServices::Reset();
    }
    bool until(const std::function<bool()>& done, double seconds = 20) {
        return pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(seconds / HeadlessLevel::Frame));
    }
    void waitFrames(int n) {
        for (int i = 0; i < n; ++i) frame(HeadlessLevel::Frame);
    }
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
        // The level's screen shown, as its loading ends: the loader goes.
        ScreenLoader::HideLoader(false);
        platform::GameObject* ecran = engine().createObject("EcranGain");
        ecran->addComponent<platform::ui::Canvas>();
        AnimeGainBonus::Instancier(ecran);
    }
    // The RANKING requests of one action, in the order received.
    std::vector<RequestRecord> ranking(const std::string& action) {
        std::vector<RequestRecord> out;
        for (const auto& r : server->requests())
            if (r.action == "RANKING" && r.form.Valeur("action") && *r.form.Valeur("action") == action) out.push_back(r);
        return out;
    }
    std::size_t graphEnvois() {
        std::size_t n = 0;
        for (const auto& r : server->requests()) n += r.path == "graph/me/apprequests" && r.action == "graph POST";
        return n;
    }
    static PopupRanking* popup() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->PopupReady() ? p->gameObject().getComponent<PopupRanking>() : nullptr;
    }
    static std::string texteGain() {
        auto* a = AnimeGainBonus::Instance.get();
        return a && a->texteGain ? a->texteGain->text() : "";
    }
    // A player's drag across the list's middle by dy screen pixels (positive:
    // down the list), kept inside the view.
    void glisser(RankingAmis& page, float dy) {
        auto* vue = page.scrollRect.get();
        ASSERT_NE(vue, nullptr);
        const auto milieu = Input::screenPointOf(vue->gameObject());
        const platform::ui::Vec2 depart{milieu.x, milieu.y - dy / 2};
        Input::pointerMove(depart);
        waitFrames(1);
        Input::pointerDown(depart);
        waitFrames(1);
        for (int k = 1; k <= 12; ++k) {
            Input::pointerMove({depart.x, depart.y + dy * static_cast<float>(k) / 12});
            waitFrames(1);
        }
        Input::pointerUp({depart.x, depart.y + dy});
        waitFrames(30);
    }
    // Drags the list until o stands near the middle of its view, as a player
    // brings a row in sight before tapping it.
    // The rows are built again as the list scrolls: o() finds it each time.
    void amenerAuMilieu(RankingAmis& page, const std::function<platform::GameObject*()>& o) {
        for (int k = 0; k < 8; ++k) {
            platform::GameObject* cible = o();
            ASSERT_NE(cible, nullptr);
            const float ecart = Input::screenPointOf(page.scrollRect->gameObject()).y - Input::screenPointOf(*cible).y;
            if (std::abs(ecart) < 60) return;
            glisser(page, ecart);
        }
    }
    // A finger's tap on the button b() finds, once it takes the pointer at its
    // place on screen (a row that has come in, out from under the loader's
    // overlay). The rows are built again on a refresh: b() finds it each frame.
    void taper(const std::function<BoutonBase*()>& b) {
        const auto sousLeDoigt = [&]() -> BoutonBase* {
            BoutonBase* x = b();
            if (!x || !x->gameObject().activeInHierarchy()) return nullptr;
            auto hits = platform::ui::UiSystem::of(engine()).raycastAll(Input::screenPointOf(x->gameObject()));
            auto* haut = hits.empty() ? nullptr : hits.front().gameObject;
            return haut && (haut == &x->gameObject() || haut->isChildOf(&x->gameObject())) ? x : nullptr;
        };
        for (int n = 0; n < 600 && !sousLeDoigt(); ++n) waitFrames(1);
        BoutonBase* x = sousLeDoigt();
        ASSERT_NE(x, nullptr) << "the button takes no tap";
        Input::tap(Input::screenPointOf(x->gameObject()));
        waitFrames(2);
    }
    static std::size_t compte(const std::string& liste) {
        return liste.empty() ? 0 : static_cast<std::size_t>(std::count(liste.begin(), liste.end(), ',')) + 1;
    }

    static RankingAmis* page() {
        auto* p = popup();
        return p ? dynamic_cast<RankingAmis*>(p->contentAmis.get()) : nullptr;
    }
    void ouvrir() {
        auto requete = std::make_shared<DataPopup_Ranking>();
        requete->page = PagesRanking::AMIS;
        PopUpsManager::InstancierPopUp(requete);
        ASSERT_TRUE(until([] { return page() != nullptr; }));
        waitFrames(90);
    }
    // Row k of the list: entry k, or k - 1 past the reactivation row.
    static const ModelRankingAmis* entreeDe(std::size_t k) {
        const auto& amis = ModelRanking::amis;
        std::size_t reactivation = amis.size() + 1;
        for (std::size_t i = 0; i < amis.size(); ++i)
            if (amis[i].IsInactif()) {
                reactivation = i;
                break;
            }
        if (k == reactivation) return nullptr;
        const std::size_t e = k > reactivation ? k - 1 : k;
        return e < amis.size() ? &amis[e] : nullptr;
    }
    // The rows built, each checked against its entry; their count.
    std::size_t verifierLignes() {
        RankingAmis* p = page();
        if (!p) return 0;
        std::size_t n = 0;
        for (std::size_t k = 0; k < p->liste_items.size(); ++k) {
            auto* r = p->liste_items[k].get();
            if (!r) continue;
            ++n;
            const ModelRankingAmis* e = entreeDe(k);
            if (!e || !r->_ami || r->_ami->is_fake) continue;
            EXPECT_EQ(r->_ami->idfb, e->idfb) << "row " << k;
            EXPECT_EQ(r->txtClassement->text(), Texte::ToSpacedString(e->rank, 0)) << "row " << k;
        }
        return n;
    }
    // The friends of the rows in view (whole or in part).
    std::set<std::string> enVue() {
        std::set<std::string> ids;
        RankingAmis* p = page();
        if (!p) return ids;
        const float haut = p->contentListe->anchoredPosition().y;
        const float bas = haut + p->scrollRect->viewport().rect().height;
        for (std::size_t k = 0; k < p->liste_items.size(); ++k) {
            const float y0 = 35 + 88.0f * static_cast<float>(k) - 35, y1 = y0 + 70;
            auto* r = p->liste_items[k].get();
            if (r && r->_ami && !r->_ami->is_fake && y1 > haut && y0 < bas) ids.insert(r->_ami->idfb);
        }
        return ids;
    }
    // The avatars asked of the graph, in order.
    std::vector<std::string> avatars() {
        std::vector<std::string> ids;
        const std::string debut = "graph/avatar/";
        for (const auto& r : server->requests())
            if (r.path.rfind(debut, 0) == 0 && r.path.ends_with(".png"))
                ids.push_back(r.path.substr(debut.size(), r.path.size() - debut.size() - 4));
        return ids;
    }
    bool avatarsArrives(const std::set<std::string>& ids) {
        RankingAmis* p = page();
        if (!p) return false;
        for (auto& slot : p->liste_items) {
            auto* r = slot.get();
            if (!r || !r->_ami || !ids.count(r->_ami->idfb)) continue;
            if (r->loading && r->loading->activeSelf()) return false;
        }
        return true;
    }

    std::filesystem::path fixtures;
    std::unique_ptr<HeadlessLevel> level;
};

TEST_F(RankingReactivationRoadTest, InactiveFriendsAskedBackInBatchesThenTheBonusThenTheInviteRow) {
    StartUp();
    ASSERT_NO_FATAL_FAILURE(enterLevel());
    platform::SocialSdkStandIn::ScriptAnswers({"accept"});
    bool connecte = false;
    FC::Init(platform::Callback::lambda([&connecte] { connecte = true; }), true);
    ASSERT_TRUE(until([&] { return connecte; }));
    ASSERT_TRUE(FC::IsConnected);
    ModelJoueur::IsFBuser = true;
    std::vector<bool> amis;
    FC::GetFriends(platform::Delegate<bool>::lambda([&](bool ok) { amis.push_back(ok); }), true,
                   std::string("Your friends, please"));
    ASSERT_TRUE(until([&] { return !amis.empty(); })) << JournalServeur();
    ASSERT_EQ(amis, (std::vector<bool>{true}));
    ASSERT_EQ(FC::FriendsIDs->size(), 2u);

    auto affiche = std::make_shared<PHP_Ranking>();
    affiche->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    affiche->liste_amis = "100002,100003";
    ASSERT_TRUE(exchange(affiche, HeadlessLevel::Frame)) << JournalServeur();
    ASSERT_EQ(ModelRanking::amis.size(), static_cast<std::size_t>(kInactifs + 3)) << "the player, two friends, 120 asleep";

    auto requete = std::make_shared<DataPopup_Ranking>();
    requete->page = PagesRanking::AMIS;
    PopUpsManager::InstancierPopUp(requete);
    ASSERT_TRUE(until([] { return popup() != nullptr; }));
    PopupRanking* p = popup();
    auto* page = dynamic_cast<RankingAmis*>(p->contentAmis.get());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(RankingAmis::amisAactiver.size(), static_cast<std::size_t>(kInactifs));
    RankingAmisListeItem* reactiver = nullptr;
    const auto trouver = [&] {
        for (auto& r : page->liste_items)
            if (r && r->_ami && r->_ami->is_fake) reactiver = r.get();
        return reactiver != nullptr;
    };
    // The player's drags bring it into view, wherever the list opened.
    for (float dy : {450.0f, -450.0f})
        for (int k = 0; k < 40 && !trouver(); ++k) glisser(*page, dy);
    ASSERT_NE(reactiver, nullptr);
    ASSERT_TRUE(reactiver->bouton->enabled());
    amenerAuMilieu(*page, [&]() -> platform::GameObject* {
        reactiver = nullptr;
        return trouver() ? &reactiver->bouton->gameObject() : nullptr;
    });

    // The reactivation: three app requests the graph takes, each reported, then one refresh.
    const std::size_t affichesAvant = ranking("affiche").size();
    taper([&]() -> BoutonBase* {
        reactiver = nullptr;
        return trouver() ? reactiver->bouton.get() : nullptr;
    });
    ASSERT_TRUE(until([&] { return ranking("affiche").size() > affichesAvant; })) << JournalServeur();
    waitFrames(120);
    EXPECT_EQ(ranking("affiche").size(), affichesAvant + 1) << "one refresh at the end";
    EXPECT_EQ(graphEnvois(), 3u);
    std::vector<std::size_t> lots;
    for (const auto& r : ranking("invite")) lots.push_back(compte(r.form.Valeur("invite_recu") ? *r.form.Valeur("invite_recu") : ""));
    EXPECT_EQ(lots, (std::vector<std::size_t>{49, 49, 22})) << "the ids the graph confirmed, reported";
    EXPECT_EQ(DeviceEventLog::Count("social.app_request to "), 3u);
    EXPECT_EQ(server->graph().requestsOf(std::to_string(kPremierInactif)).size(), 1u);
    EXPECT_EQ(server->graph().requestsOf(std::to_string(kPremierInactif + kInactifs - 1)).size(), 1u);
    ASSERT_TRUE(until([] { return !ScreenLoader::OverlayShown(); }));
    EXPECT_TRUE(RankingAmis::amisAactiver.empty()) << "the ids reported lose their flag on the refresh";

    // The player closes the dialogs the requests left (each announced its
    // count), then drags the list's end near the view: its rows are built
    // there, and again there by the refreshes that keep the scroll.
    const auto image = [&] { frame(HeadlessLevel::Frame); };
    ASSERT_TRUE(testing_support::tapDialogClose(image, 600));
    while (testing_support::tapDialogClose(image, 60)) {
    }
    for (int k = 0; k < 40 && !page->liste_items.back(); ++k) glisser(*page, 450);
    ASSERT_TRUE(page->liste_items.back());

    // The friends' bonus: two friends who play.
    const int bonus = ModelRanking::gain_amis;
    ASSERT_GT(bonus, 0);
    const int gemsAvant = ModelJoueur::NbGems;
    taper([&]() -> BoutonBase* {
        auto* pg = dynamic_cast<RankingAmis*>(p->contentAmis.get());
        return pg ? pg->bouton_collecte.get() : nullptr;
    });
    ASSERT_TRUE(until([&] { return texteGain() == "+ " + std::to_string(bonus); })) << JournalServeur();
    EXPECT_EQ(ModelRanking::gain_amis, 0);
    EXPECT_EQ(ModelJoueur::NbGems, gemsAvant + bonus);
    EXPECT_EQ(ranking("collecte_ami").size(), 1u);
    ASSERT_TRUE(until([] { return !ScreenLoader::OverlayShown(); }));

    // The invite row, last: the dialog for friends who do not play, no one named.
    page = dynamic_cast<RankingAmis*>(p->contentAmis.get());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->liste_items.empty());
    RankingAmisListeItem* inviter = page->liste_items.back().get();
    ASSERT_NE(inviter, nullptr);
    ASSERT_FALSE(inviter->_ami.has_value());
    platform::SocialSdkStandIn::ScriptAnswers({"cancel"});
    taper([&]() -> BoutonBase* {
        auto* pg = dynamic_cast<RankingAmis*>(p->contentAmis.get());
        auto* r = pg && !pg->liste_items.empty() ? pg->liste_items.back().get() : nullptr;
        return r && !r->_ami ? r->bouton.get() : nullptr;
    });
    ASSERT_TRUE(until([] { return DeviceEventLog::Count("social.app_request filter app_non_users") == 1; }))
        << JournalServeur();
    waitFrames(60);
    EXPECT_EQ(DeviceEventLog::Count("social.app_request "), 4u) << "no picker of friends who play";
    EXPECT_EQ(ranking("invite").size(), 3u) << "a cancelled dialog reports nobody";
    EXPECT_TRUE(resets.empty());
}

TEST_F(RankingReactivationRoadTest, AThousandFriendsScrollWithTheRowsInViewBuiltAndTheirAvatarsFirst) {
    StartUp();
    ASSERT_NO_FATAL_FAILURE(enterLevel());
    ASSERT_TRUE(control("friends", {{"count", std::to_string(kAmis)}}));
    platform::SocialSdkStandIn::ScriptAnswers({"accept"});
    bool connecte = false;
    FC::Init(platform::Callback::lambda([&connecte] { connecte = true; }), true);
    ASSERT_TRUE(until([&] { return connecte; }));
    ModelJoueur::IsFBuser = true;
    std::vector<bool> amis;
    FC::GetFriends(platform::Delegate<bool>::lambda([&](bool ok) { amis.push_back(ok); }), true,
                   std::string("Your friends, please"));
    ASSERT_TRUE(until([&] { return !amis.empty(); })) << JournalServeur();
    ASSERT_EQ(FC::FriendsIDs->size(), kAmis + 2) << "the fixture's two and the thousand asked for";

    auto affiche = std::make_shared<PHP_Ranking>();
    affiche->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    for (const auto& id : *FC::FriendsIDs) affiche->liste_amis += (affiche->liste_amis.empty() ? "" : ",") + id;
    ASSERT_TRUE(exchange(affiche, HeadlessLevel::Frame)) << JournalServeur();
    ASSERT_EQ(ModelRanking::amis.size(), kAmis + kInactifs + 3) << "every friend ranked, 120 asleep, and the player";
    std::size_t joueur = 0;
    while (joueur < ModelRanking::amis.size() && ModelRanking::amis[joueur].idj != ModelJoueur::IDJoueur) ++joueur;
    ASSERT_LT(joueur, ModelRanking::amis.size());

    // Opened on the player: a screenful built, each row its own entry.
    ASSERT_NO_FATAL_FAILURE(ouvrir());
    RankingAmis* p = page();
    ASSERT_EQ(p->liste_items.size(), kAmis + kInactifs + 5) << "the friends, the player, the reactivation and invite rows";
    EXPECT_LE(verifierLignes(), 16u);
    const std::size_t ligneJoueur = p->_posJoueur < 0 ? 0 : static_cast<std::size_t>(p->_posJoueur);
    ASSERT_TRUE(p->liste_items[ligneJoueur]) << "the player's row in view";
    EXPECT_EQ(p->liste_items[ligneJoueur]->_ami->idj, ModelJoueur::IDJoueur);

    // The avatars of the friends in view come before any other friend's (a
    // row whose profile is still to be asked waits for it).
    const std::set<std::string> vus = enVue();
    ASSERT_GE(vus.size(), 4u);
    ASSERT_TRUE(until([&] { return avatarsArrives(vus); })) << JournalServeur();
    const std::set<std::string> amisConnus(FC::FriendsIDs->begin(), FC::FriendsIDs->end());
    std::vector<std::string> demandes;
    for (const auto& id : avatars())
        if (amisConnus.count(id)) demandes.push_back(id);
    std::size_t amisEnVue = 0;
    for (const auto& id : vus) amisEnVue += amisConnus.count(id);
    ASSERT_GE(amisEnVue, 1u);
    ASSERT_GE(demandes.size(), amisEnVue);
    for (std::size_t i = 0; i < amisEnVue; ++i) EXPECT_TRUE(vus.count(demandes[i])) << demandes[i] << " asked first";

    // Drags down the list and back: the rows they reach, right, with their avatars.
    for (float dy : {-450.0f, -450.0f, 450.0f, 450.0f, 450.0f}) {
        SCOPED_TRACE(dy);
        const float avant = page()->contentListe->anchoredPosition().y;
        glisser(*page(), dy);
        EXPECT_NE(page()->contentListe->anchoredPosition().y, avant) << "the list moved";
        EXPECT_LE(verifierLignes(), 16u);
        const auto ici = enVue();
        EXPECT_TRUE(until([&] { return avatarsArrives(ici); })) << JournalServeur();
    }
    EXPECT_LT(avatars().size(), 150u) << "only the avatars of rows that were near the view";

    // The close lets go of every row and picture.
    ASSERT_GT(AvatarsCharges::Nombre(), 0u);
    Input::tap(Input::screenPointOf(popup()->boutonClose->gameObject()));
    ASSERT_TRUE(until([] { return PopUpsManager::ActifPopUpPortrait.get() == nullptr; }));
    waitFrames(10);
    EXPECT_EQ(AvatarsCharges::Nombre(), 0u);
    EXPECT_EQ(AvatarsCharges::Octets(), 0u);

    // Shown again: on the player, the avatars downloaded anew.
    const std::size_t avant = avatars().size();
    ASSERT_NO_FATAL_FAILURE(ouvrir());
    p = page();
    ASSERT_TRUE(p->liste_items[ligneJoueur]);
    const auto ici = enVue();
    EXPECT_TRUE(until([&] { return avatarsArrives(ici); })) << JournalServeur();
    EXPECT_GE(avatars().size(), avant + ici.size() - 1);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
