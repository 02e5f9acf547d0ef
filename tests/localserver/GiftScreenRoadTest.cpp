// The gift screen through the real exchange against the local game server, as a
// player taps it: from the cave's opened gift into its PP board, every piece
// bought and every row regrouped up to the won gift, its documents page in the
// web view, and back to the cave; and a refused spend that sends nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "GameServer.h"
#include "app/ComportementsIFramesMobile.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "cave/CadeauController.h"
#include "cave/CadeauView.h"
#include "cave/CadeauxView.h"
#include "cave/CaverneCadeauReel.h"
#include "cave/CaverneCadeaux.h"
#include "cave/CaverneController.h"
#include "cave/ModelCaverne.h"
#include <httplib.h>
#include "support/road/RoadFixture.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/RecordingWebView.h"
#include "platform/WebView.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::ui::Input;

// Both tests drive the real screens through singletons, a local server and simulated taps. The
// constructor prepares all three, the helpers wait, tap or read state, and each test checks
// started before it does anything else.
class GiftScreenRoadTest : public RoadFixture {
protected:
    // Frame step in seconds, shared by the waits and the taps so that they all advance the engine
    // at the same rate.
    static constexpr double kPas = 0.01;

    GiftScreenRoadTest() : RoadFixture("device-gift-screen") {
        // The managers and controllers are process-wide, so whatever an earlier test left in them
        // has to go before the scenes are registered. InstallerServices comes after the
        // ViewManager reset so that the reset can't undo it.
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ViewManager::ResetForTesting();
        ComportementsIFramesMobile::ResetForTesting();
        ViewManager::InstallerServices();
        CaverneController::Reset();
        CadeauController::Reset();
        ModelCaverne::Reset();
        // Installed before any page opens, so that the first test can cast the web view to
        // RecordingWebView and read the URLs it was asked to load.
        platform::WebView::SetFactory([] { return std::make_unique<platform::RecordingWebView>(); });
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        engine().step(0);
        GameController::InitCanceled = false;
        platform::ui::Screen::setSize(768, 1024);

        // The server works on a scratch copy of the fixtures, because cave_open.json is rewritten
        // below and the shared originals must stay as they are.
        const fs::path racine = scratch("gift-screen-road");
        fs::copy(ZF_LOCALSERVER_FIXTURES, racine / "fixtures", fs::copy_options::recursive);
        std::ifstream in(racine / "fixtures" / "cave_open.json", std::ios::binary);
        auto doc = platform::parseJson(std::string{std::istreambuf_iterator<char>(in), {}}).value_or(platform::Json());
        // The same path is opened for writing a few lines down, so the reader is closed first.
        in.close();
        EXPECT_TRUE(doc.is_object());
        doc["active"] = true;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before startServer runs.
        std::ofstream(racine / "fixtures" / "cave_open.json") << doc.dump();
        ServerOptions options;
        options.quiet = true;
        options.dataDir = racine / "server";
        options.fixtures = racine / "fixtures";
        // Server time comes from heure, read again at each call, and not from the system clock.
        options.clock = [] { return heure; };
        startServer(options);
        connectClient();
    }
    // Runs before the base fixture's destructor, so the singletons are cleared while the base part
    // of the fixture still exists. Clearing the factory also keeps later tests from getting
    // recording web views.
    ~GiftScreenRoadTest() override {
        platform::WebView::SetFactory({});
        ComportementsIFramesMobile::ResetForTesting();
        ViewManager::ResetForTesting();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        CaverneController::Reset();
        CadeauController::Reset();
        ModelCaverne::Reset();
        LocaleParser::SetLocale({}, "");
    }

