/*
 * Drives an engine frame by frame: it opens the video, sound and font outputs, feeds window events
 * to the engine and the input layer, steps the engine and draws its interface tree. start() must
 * succeed first, since the frame loop does nothing without a backend. run() then repeats frame()
 * until that returns false, and lets finishQuit() play out work still held after a quit notice.
 * Screenshots pass through one pending path, set by a key, a caller or the options and consumed
 * after the next draw. The flags for an ended run and a noticed quit are separate, because a time
 * limit or a final screenshot ends the run without a quit notice.
 */
#include "platform/Player.h"

#include <cctype>
#include <filesystem>

#include "platform/ArtSprites.h"
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/NullRenderBackend.h"
#include "platform/QuitHolds.h"
#include "platform/SystemInfo.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace platform {

// The pacer reads options_, not the moved-from parameter, so options_ must stay declared before
// pacer_ in the class.
Player::Player(Engine& engine, PlayerOptions options)
    : engine_(engine), options_(std::move(options)), pacer_(options_.framesPerSecond, 0.1, options_.clock) {}

// The global audio backend is cleared only while it is still this player's own, so one installed
// since then stays in place.
Player::~Player() {
    // Labels and textures may outlive the player: leave them nothing that points here.
    if (audio_ && &audio() == audio_.get()) setAudio(nullptr);
    ui::RichTextLabel::setShaper(nullptr);
    Device::setUrlOpener(nullptr);
    Device::setPointerPresenter(nullptr);
    renderer_.reset();
}

// Only a missing video output makes this fail; without a sound device the run goes on silently.
bool Player::start(std::string* error) {
    if (options_.nullRenderer) {
        backend_ = std::make_unique<NullRenderBackend>(options_.render.width, options_.render.height);
    } else {
        std::string why;
        backend_ = createSdlRenderBackend(options_.render, &why);
        if (!backend_) {
            if (error) *error = "no video output: " + why;
            return false;
        }
    }
    renderer_ = std::make_unique<UiRenderer>(*backend_);
    if (options_.sound) {
        std::string why;
        audio_ = createSdlAudioBackend(&why, !backend_->hasWindow());
        if (!audio_) logLine(LogLevel::Warning, "audio: no sound device (" + why + "), playing silently");
    }
    // Covers both sound switched off and a device that failed to open, so audio_ is set from here
    // on.
    if (!audio_) audio_ = std::make_unique<NullAudioBackend>();
    setAudio(audio_.get());

    if (!options_.nullRenderer) {
        shaper_ = createTtfTextShaper();
        ui::RichTextLabel::setShaper(shaper_);
        readSystemInfo(Device::info());
        if (backend_->hasWindow()) {
            Device::setUrlOpener([](const std::string& url) { openUrlOnDesktop(url); });
            Device::setPointerPresenter([](PointerShape shape) { showPointerOnDesktop(shape); });
        }
    }
    ui::RichTextLabel::setSpriteSheet([](int i) { return ArtSprites::inlineSprite(i); });
    ArtSprites::installImageDecoder();
    // Takes the size the backend reports rather than the one requested, so the interface is laid
    // out for the real output.
    resized(backend_->width(), backend_->height());
    if (!options_.screenshotPath.empty()) screenshotIsFinal_ = true;
    logLine(LogLevel::Info, "player: " + backend_->name() + " " + std::to_string(backend_->width()) + "x" +
                                std::to_string(backend_->height()) + ", sound " + audio_->name());
    return true;
}

void Player::resized(int width, int height) {
    DeviceInfo& d = Device::info();
    d.screenWidth = width;
    d.screenHeight = height;
    d.orientation = Device::orientationOf(width, height);
    ui::UiSystem::of(engine_).setScreenSize(width, height);
}

void Player::handle(const WindowEvent& e) {
    using T = WindowEvent::Type;
    // Used to flip y: in a window 720 high, an event at y = 100 becomes 620.
    const float h = static_cast<float>(backend_->height());
    // Window pixels run downwards; the interface's screen points run upwards.
    ui::Vec2 p{static_cast<float>(e.x), h - static_cast<float>(e.y)};
    switch (e.type) {
        case T::Quit: noticeQuit(); break;
        case T::FocusGained: engine_.sendApplicationFocus(true); break;
        case T::FocusLost: engine_.sendApplicationFocus(false); break;
        case T::Minimized: engine_.sendApplicationPause(true); break;
        case T::Restored: engine_.sendApplicationPause(false); break;
        // For this event x and y carry the new width and height.
        case T::Resized: resized(e.x, e.y); break;
        case T::PointerDown:
            // Button 1 goes through the pointer calls; button 3 becomes mouse button 1 and any
            // other becomes 2.
            if (e.button == 1) ui::Input::pointerDown(p);
            else ui::Input::setMouseButton(e.button == 3 ? 1 : 2, true);
            break;
        case T::PointerUp:
            if (e.button == 1) ui::Input::pointerUp(p);
            else ui::Input::setMouseButton(e.button == 3 ? 1 : 2, false);
            break;
        case T::PointerMove: ui::Input::pointerMove(p); break;
        case T::Key:
            if (e.key == "F12") {
                fs::path dir = options_.screenshotFolder;
                requestScreenshot((dir / ("zanfora-" + std::to_string(++f12Count_) + ".png")).string());
            } else if (e.key == "Backspace" || e.key == "Return" || e.key == "Escape" || e.key == "Tab") {
                // The editing keys of the input fields, by their lowercase names.
                std::string k = e.key;
                // The cast to unsigned char is needed because tolower is undefined for negative
                // char values.
                for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                ui::Input::pressKey(k);
            }
            break;
        case T::Text: ui::Input::typeText(e.key); break;
        case T::Scroll: ui::Input::scroll({static_cast<float>(e.x), static_cast<float>(e.y)}); break;
    }
}

