// The open cave through the real exchange against the local game server, as a
// player taps it: the piggy-bank spend with its unlocks celebrated one every
// 2 s and the gem gift's gain once, and the PP unlocks, enough and short.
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
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "cave/CadeauxView.h"
#include "cave/CadeauxViewElements.h"
#include "cave/CaverneCadeauReel.h"
#include "cave/CaverneCadeauVirtuel.h"
#include "cave/CaverneCadeaux.h"
#include "cave/CaverneController.h"
#include "cave/ModelCaverne.h"
#include "support/road/RoadFixture.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::ui::Input;

class OpenCaveRoadTest : public RoadFixture {
protected:
    static constexpr double kPas = 0.01;

    OpenCaveRoadTest() : RoadFixture("device-open-cave") {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        CaverneController::Reset();
        ModelCaverne::Reset();
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        engine().step(0);
        GameController::InitCanceled = false;
        // Tall enough for three rows of tiles.
        platform::ui::Screen::setSize(768, 1664);

        // The server's fixtures with the open cave switched on.
        const fs::path racine = scratch("open-cave-road");
        fs::copy(ZF_LOCALSERVER_FIXTURES, racine / "fixtures", fs::copy_options::recursive);
        std::ifstream in(racine / "fixtures" / "cave_open.json", std::ios::binary);
        auto doc = platform::parseJson(std::string{std::istreambuf_iterator<char>(in), {}}).value_or(platform::Json());
        in.close();
        EXPECT_TRUE(doc.is_object());
        doc["active"] = true;
        std::ofstream(racine / "fixtures" / "cave_open.json") << doc.dump();
        ServerOptions options;
        options.quiet = true;
        options.dataDir = racine / "server";
        options.fixtures = racine / "fixtures";
        options.clock = [] { return heure; };
        startServer(options);
        connectClient();
    }
    ~OpenCaveRoadTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        CaverneController::Reset();
        ModelCaverne::Reset();
        LocaleParser::SetLocale({}, "");
        platform::ui::Screen::setSize(768, 1024);
    }

    bool Jusqua(const std::function<bool()>& cond, double secondes = 10) {
        return pumpUntil(cond, kPas, static_cast<int>(secondes / kPas));
    }
    void Attendre(double secondes) {
        for (double t = 0; t < secondes - kPas / 2; t += kPas) frame(kPas);
    }
    void Taper(GameObject* o) {
        ASSERT_TRUE(o);
        const auto p = Input::screenPointOf(*o);
        Input::pointerMove(p);
        Input::pointerDown(p);
        frame(kPas);
        Input::pointerUp(p);
        frame(kPas);
    }
    // Logged in, the home menu's road into the cave: the open cave on screen and settled.
    CadeauxView* Entrer() {
        StartUp();
        EXPECT_EQ(ModelJoueur::AccesCaverne, 2);
        ViewManager::AfficherCaverne();
        EXPECT_TRUE(Jusqua([] {
            return GameController::_vueActuelleId == Scenes::Cadeaux && GameController::CanChangeView() &&
                   CadeauxView::Instance;
        }));
        Attendre(1.0);
        return CadeauxView::Instance;
    }
    // The "cas" and "position" of each CAVERNE the server received.
    std::vector<std::string> Caverne() const {
        std::vector<std::string> v;
        for (const auto& r : server->requests()) {
            if (r.action != "CAVERNE") continue;
            std::string c = r.payload.value("cas", std::string());
            if (c == "pp_unlock") c += " " + r.payload.value("position", platform::Json()).dump();
            v.push_back(c);
        }
        return v;
    }
    int Bandeaux() {
        auto* v = CadeauxView::Instance;
        GameObject* t = v ? v->gameObject().findChild("portrait/Testeur") : nullptr;
        return t ? static_cast<int>(t->childCount()) : -1;
    }
    static AbsCaverneCadeau* Tuile(int index) {
        auto* v = CadeauxView::Instance;
        if (!v || !v->CaverneAuxCadeaux) return nullptr;
        auto& t = v->CaverneAuxCadeaux->_cadeaux;
        return index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)].get() : nullptr;
    }
    static GameObject* BoutonDe(int index) {
        auto* r = dynamic_cast<CaverneCadeauReel*>(Tuile(index));
        return r && r->BoutonPP ? &r->BoutonPP->gameObject() : nullptr;
    }
    static std::string Dialogue() {
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        return d ? d->texte.value_or("") : "";
    }
};