    // Turns the time limit into a number of steps for pumpUntil: the default 10 s at 0.01 s gives
    // 1000, and a limit of 1 s gives 100.
    bool Jusqua(const std::function<bool()>& cond, double secondes = 10) {
        return pumpUntil(cond, kPas, static_cast<int>(secondes / kPas));
    }
    void Attendre(double secondes) {
        // Stopping half a step early absorbs the rounding error that builds up in t, which could
        // otherwise add a frame. For 0.5 s the bound is 0.495, so t runs from 0 to about 0.49 and
        // 50 frames are played.
        for (double t = 0; t < secondes - kPas / 2; t += kPas) frame(kPas);
    }
    void Taper(GameObject* o) {
        // A fatal assertion in a helper only leaves the helper: after a null target the calling
        // test goes on, with a failure recorded.
        ASSERT_TRUE(o);
        const auto p = Input::screenPointOf(*o);
        Input::pointerMove(p);
        Input::pointerDown(p);
        // Press and release fall in separate frames, so the engine gets to process the button held
        // down before it sees it let go.
        frame(kPas);
        Input::pointerUp(p);
        frame(kPas);
    }
    bool Mode(const std::string& mode) {
        httplib::Client c("127.0.0.1", server->port());
        auto r = c.Post("/__control/cave_mode", "mode=" + mode, "application/x-www-form-urlencoded");
        // A request that got no reply converts to false, so it is caught before the status is
        // read.
        return r && r->status == 200;
    }
    // The cave, then the opened gift's tile (the headphones, position 4): its screen in PP mode.
    CadeauView* EntrerEnModePP() {
        // This function returns a value, so it can't use the ASSERT macros. It records failures
        // with EXPECT and returns nullptr when something it needs is missing, which callers must
        // check.
        StartUp();
        ViewManager::AfficherCaverne();
        EXPECT_TRUE(Jusqua([] {
            return GameController::_vueActuelleId == Scenes::Cadeaux && GameController::CanChangeView() &&
                   CadeauxView::Instance;
        }));
        Attendre(1.0);
        auto* cave = CadeauxView::Instance;
        if (!cave || !cave->CaverneAuxCadeaux) return nullptr;
        CaverneCadeauReel* tuile = nullptr;
        // The tile is found by its gift position, not by its index in the list, and entries that
        // aren't a CaverneCadeauReel or have no data are skipped.
        for (auto& t : cave->CaverneAuxCadeaux->_cadeaux)
            if (auto* r = dynamic_cast<CaverneCadeauReel*>(t.get()); r && r->Data && r->Data->position == 4) tuile = r;
        EXPECT_NE(tuile, nullptr);
        if (!tuile || !tuile->BoutonPP) return nullptr;
        Taper(&tuile->BoutonPP->gameObject());
        EXPECT_TRUE(Jusqua([] {
            return GameController::_vueActuelleId == Scenes::Cadeau && GameController::CanChangeView() &&
                   CadeauView::Instance;
        }));
        Attendre(0.5);
        auto* v = CadeauView::Instance;
        if (!v) return nullptr;
        Taper(v->BoutonGotoPP.get());
        Attendre(1.2);
        return v;
    }
    // The "cas" of each CAVERNE request the server has received, in its recorded order. A request
    // without that field gives an empty string, so it still counts.
    std::vector<std::string> Caverne() const {
        std::vector<std::string> v;
        for (const auto& r : server->requests())
            if (r.action == "CAVERNE") v.push_back(r.payload.value("cas", std::string()));
        return v;
    }
    // Draws the board from the top row down, so row 0 is the last group. '#' is a live piece, '.'
    // a dead one, and '/' ends a row: "...../####./####./...../" has rows 1 and 2 one piece short
    // and row 0 empty.
    static std::string Pieces(CadeauView& v) {
        std::string s;
        for (int r = v.hauteurConstruite() - 1; r >= 0; --r) {
            for (int c = 0; c < v.largeurConstruite(); ++c) s += v.PieceEn(r, c)->_IsDead() ? '.' : '#';
            s += '/';
        }
        return s;
    }
    // Empty when no popup is current, when it is of another type, or when it has no text.
    static std::string Dialogue() {
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        return d ? d->texte.value_or("") : "";
    }
};