// There is a single slot: a second request before the next draw replaces the first.
void Player::requestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }

void Player::takeScreenshot() {
    std::string path = std::move(pendingScreenshot_);
    // A moved-from string has no guaranteed content, and frame() tests this one for emptiness.
    pendingScreenshot_.clear();
    std::error_code ec;
    fs::path p(path);
    // A failure here is not checked, as writing the PNG then fails and reports the reason.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::string why;
    if (!writePng(backend_->readPixels(), path, &why)) {
        logLine(LogLevel::Error, "screenshot: cannot write " + path + ": " + why);
        screenshotFailed_ = true;
        return;
    }
    fs::path shown = fs::absolute(p, ec);
    lastScreenshot_ = ec ? path : shown.lexically_normal().string();
    logLine(LogLevel::Info, "screenshot written to " + lastScreenshot_);
}

// May be reached repeatedly, but the engine is told of the quit only once.
void Player::noticeQuit() {
    ended_ = true;
    if (quitNoticed_) return;
    quitNoticed_ = true;
    engine_.sendApplicationQuit();
}

bool Player::frame(double dt) {
    if (!backend_) return false;
    WindowEvent e;
    while (!ended_ && backend_->pollEvent(e)) handle(e);
    // The game's own quit and a stop signal end the run as the window's close does.
    if (!ended_ && (engine_.quitRequested() || (options_.stopRequested && options_.stopRequested()))) noticeQuit();
    if (ended_) return false;
    engine_.step(dt);
    const double t = engine_.time().unscaledTime;
    // The 1e-9 absorbs rounding, as repeated steps of 1/60 can sum to just under the target. A
    // screenshot already pending goes first, and the final one waits for a later frame.
    if (screenshotIsFinal_ && pendingScreenshot_.empty() && t + 1e-9 >= options_.screenshotAfter) {
        pendingScreenshot_ = options_.screenshotPath;
        screenshotIsFinal_ = false;
        // Ends the run only after this frame, which is still drawn and written below.
        ended_ = true;
    }
    // Nobody sees an offscreen frame of paced play: it is drawn only for a
    // screenshot, which keeps idling offscreen cheap.
    const bool dessine = backend_->hasWindow() || options_.unpaced || !pendingScreenshot_.empty();
    if (dessine) renderer_->draw(ui::UiSystem::of(engine_));
    if (!pendingScreenshot_.empty()) takeScreenshot();
    if (dessine) {
        backend_->endFrame();
        ++framesDrawn_;
    }
    if (options_.runSeconds > 0 && t + 1e-9 >= options_.runSeconds) ended_ = true;
    return !ended_ && !engine_.quitRequested();
}

// The unpaced option counts only offscreen; a window is always paced.
bool Player::paced() const { return !options_.unpaced || (backend_ && backend_->hasWindow()); }

bool Player::pacedFrame(double dt, bool hold) {
    if (paced() || hold) pacer_.waitFor(dt);
    return frame(dt);
}

// Returns 1 if no output was opened, 2 if any screenshot failed, otherwise 0.
int Player::run() {
    if (!backend_) return 1;
    // The floor of 1 avoids dividing by zero: 60 gives steps of about 0.0167 s, 0 gives 1 s.
    const double fixedDt = 1.0 / std::max(1, options_.framesPerSecond);
    const bool tenu = paced();
    double dt = fixedDt;
    if (tenu) pacer_.restart();  // the first frame is due now, not when the player was made
    while (frame(dt)) dt = tenu ? pacer_.waitForNextFrame() : fixedDt;
    finishQuit();
    return screenshotFailed_ ? 2 : 0;
}

// Steps the engine directly because frame() returns at once when ended_ is set.
void Player::finishQuit() {
    if (!quitNoticed_ || !backend_ || !QuitHolds::of(engine_).busy()) return;
    FrameClock& horloge = pacer_.clock();
    const double fin = horloge.now() + options_.quitGraceSeconds;
    logLine(LogLevel::Info, "player: quitting once the work under way is done (" +
                                std::to_string(static_cast<int>(options_.quitGraceSeconds * 1000)) + " ms at most)");
    // Held to the real clock even when unpaced: the server answers in real time,
    // and the game's own time-outs must not run ahead of it.
    pacer_.restart();
    double dt = 1.0 / std::max(1, options_.framesPerSecond);
    // The deadline is checked between frames, so the last one may finish slightly past it.
    while (QuitHolds::of(engine_).busy() && horloge.now() < fin) {
        WindowEvent e;
        while (backend_->pollEvent(e)) {
        }  // nobody plays any more
        engine_.step(dt);
        if (backend_->hasWindow()) {
            renderer_->draw(ui::UiSystem::of(engine_));
            backend_->endFrame();
            ++framesDrawn_;
        }
        dt = pacer_.waitForNextFrame();
    }
    // Still busy here means the grace time ran out.
    if (QuitHolds::of(engine_).busy()) logLine(LogLevel::Warning, "player: quit with work still under way");
}

}  // namespace platform
