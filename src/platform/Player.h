#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/AudioBackend.h"
#include "platform/FramePacer.h"
#include "platform/RenderBackend.h"
#include "platform/TextShaper.h"
#include "platform/UiRenderer.h"

namespace platform {

class Engine;

struct PlayerOptions {
    RenderOptions render;
    // Draw into the recording null backend: no SDL video at all (unit tests).
    bool nullRenderer = false;
    // Play sound through SDL2_mixer; otherwise the recording null backend.
    bool sound = true;
    // Write the frame drawn once this much engine time has passed, then stop.
    std::string screenshotPath;
    double screenshotAfter = 0;
    // Stop after this much engine time; <= 0: run until the window closes.
    double runSeconds = 0;
    int framesPerSecond = 60;
    // Offscreen frames as fast as they draw, each one fixed step, instead of
    // paced to the real clock (tests, and scripted runs that ask for it).
    bool unpaced = false;
    // The real clock of the pacing; the machine's steady clock when none.
    std::shared_ptr<FrameClock> clock;
    // Where F12 writes its screenshots.
    std::string screenshotFolder = "screenshots";
    // Asked from outside to end the run (a stop signal): taken as the window's close.
    std::function<bool()> stopRequested;
    // After a quit, how long (real seconds) the frames go on at most while the
    // engine's quit holds are busy: a save the quit notice sent gets its reply.
    double quitGraceSeconds = 2.0;
};

// Runs an engine in a window, or offscreen: window events become application
// focus, pause and quit notices, pointer input and screen resizes; each frame
// steps the engine and draws its interface tree. Frames are paced at the set
// rate to the real clock, in a window and offscreen alike, so game time and
// network time-outs keep to real time; an unpaced offscreen run makes each
// frame one fixed step as fast as it draws (the same screenshot every run).
class Player {
public:
    Player(Engine& engine, PlayerOptions options);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Opens the output, the sound, the fonts; false (with the reason) when
    // no output can be opened at all.
    bool start(std::string* error = nullptr);
    // One frame of dt seconds: events, engine step, drawing, due screenshot.
    // False once the run should end (quit, screenshot taken, time up).
    bool frame(double dt);
    // One frame of dt seconds held to the real clock when paced (a scripted
    // run's frames), or when hold is set (an unpaced run waiting on the
    // network: the server answers in real time, and game time must not run
    // past what it would have been given); as frame() otherwise.
    bool pacedFrame(double dt, bool hold = false);
    bool paced() const;
    // Frames drawn so far: paced offscreen play draws only for a screenshot.
    long framesDrawn() const { return framesDrawn_; }
    // Frames until the run ends; the process exit code. A run ended by a quit
    // finishes it (finishQuit) before it returns.
    int run();
    // Once a quit ended the run: frames held to the real clock, with input
    // dropped, while the engine's quit holds are busy, up to quitGraceSeconds.
    void finishQuit();
    bool quitNoticed() const { return quitNoticed_; }

    // Writes the next frame drawn as a PNG at path.
    void requestScreenshot(std::string path);
    const std::string& lastScreenshot() const { return lastScreenshot_; }
    bool screenshotFailed() const { return screenshotFailed_; }

    RenderBackend& backend() { return *backend_; }
    AudioBackend& sound() { return *audio_; }
    UiRenderer& renderer() { return *renderer_; }
    bool offscreen() const { return !backend_ || !backend_->hasWindow(); }

private:
    void handle(const struct WindowEvent& e);
    void noticeQuit();
    void resized(int width, int height);
    void takeScreenshot();

    Engine& engine_;
    PlayerOptions options_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<AudioBackend> audio_;
    std::shared_ptr<TextShaper> shaper_;
    std::unique_ptr<UiRenderer> renderer_;
    FramePacer pacer_;
    std::string pendingScreenshot_;
    bool screenshotIsFinal_ = false;
    std::string lastScreenshot_;
    bool screenshotFailed_ = false;
    bool ended_ = false;
    bool quitNoticed_ = false;
    int f12Count_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace platform