TEST_F(GiftScreenRoadTest, FromTheFirstPieceToTheWonGiftItsDocumentsAndBack) {
    ASSERT_TRUE(started);
    CadeauView* v = EntrerEnModePP();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mode(), CadeauView::Mode::PP);
    EXPECT_EQ(Pieces(*v), "...../####./####./...../");
    const int pp = ModelCaverne::prize_points;
    BoutonBase* spend = v->BoutonSpend.get();
    ASSERT_NE(spend, nullptr);

    // Five pieces fill row 0; each spend waits for its reply and its animation.
    const std::vector<std::string> attendus{"...../####./####./#..../", "...../####./####./##.../",
                                            "...../####./####./###../", "...../####./####./####./",
                                            "...../####./####./#####/"};
    for (const auto& a : attendus) {
        Taper(v->BoutonSpendPP.get());
        // The button must first be seen disabled. Waiting only for it to be enabled could succeed
        // at once, before the spend had begun, and the board would be read too early.
        ASSERT_TRUE(Jusqua([&] { return !spend->enabled(); }, 1));
        ASSERT_TRUE(Jusqua([&] { return spend->enabled(); }));
        EXPECT_EQ(Pieces(*v), a);
    }
    // Each of the five pieces costs 80 points, 400 in all.
    EXPECT_EQ(ModelCaverne::prize_points, pp - 5 * 80);
    EXPECT_EQ(ModelCaverne::bouton_pp_type, "upgrade");

    // Each upgrade regroups the full row into one piece of the row above.
    Taper(v->BoutonSpendPP.get());
    ASSERT_TRUE(Jusqua([&] { return !spend->enabled(); }, 1));
    ASSERT_TRUE(Jusqua([&] { return spend->enabled(); }));
    // Row 0's five pieces are gone and row 1 went from four to five, which makes it the next full
    // row. The following upgrade does the same to row 2.
    EXPECT_EQ(Pieces(*v), "...../####./#####/...../");
    Taper(v->BoutonSpendPP.get());
    ASSERT_TRUE(Jusqua([&] { return !spend->enabled(); }, 1));
    ASSERT_TRUE(Jusqua([&] { return spend->enabled(); }));
    EXPECT_EQ(Pieces(*v), "...../#####/...../...../");
    // The last one wins the gift: the won mode grows in.
    Taper(v->BoutonSpendPP.get());
    ASSERT_TRUE(Jusqua([&] { return v->mode() == CadeauView::Mode::Gagne; }));
    EXPECT_EQ(ModelCaverne::getCadeauActu()->etat, "won_awaiting");
    Attendre(1);
    // Comparing the whole list checks the order and also that no tap sent a request twice: two
    // displays, five purchases and three upgrades.
    EXPECT_EQ(Caverne(), (std::vector<std::string>{"affiche_caverne", "affiche_cadeau", "buy_piece", "buy_piece",
                                                   "buy_piece", "buy_piece", "buy_piece", "upgrade_map", "upgrade_map",
                                                   "upgrade_map"}));

    // The documents page of gift 4 in the web view, answering its position.
    Taper(v->ValiderCadeau.get());
    Attendre(0.5);
    auto* web = dynamic_cast<platform::RecordingWebView*>(ComportementsIFramesMobile::WebView());
    ASSERT_NE(web, nullptr);
    ASSERT_FALSE(web->loads.empty());
    const std::string url = web->loads.back();
    EXPECT_NE(url.find("valide_cadeau.html?page=documents&pos_int=4"), std::string::npos) << url;
    const std::string hote = "127.0.0.1:" + std::to_string(server->port());
    ASSERT_NE(url.find(hote), std::string::npos) << url;
    httplib::Client c("127.0.0.1", server->port());
    // The client already holds host and port, so only the path and query after them are passed.
    // The assertion above guarantees that the host was found before its position is used.
    auto page = c.Get(url.substr(url.find(hote) + hote.size()));
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Gift 4:"), std::string::npos) << page->body;
    // The encoded value decodes to "4<b>". A position that merely starts with a valid number must
    // not be taken for gift 4.
    EXPECT_NE(c.Get("/pages/valide_cadeau.html?pos_int=4%3Cb%3E")->body.find("Unknown gift"), std::string::npos);

    // The page closed, back to the cave.
    ComportementsIFramesMobile::CloseIFrame(true);
    Attendre(0.5);
    Taper(&v->Boutons[1]->gameObject());
    EXPECT_TRUE(Jusqua([] { return GameController::_vueActuelleId == Scenes::Cadeaux && CadeauxView::Instance; }));
}

TEST_F(GiftScreenRoadTest, ARefusedSpendShowsItsDialogAndSendsNoRequest) {
    ASSERT_TRUE(started);
    // Set before entering the cave, so that the state loaded on the way in already carries this
    // mode.
    ASSERT_TRUE(Mode("gris"));
    CadeauView* v = EntrerEnModePP();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(ModelCaverne::bouton_pp_couleur, "gris");
    // Counted after the entry, whose own requests would otherwise hide or mimic one sent by the
    // tap.
    const auto avant = Caverne().size();
    Taper(v->BoutonSpendPP.get());
    // The absence of a request can't be polled for, so a fixed second leaves time for one to show
    // up.
    Attendre(1);
    EXPECT_EQ(Caverne().size(), avant);
    // The fallbacks differ on purpose: a missing text gives "?" here and a missing dialog gives ""
    // there, so two absences can't compare equal.
    EXPECT_EQ(Dialogue(), ModelTexte::GetTexte(ModelTexte::CAVE_PP_INSUFFISANTS).value_or("?"));
    // The refusal must not leave an action pending in the controller.
    EXPECT_FALSE(CadeauController::ActionEnCours());
}

}  // namespace
}  // namespace localserver::testing
