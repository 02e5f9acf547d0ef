#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DeviceInfo.h"
#include "platform/NullRenderBackend.h"
#include "platform/Player.h"
#include "platform/QuitHolds.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Notices : Component {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

class PlayerTest : public testing_support::EngineFixture {
protected:
    PlayerTest() {
        dir = fs::temp_directory_path() / ("zf-player-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    ~PlayerTest() override {
        player.reset();
        fs::remove_all(dir);
        Device::reset();
    }
    void startPlayer(PlayerOptions o) {
        o.nullRenderer = true;
        o.sound = false;
        o.screenshotFolder = (dir / "f12").string();
        player = std::make_unique<Player>(engine(), o);
        ASSERT_TRUE(player->start());
    }
    NullRenderBackend& backend() { return static_cast<NullRenderBackend&>(player->backend()); }
    WindowEvent event(WindowEvent::Type t, int x = 0, int y = 0, int button = 1) {
        WindowEvent e;
        e.type = t;
        e.x = x;
        e.y = y;
        e.button = button;
        return e;
    }
    fs::path dir;
    std::unique_ptr<Player> player;
};

}  // namespace

TEST_F(PlayerTest, WindowEventsBecomeApplicationNoticesInputAndResizes) {
    startPlayer({});
    auto* n = engine().createObject("n")->addComponent<Notices>();
    player->frame(1.0 / 60);  // notices reach started components
    using T = WindowEvent::Type;
    backend().pushEvent(event(T::FocusLost));
    backend().pushEvent(event(T::Minimized));
    backend().pushEvent(event(T::Restored));
    backend().pushEvent(event(T::FocusGained));
    backend().pushEvent(event(T::Resized, 1080, 1920));
    backend().pushEvent(event(T::PointerDown, 100, 1900));
    EXPECT_TRUE(player->frame(1.0 / 60));
    EXPECT_EQ(n->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(ui::UiSystem::of(engine()).screenWidth(), 1080);
    EXPECT_EQ(Device::info().screenWidth, 1080);
    EXPECT_EQ(Device::info().orientation, DeviceOrientation::Portrait);
    // The pointer is read with y up from the bottom of the screen.
    EXPECT_FLOAT_EQ(ui::Input::mousePosition().y, 1024 - 1900.0f);
    EXPECT_TRUE(ui::Input::pointerHeld());
    backend().pushEvent(event(T::PointerUp, 100, 1900));
    WindowEvent typed = event(T::Text);
    typed.key = "é";
    backend().pushEvent(typed);
    EXPECT_TRUE(player->frame(1.0 / 60));  // typed text with no focused field goes nowhere, harmlessly
    backend().pushEvent(event(T::Quit));
    EXPECT_FALSE(player->frame(1.0 / 60));
    EXPECT_EQ(n->seen.back(), "quit");
    EXPECT_FALSE(ui::Input::pointerHeld());
}

TEST_F(PlayerTest, ScreenshotAfterSecondsEndsTheRunAndF12WritesNumberedOnes) {
    PlayerOptions o;
    o.screenshotPath = (dir / "shot.png").string();
    o.screenshotAfter = 0.5;
    o.unpaced = true;
    startPlayer(o);
    WindowEvent f12 = event(WindowEvent::Type::Key);
    f12.key = "F12";
    backend().pushEvent(f12);
    EXPECT_TRUE(player->frame(1.0 / 60));
    EXPECT_TRUE(fs::exists(dir / "f12" / "zanfora-1.png"));
    EXPECT_EQ(player->run(), 0);
    EXPECT_NEAR(engine().time().unscaledTime, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_TRUE(fs::exists(o.screenshotPath));
    EXPECT_EQ(player->lastScreenshot(), fs::absolute(o.screenshotPath).lexically_normal().string());
}

TEST_F(PlayerTest, AnUnwritableScreenshotFailsTheRun) {
    PlayerOptions o;
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    o.screenshotPath = (dir / "file" / "shot.png").string();  // under a file: no folder can be made
    startPlayer(o);
    EXPECT_EQ(player->run(), 2);
    EXPECT_TRUE(player->screenshotFailed());
    EXPECT_TRUE(player->lastScreenshot().empty());
}

TEST_F(PlayerTest, RunSecondsStopsTheLoop) {
    PlayerOptions o;
    o.runSeconds = 0.25;
    o.unpaced = true;
    startPlayer(o);
    EXPECT_EQ(player->run(), 0);
    EXPECT_EQ(engine().time().frameCount, 15);
}

// A real clock moved only by the pacer's sleeps (and by what each frame costs).
struct HorlogeManuelle : FrameClock {
    double t = 100;
    double coutFrame = 0;
    std::vector<double> attentes;
    double now() override { return t; }
    void sleepUntil(double due) override {
        attentes.push_back(due);
        t = std::max(t, due);
    }
};

TEST_F(PlayerTest, OffscreenPlayIsHeldToTheRealClockUnlessUnpaced) {
    struct Cas {
        bool unpaced;
        double coutFrame;  // real seconds a frame takes to compute and draw
    };
    for (const Cas c : {Cas{false, 0}, Cas{false, 0.005}, Cas{true, 0}}) {
        auto horloge = std::make_shared<HorlogeManuelle>();
        horloge->coutFrame = c.coutFrame;
        PlayerOptions o;
        o.runSeconds = engine().time().unscaledTime + 10;  // the engine's clock runs on from the case before
        o.unpaced = c.unpaced;
        o.clock = horloge;
        startPlayer(o);
        ASSERT_TRUE(player->offscreen());
        const double debutJeu = engine().time().unscaledTime;
        // Each frame costs its time on the real clock before the pacer waits.
        struct Cout : platform::Component {
            HorlogeManuelle* h = nullptr;
            void Update() override { h->t += h->coutFrame; }
        };
        platform::GameObject* cout = engine().createObject("cout");
        cout->addComponent<Cout>()->h = horloge.get();
        EXPECT_EQ(player->run(), 0);
        engine().destroy(cout);
        frames(1);
        const double jeu = engine().time().unscaledTime - debutJeu - 1.0 / 60;
        if (c.unpaced) {
            EXPECT_TRUE(horloge->attentes.empty());
            EXPECT_DOUBLE_EQ(horloge->t, 100);
            EXPECT_NEAR(jeu, 10, 1.0 / 60 + 1e-9);
            player.reset();
            continue;
        }
        // Every frame waited for its due time, one frame apart...
        ASSERT_GT(horloge->attentes.size(), 590u);
        for (std::size_t i = 1; i < horloge->attentes.size(); ++i)
            ASSERT_NEAR(horloge->attentes[i] - horloge->attentes[i - 1], 1.0 / 60, 1e-9) << i;
        // ...so 10 s of game time took 10 s of the real clock, and no more.
        EXPECT_NEAR(horloge->t - 100, 10, 1.0 / 30) << c.coutFrame;
        EXPECT_NEAR(jeu, 10, 1.0 / 60 + 1e-9);
        player.reset();
    }
}

// Work a quit notice starts (a save on its way) keeps the frames going, on the
// real clock, until it is done or the bound passes; the window's close and a
// stop signal alike.
TEST_F(PlayerTest, AQuitLetsTheWorkItStartedFinishWithinABound) {
    struct Travail {
        std::shared_ptr<HorlogeManuelle> horloge;
        double duree = 0;
        double fin = -1;
        bool actif = true;
    };
    struct Sauvegarde : Component {
        std::shared_ptr<Travail> t;
        void OnApplicationQuit() override { t->fin = t->horloge->t + t->duree; }
    };
    struct Cas {
        bool parSignal;
        double duree;    // real seconds the quit's work takes
        double attendu;  // real seconds the run goes on after the quit
    };
    for (const Cas c : {Cas{false, 0.5, 0.5}, Cas{true, 0.5, 0.5}, Cas{false, 60, 2}, Cas{true, 0, 0}}) {
        auto horloge = std::make_shared<HorlogeManuelle>();
        bool stop = false;
        PlayerOptions o;
        o.clock = horloge;
        o.unpaced = true;  // the wait keeps to the real clock all the same
        o.stopRequested = [&stop] { return stop; };
        startPlayer(o);
        auto travail = std::make_shared<Travail>();
        travail->horloge = horloge;
        travail->duree = c.duree;
        platform::GameObject* obj = engine().createObject("sauvegarde");
        obj->addComponent<Sauvegarde>()->t = travail;
        QuitHolds::of(engine()).add([travail] { return travail->actif && travail->fin >= 0 && travail->horloge->t < travail->fin; });
        ASSERT_TRUE(player->frame(1.0 / 60));
        if (c.parSignal)
            stop = true;
        else
            backend().pushEvent(event(WindowEvent::Type::Quit));
        const long avant = engine().time().frameCount;
        const double debut = horloge->t;
        EXPECT_EQ(player->run(), 0);
        EXPECT_TRUE(player->quitNoticed());
        EXPECT_GE(travail->fin, 0) << "the quit notice reached the game";
        EXPECT_NEAR(horloge->t - debut, c.attendu, 1.0 / 30) << c.duree;
        EXPECT_NEAR(static_cast<double>(engine().time().frameCount - avant), c.attendu * 60, 2) << c.duree;
        travail->actif = false;
        engine().destroy(obj);
        player.reset();
        frames(1);
    }
}

// A scripted run's frames of a set length keep to the real clock too; an
// unpaced run's only while they are held (a request out to the server).
TEST_F(PlayerTest, PacedFramesOfASetLengthFollowTheRealClock) {
    struct Cas {
        bool unpaced, hold;
        double real;  // seconds of the real clock 10 s of frames take
    };
    for (const Cas c : {Cas{false, false, 10}, Cas{true, true, 10}, Cas{true, false, 0}}) {
        auto horloge = std::make_shared<HorlogeManuelle>();
        PlayerOptions o;
        o.clock = horloge;
        o.unpaced = c.unpaced;
        startPlayer(o);
        const double debut = horloge->t, jeu = engine().time().unscaledTime;
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(player->pacedFrame(0.05, c.hold));
        EXPECT_NEAR(horloge->t - debut, c.real, 1e-6) << c.unpaced << c.hold;
        EXPECT_NEAR(engine().time().unscaledTime - jeu, 10, 1e-6);
        player.reset();
    }
}

TEST_F(PlayerTest, TheGameSoundGoesThroughThePlayersBackendWhileItLives) {
    startPlayer({});
    EXPECT_EQ(&audio(), &player->sound());
    ClipId clip = audio().loadClip(makeToneWav(440, 0.1), "beep");
    audio().playSound(clip);
    auto& recorded = static_cast<NullAudioBackend&>(player->sound()).calls;
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].op, "sound");
    player.reset();
    EXPECT_EQ(audio().clipLength(clip), 0);  // back to the built-in silent backend
}
