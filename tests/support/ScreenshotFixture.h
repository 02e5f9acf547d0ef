#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/PixelImage.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Vector.h"
#include "support/OffscreenPlayerFixture.h"

namespace platform::ui {
class RichTextLabel;
class Texture;
}  // namespace platform::ui

namespace testing_support {

// A screen drawn offscreen as a player sees it, over the shell's loading
// screen, with the checks a player makes of a picture: every text inside its
// box and readable on what is behind it, the key widgets on top where the
// layout puts them. The clock stands at kNow; the shell's services, the
// pop-ups and the saved preferences are the test's own and reset after.
class ScreenshotFixture : public OffscreenPlayerFixture {
public:
    static constexpr std::int64_t kNow = 1'800'000'000;
    // A frame caught in the middle of an effect (a flash, a flight), written
    // without the reading: what it shows lasts a moment.
    platform::PixelImage photoInPassing(const std::string& folder, const std::string& name) {
        platform::PixelImage px = drawFrame();
        write(px, folder, name);
        return px;
    }
    // A frame written to screenshots/<folder>/<name>.png.
    static void write(const platform::PixelImage& frame, const std::string& folder, const std::string& name);
    // A round face on a coloured ground, as an avatar stands in.
    static std::shared_ptr<platform::ui::Texture> avatar(std::uint8_t r, std::uint8_t g, std::uint8_t b);

protected:
    ScreenshotFixture();
    ~ScreenshotFixture() override;

    // The shell's templates and loading screen, the English texts (with the
    // server's extra texts appended) and, when asked, the loader lifted.
    void openShell(const std::string& extraTexts = {}, bool hideLoader = true, const char* langue = "en");
    // The level screen at 576 x 1024 over the shell, a 7 x 7 board in play;
    // modele sets the level's numbers before the screen is built. Its objects
    // and the level's state go at the end of the test.
    void openLevelScreen(const std::function<void()>& modele);
    // The level screen opened as the game opens it: loaded, prepared, then started.
    void openLevelScreenThroughTheLoader(const std::function<void()>& modele);
    // The 7x7 board every level picture is drawn on, as the level reply gives it.
    static void setTestBoard();
    // Each shown label under root draws something, and only inside its own
    // rect (a frame drawn without it differs nowhere else); button labels,
    // which their button places beside its icon, only when asked.
    void expectLabelsDrawnInTheirBoxes(const platform::PixelImage& frame, platform::GameObject& root,
                                       const std::string& nom, bool buttonLabels = true);
    // The window at another size, handed to the interface.
    void resize(int w, int h);
    // The frame drawn now, written to screenshots/<folder>/<name>.png, and
    // its texts read as a player reads them (those under vue, else all).
    platform::PixelImage photo(const std::string& folder, const std::string& name,
                               const platform::GameObject* vue = nullptr);

    // What a player reads: every drawn label with a text under root (all of
    // them when null) fits its own rect, lies inside the nearest object above
    // it that draws an image (its box), and stands out from what is behind
    // it in the frame. The failures name the label and its text.
    void expectTextsReadable(const platform::PixelImage& frame, const platform::GameObject* root = nullptr);
    // The drawn labels under root, in draw order (for tests that look at one).
    std::vector<platform::ui::RichTextLabel*> drawnLabels(const platform::GameObject* root = nullptr);
    // The label's ink (the laid-out glyphs), in window pixels, rows down.
    platform::RectI inkRect(platform::ui::RichTextLabel& label);
    // The object the pointer would hit at a screen point (origin lower-left),
    // or null.
    platform::GameObject* hitAt(platform::ui::Vec2 screen);
    // Whether a tap at the middle of o reaches o (or one of its children):
    // nothing covers it.
    bool onTop(const platform::GameObject& o);
    // Every button shown under root takes a tap at its middle.
    void expectButtonsOnTop(const platform::GameObject& root);
    // Whether o's rect lies inside box's (a pixel of slack).
    static bool inside(const platform::GameObject& o, const platform::GameObject& box);
    // The mean colour of a window rect (rows down) of a frame.
    static platform::Rgba8 meanColour(const platform::PixelImage& frame, platform::RectI r);

    // Labels (by the end of their path) that the layout puts beside their
    // picture on purpose, a caption under a flag: read, but not held to the box.
    std::vector<std::string> captions;
    platform::MemoryPreferences prefs;
    platform::NullAudioBackend audio;

private:
    bool level_ = false;
    void prepareLevel(const std::function<void()>& modele);
};

}  // namespace testing_support
