// Ten minutes of game time of levels played one after the other through the
// real exchange against the local game server, on the hand-driven clock: a
// win, then a loss, again and again, each level entered from its display and
// left as the screen leaves it. After every level the objects, tweens, timer
// entries and live particle systems are back where they stood after the first
// two, so nothing a level makes outlives it, and the JSON blocks reserved stop
// growing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ShellServices.h"
#include "foundation/SetTimeout.h"
#include "GameServer.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/PHP_Match3_Init.h"
#include "platform/JsonAllocator.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/ParticleSystem.h"
#include "social/ComportementVies.h"
#include "social/ModelRanking.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

class EnduranceRoadTest : public RoadFixture {
protected:
    EnduranceRoadTest() : RoadFixture("device-endurance") {
        const auto base = scratch("endurance-road");
        std::filesystem::create_directories(base / "data");
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, base / "fixtures", std::filesystem::copy_options::recursive);
        // Every level one swap from won: every cell pink but (0, 2), which the
        // swap of (0, 2) with (1, 2) puts into a pink line; (3, 2) with (4, 2)
        // makes a pink line that is not the win.
        for (int n = 1; n <= 5; ++n)
            std::ofstream(base / "fixtures" / "levels" / ("level_" + std::to_string(n) + ".json"))
                << R"({"niveau":)" << n << R"(,"round_max":1,"ligne":5,"colonne":5,"coup":10,"quant_couleur":4,)"
                << R"("pourcif_champi":0,"plan":[["221","221","131","241","231"],["231","241","221","231","241"],)"
                << R"(["241","231","241","221","221"],["221","221","231","241","231"],["231","241","221","231","241"]]})";
        ServerOptions options;
        options.quiet = true;
        options.fixtures = base / "fixtures";
        options.dataDir = base / "data";
        startServer(options);
        connectClient();
        ModelPartieMatch3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelRanking::Reset();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
    }
    ~EnduranceRoadTest() override {
        level.reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelRanking::Reset();
        ShellServices::Reset();
    }
    bool until(const std::function<bool()>& done, double seconds) {
        return pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(seconds / HeadlessLevel::Frame));
    }
    void secondes(double s) {
        for (int i = 0; i < static_cast<int>(s / HeadlessLevel::Frame); ++i) frame(HeadlessLevel::Frame);
    }
    static bool inputOpen() {
        return BoardState::bCanAct && ControllerM3::BeginningOver() && !ControllerM3::InPause &&
               BoardState::Actualdelaibeforenextaction <= -0.05f;
    }
    // The screen's road in: the display with its board, the controller's start.
    void entrer() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame)) << JournalServeur();
        ASSERT_TRUE(ModelPartieMatch3::partie_dispo);
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
        ASSERT_TRUE(until([] { return inputOpen(); }, 10));
    }
    // And out, as the screen goes: its stop, the pending save, the board gone.
    void sortir() {
        ComportementVies::Stop();
        ControllerM3::OnBeforeUnload();
        until([] { return ActionsServeurM3::SavesEnVol() == 0; }, 5);
        level.reset();
        secondes(1);
    }
    void gagner() {
        level->Swap(0, 2, 1, 2);
        ASSERT_TRUE(until([] { return ControllerM3::DontDisablePlease; }, 40)) << JournalServeur();
        secondes(8);  // past every delay of the win (the longest is 5 s)
    }
    void perdre() {
        ModelPartieMatch3::SetMove(1);
        level->Swap(3, 2, 4, 2);
        ASSERT_TRUE(until([] { return ControllerM3::LooseTransition; }, 20)) << JournalServeur();
        secondes(3);
        // The lost life comes back, as its refill would over the hours between.
        auto p = server->players().findByDevice("device-endurance");
        ASSERT_TRUE(p);
        p->lives = p->livesMax;
        server->players().put(*p);
    }
    int particulesVivantes() {
        int n = 0;
        auto parcourir = [&](auto& self, platform::GameObject* o) -> void {
            if (auto* ps = o->getComponent<platform::ui::ParticleSystem>(); ps && ps->isAlive()) ++n;
            for (std::size_t i = 0; i < o->childCount(); ++i) self(self, o->child(i));
        };
        for (const char* r : {"Canvas", "Canvas x2", "Match3"})
            if (platform::GameObject* o = engine().find(r)) parcourir(parcourir, o);
        return n;
    }
    struct Bilan {
        std::size_t objets, tweens, minuteries;
        int particules;
        std::size_t json;
        std::string texte() const {
            std::ostringstream s;
            s << objets << " objects, " << tweens << " tweens, " << minuteries << " timers, " << particules
              << " particle systems, " << json << " JSON bytes";
            return s.str();
        }
    };
    Bilan bilan() {
        return {engine().objectCount(), platform::tween::TweenEngine::of(engine()).activeCount(),
                SetTimeout::PendingCount(), particulesVivantes(), platform::jsonblocs::OctetsReservesDuFil()};
    }

    std::unique_ptr<HeadlessLevel> level;
};

TEST_F(EnduranceRoadTest, TenMinutesOfWonAndLostLevelsLeaveNothingBehind) {
    StartUp();
    const double debut = engine().time().time;
    int niveaux = 0, gagnes = 0, perdus = 0;
    Bilan premier{};
    std::size_t milieu = 0;
    while (engine().time().time - debut < 600) {
        SCOPED_TRACE("level " + std::to_string(niveaux + 1));
        entrer();
        if (HasFatalFailure()) return;
        const bool victoire = niveaux % 2 == 0;
        if (victoire)
            gagner();
        else
            perdre();
        if (HasFatalFailure()) return;
        sortir();
        (victoire ? gagnes : perdus)++;
        ++niveaux;
        const Bilan b = bilan();
        if (niveaux == 2) premier = b;  // after a won and a lost one, every kind of reply has been read
        if (niveaux <= 2) continue;
        EXPECT_EQ(b.objets, premier.objets) << b.texte();
        EXPECT_EQ(b.tweens, premier.tweens) << b.texte();
        EXPECT_LE(b.minuteries, premier.minuteries) << b.texte();
        EXPECT_EQ(b.particules, premier.particules) << b.texte();
        if (HasFailure()) break;
        // The JSON blocks the game's thread carved (the server's threads in
        // this process carve their own): once every kind of reply has been
        // read they are reused, so the reserve no longer grows (past the
        // chunks the address sanitizer's build holds back).
        if (niveaux == 3) milieu = b.json;
        constexpr std::size_t quarantaine =
            platform::jsonblocs::kChunksEnQuarantaine == 0
                ? 0
                : (platform::jsonblocs::kChunksEnQuarantaine + 1) * platform::jsonblocs::kTailleChunk;
        EXPECT_LE(b.json, milieu + quarantaine) << b.texte();
    }
    EXPECT_GE(gagnes, 5);
    EXPECT_GE(perdus, 5);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