// The fixture's spend (500 of 1200) pays the first gem gift and opens the bike and the tablet.
TEST_F(OpenCaveRoadTest, ASpendCelebratesItsTwoUnlocksTwoSecondsApartAndTheGemGainOnce) {
    ASSERT_TRUE(started);
    auto* v = Entrer();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->CaverneAuxCadeaux->_cadeaux.size(), 7u);
    EXPECT_EQ(Bandeaux(), 0) << "nothing unlocked at wake is celebrated";
    auto* gemmes = dynamic_cast<CaverneCadeauVirtuel*>(Tuile(0));
    ASSERT_NE(gemmes, nullptr);
    ASSERT_EQ(ModelJoueur::Tirelire, 1200);

    Taper(v->gameObject().findChild("portrait/Haut Droite/Bouton_Base"));
    ASSERT_TRUE(Jusqua([] { return ModelJoueur::Tirelire == 700; })) << "the spend's reply";
    EXPECT_EQ(Caverne(), (std::vector<std::string>{"affiche_caverne", "tirelire_spend"}));
    BoutonBase* depense = v->MyElements ? v->MyElements->BoutonSpend.get() : nullptr;
    ASSERT_NE(depense, nullptr);
    EXPECT_FALSE(depense->enabled()) << "the buttons wait for the animation";
    // A tap meanwhile sends nothing.
    Attendre(1.0);
    Taper(&depense->gameObject());
    // The screen's clock from the reply: the hand-back at 2.55 s, then one
    // celebration every 2 s from 2.75 s in the grid's order: the gem gift's
    // gain (the first tile), the bike's banner at 4.75 s, the tablet's at 6.75 s.
    Attendre(1.48);  // 2.5 s
    EXPECT_FALSE(depense->enabled());
    Attendre(0.2);  // 2.7 s
    EXPECT_TRUE(depense->enabled());
    EXPECT_EQ(gemmes->gainsJoues, 0);
    Attendre(0.1);  // 2.8 s
    EXPECT_EQ(gemmes->gainsJoues, 1);
    EXPECT_EQ(Bandeaux(), 0);
    Attendre(1.9);  // 4.7 s
    EXPECT_EQ(Bandeaux(), 0);
    Attendre(0.1);  // 4.8 s
    EXPECT_EQ(Bandeaux(), 1);
    Attendre(1.9);  // 6.7 s
    EXPECT_EQ(Bandeaux(), 1);
    Attendre(0.1);  // 6.8 s
    EXPECT_EQ(Bandeaux(), 2);
    Attendre(5.0);
    EXPECT_EQ(Bandeaux(), 2) << "nothing is celebrated twice";
    EXPECT_EQ(gemmes->gainsJoues, 1);
    EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[1]->etat, "opened");
    EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[2]->etat, "opened");
    EXPECT_EQ(Caverne(), (std::vector<std::string>{"affiche_caverne", "tirelire_spend"}));
    EXPECT_TRUE(resets.empty());
}

// With 1500 PP the bike (900) unlocks and is celebrated; the tablet (1500) is then
// 900 short: the dialog says so and nothing goes out.
TEST_F(OpenCaveRoadTest, APPUnlockWithEnoughPPAndOneShort) {
    ASSERT_TRUE(started);
    auto* v = Entrer();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(ModelCaverne::prize_points, 1500);
    Taper(BoutonDe(1));
    ASSERT_TRUE(Jusqua([] { return ModelCaverne::prize_points == 600; })) << "the unlock's reply";
    EXPECT_EQ(Caverne(), (std::vector<std::string>{"affiche_caverne", "pp_unlock 2"}));
    EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[1]->etat, "opened");
    ASSERT_TRUE(Jusqua([] { return !CaverneController::ActionEnCours(); }, 3));
    EXPECT_EQ(Bandeaux(), 1);
    Attendre(0.5);

    Taper(BoutonDe(2));
    ASSERT_TRUE(Jusqua([] { return !Dialogue().empty(); }, 2));
    EXPECT_EQ(Dialogue(), ModelTexte::GetTexte(187).value_or("?"));
    Attendre(0.5);
    EXPECT_EQ(Caverne(), (std::vector<std::string>{"affiche_caverne", "pp_unlock 2"}));
    EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[2]->etat, "locked");
    EXPECT_EQ(ModelCaverne::prize_points, 600);
    EXPECT_EQ(Bandeaux(), 1);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
