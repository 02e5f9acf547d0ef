/*
 * Opens the shell or a level screen on the offscreen player, photographs it and checks what a
 * player could read or tap. The constructor puts the static state and the clock at a known start;
 * openShell or one of the level openers then builds the screen, and the destructor undoes it all.
 * photo draws a frame, runs the text checks on it and writes the PNG. Those checks combine the
 * interface's draw list, which gives order and clipping, with the frame's pixels. Rects compared
 * with pixels are in window pixels with rows down, whereas world rects have y going up.
 */
#include "support/ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/GameController.h"
#include "app/ShellServices.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelItemM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/ShowGems.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "boot/AppBoot.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Texture.h"
#include "social/FacebookController.h"
#include "support/LevelScreenFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace testing_support {

namespace {

using platform::GameObject;
using platform::RectI;
using platform::ui::RichTextLabel;

// These controllers keep their state in statics, which outlive a fixture. The reset therefore runs
// both before a test and after it, so that neither neighbour sees the other's shell.
void resetShell() {
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SFXManager::ResetForTesting();
    BoutonColors::ResetForTesting();
    FacebookController::ResetForTesting();
}

// An object counts as being under itself, which onTop relies on when the hit is the button's own
// object.
bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The weights add up to 1000, so the result stays within 0 to 255: white gives 255 and pure red
// 76.
int luminance(platform::Rgba8 c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// The part two rects share. When they are apart the size is clamped to zero instead of going
// negative: {0,0,10,10} with {20,0,5,5} gives a width of 0, so pixel loops over the result do
// nothing.
RectI coupe(RectI a, RectI b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Gives a path such as /Root/Panel/Title "text". expectTextsReadable searches this exact shape for
// caption names, so the slash, the space and the quote must stay as they are.
std::string describe(RichTextLabel& l) {
    std::string path;
    for (const GameObject* o = &l.gameObject(); o; o = o->parent()) path = "/" + o->name() + path;
    return path + " \"" + l.text() + "\"";
}

}  // namespace

ScreenshotFixture::ScreenshotFixture() {
    resetShell();
    platform::setSavedPreferences(&prefs);
    // The clock stands at a fixed time, so whatever a screen derives from it is the same on each
    // run; the destructor gives the system clock back.
    platform::Clock::setSeconds(kNow);
    ModelPrincipal::_deltaTime = 0;
}

ScreenshotFixture::~ScreenshotFixture() {
    // Only tests that went through prepareLevel have level state to undo. It goes first, while the
    // engine and the shell's controllers are still there, and the shell's own clean-up follows for
    // every test.
    if (level_) {
        PopUpsManager::ResetForTesting();
        tearDownLevelScreen(engine());
        ShellServices::Reset();
        ModelViesM3::ResetToDefaults();
        ModelJoueur::NbGems = 0;
        ModelJoueur::Tirelire = 0;
        CaseMatch3::PiecesWannaChange.clear();
        ShowGems::Shown = false;
        platform::setAudio(nullptr);
    }
    PopUpsManager::CloseAllPopUp();
    LocaleParser::SetLocale({}, "");
    resetShell();
    // The preferences registered in the constructor belong to this fixture, so the pointer must be
    // withdrawn before they are destroyed.
    platform::setSavedPreferences(nullptr);
    platform::Clock::useSystem();
}

void ScreenshotFixture::openShell(const std::string& extraTexts, bool hideLoader, const char* langue) {
    AppBoot::RegisterScenes(engine());
    ShellTemplates::BuildLoadingScene(engine());
    // The extra texts are appended to the offline file and parsed with it as one source. The
    // locale is set before the engine's first frames, so the loading scene already runs with its
    // texts.
    LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier(langue)) + extraTexts), "");
    GameController::_txtLoaded = true;
    engine().runFor(1, 1.0 / 60);
    if (hideLoader) ScreenLoader::HideLoader(false);
    engine().runFor(hideLoader ? 0.5 : 1.0, 1.0 / 60);
    GameController::InitCanceled = false;
}

// Each word is one cell's code, seven per row over seven rows, so 49 cells. The size set below
// must match that count, because the plan itself is flat and carries no width.
void ScreenshotFixture::setTestBoard() {
    std::vector<ItemRef> plan;
    for (const char* row : {"221 231 241 251 261 211 221", "212 213 222 223 232 233 242", "253 262 263 111 112 113 114",
                            "521 531 241 251 121 131 541", "321 331 341 421 431 441 351", "241 251 261 221 231 241 251",
                            "121 131 141 221 151 161 121"}) {
        std::istringstream in(row);
        std::string code;
        while (in >> code) plan.push_back(ModelItemM3::MakeFromCode(code));
    }
    ModelPartieMatch3::lignes = ModelPartieMatch3::colonnes = 7;
    ModelPartieMatch3::plan = plan;
}

void ScreenshotFixture::prepareLevel(const std::function<void()>& modele) {
    // Set before anything else, so the destructor undoes the level even when a later step of the
    // opening throws.
    level_ = true;
    platform::setAudio(&audio);
    ShellServices::Reset();
    ModelPartieMatch3::ResetToDefaults();
    CaseMatch3::PiecesWannaChange.clear();
    player->backend().resize(576, 1024);
    openShell();
    // The test's own changes come last, otherwise the resets above would wipe them.
    if (modele) modele();
}

// Opens the level by the game's own route, through AfficherVue, unlike openLevelScreen, which
// builds the scene directly. The board is set after the test's callback, so a plan set there is
// replaced by the test board.
void ScreenshotFixture::openLevelScreenThroughTheLoader(const std::function<void()>& modele) {
    prepareLevel([&] {
        if (modele) modele();
        setTestBoard();
    });
    // The screen takes the window's size as it loads.
    player->backend().resize(768, 1024);
    GameController::AfficherVue(Scenes::Match3);
    // Steps at most ten simulated seconds and stops as soon as the level controller reports itself
    // active.
    engine().runUntil([] { return ControllerM3::_isActive; }, 10, 1.0 / 60);
}

void ScreenshotFixture::openLevelScreen(const std::function<void()>& modele) {
    prepareLevel(modele);
    Match3Scene::Build(engine());
    run(30);
    // The board is put in place after the scene's first 30 frames and just before InitializeM3, so
    // that call finds this plan whatever those frames did to the model.
    setTestBoard();
    EXPECT_TRUE(CreationTableau::Instance()->InitializeM3());
    // These flags are set after the initialisation and before the last two simulated seconds, so
    // all of those frames run with them.
    BoardState::CanUpdate = false;
    ControllerM3::AnimLancementEnCours = false;
    UITexts::HaveToUpdate = true;
    engine().runFor(2, 1.0 / 60);
}

// Finds a label's pixels by hiding it, drawing again and comparing with px. The screen must not
// have changed since px was drawn: any other movement would count as this label's ink.
void ScreenshotFixture::expectLabelsDrawnInTheirBoxes(const platform::PixelImage& px, GameObject& root,
                                                      const std::string& nom, bool buttonLabels) {
    for (auto* l : root.getComponentsInChildren<RichTextLabel>(false)) {
        if (l->text().empty() || !l->gameObject().activeInHierarchy()) continue;
        // Only a label directly under a button is left out; one nested deeper is still checked.
        if (!buttonLabels && l->gameObject().parent() && l->gameObject().parent()->getComponent<BoutonBase>()) continue;
        const RectI boite = windowRect(l->gameObject());
        l->gameObject().SetActive(false);
        platform::PixelImage sans = drawFrame();
        l->gameObject().SetActive(true);
        const RectI ecran{0, 0, px.width(), px.height()};
        EXPECT_GT(differing(px, sans, boite), 10) << nom << ": nothing drawn for " << l->text();
        // Equal counts over the whole frame and over the box mean that no pixel changed outside
        // the box.
        EXPECT_EQ(differing(px, sans, ecran), differing(px, sans, boite))
            << nom << ": " << l->text() << " drawn out of its box";
    }
}

void ScreenshotFixture::resize(int w, int h) {
    player->backend().resize(w, h);
    platform::ui::Screen::setSize(w, h);
    run(2);  // the player hands the new size to the interface
}

platform::PixelImage ScreenshotFixture::photo(const std::string& folder, const std::string& name,
                                              const GameObject* vue) {
    platform::PixelImage px = drawFrame();
    {
        // The text checks use expectations that do not stop the test, so the picture is still
        // written when one of them fails, and the trace names it in the report.
        SCOPED_TRACE(name);
        expectTextsReadable(px, vue);
    }
    write(px, folder, name);
    return px;
}

void ScreenshotFixture::write(const platform::PixelImage& px, const std::string& folder, const std::string& name) {
    // The folder is relative to the working directory of the test process.
    const auto dossier = std::filesystem::absolute("screenshots") / folder;
    std::filesystem::create_directories(dossier);
    std::string erreur;
    EXPECT_TRUE(platform::writePng(px, (dossier / (name + ".png")).string(), &erreur)) << erreur;
}

std::shared_ptr<platform::ui::Texture> ScreenshotFixture::avatar(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    constexpr int n = 64;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Two light discs make a head and shoulders. The head spans rows 12 to 36; the
            // shoulders are centred on row 70, below the image, so only their top shows, from row
            // 43 down.
            const bool clair = std::hypot(x - 32.0f, y - 24.0f) < 13 || std::hypot(x - 32.0f, y - 70.0f) < 28;
            auto* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = clair ? 250 : r;
            p[1] = clair ? 235 : g;
            p[2] = clair ? 215 : b;
            p[3] = 255;
        }
    return platform::ui::Texture::fromPixels(n, n, px, "avatar");
}

// Keeps the draw list's order, back to front, and drops labels that leave no ink: empty,
// practically transparent or without laid-out characters. A null root means the whole interface.
std::vector<RichTextLabel*> ScreenshotFixture::drawnLabels(const GameObject* root) {
    std::vector<RichTextLabel*> out;
    for (const auto& item : platform::ui::UiSystem::of(engine()).drawList()) {
        auto* l = dynamic_cast<RichTextLabel*>(item.graphic);
        if (!l || l->text().empty() || item.groupAlpha <= 0.01f || l->drawColor().a <= 0.01f) continue;
        if (root && !under(&l->gameObject(), root)) continue;
        if (l->layout().items.empty()) continue;
        out.push_back(l);
    }
    return out;
}

// The window rect of the characters themselves, often smaller than the label's rect. It is empty
// when the shown page holds no item.
RectI ScreenshotFixture::inkRect(RichTextLabel& l) {
    const auto& lay = l.layout();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& it : lay.items) {
        if (!lay.onShownPage(it)) continue;
        x0 = std::min(x0, it.x);
        x1 = std::max(x1, it.x + it.width);
        y0 = std::min(y0, it.y);
        y1 = std::max(y1, it.y + it.height);
    }
    if (x0 > x1) return {};
    auto& rt = platform::ui::RectTransform::of(l.gameObject());
    const platform::ui::Rect local = rt.rect(), world = rt.worldRect();
    // Layout pixels from the rect's top-left corner, to window pixels.
    const float sx = local.width > 0 ? world.width / local.width : 1, sy = local.height > 0 ? world.height / local.height : 1;
    const float pw = l.preferredWidth();
    // Items are measured at the rendered size, so dividing by s brings them back to the label's
    // own units before the world scale applies. With s at 0.5 and sx at 2, an item at x 10 lands
    // 40 pixels right of the rect's edge.
    const float s = lay.renderedWidth > 0 && pw > 0 ? lay.renderedWidth / pw : 1;
    const int h = player->backend().height();
    const float left = world.x + x0 / s * sx, right = world.x + x1 / s * sx;
    const float top = world.yMax() - y0 / s * sy, bottom = world.yMax() - y1 / s * sy;
    // The y axis turns over here: in a window 1024 high, a top at world y 890 becomes row 134.
    // Position rounds down and size rounds up, which is one reason the checks allow a few pixels
    // of slack.
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(h - top)),
            static_cast<int>(std::ceil(right - left)), static_cast<int>(std::ceil(top - bottom))};
}

// Judges each drawn label in turn: was it cut, is it hidden by a later picture, does it stay in
// its rect and box, does it contrast with its background. The frame must show the interface as it
// is now, since positions come from the live draw list and colours from the frame.
void ScreenshotFixture::expectTextsReadable(const platform::PixelImage& frame, const GameObject* root) {
    int vus = 0;
    const auto liste = platform::ui::UiSystem::of(engine()).drawList();
    // Whether a picture drawn after item i covers the window rect r.
    const auto cache = [&](std::size_t i, RectI r) {
        // Later entries are drawn over earlier ones, so only those after i can hide it. A single
        // picture has to cover the whole rect; two that each cover half do not count.
        for (std::size_t j = i + 1; j < liste.size(); ++j) {
            auto* im = dynamic_cast<platform::ui::Image*>(liste[j].graphic);
            // A pop-up's veil dims what is behind it: not read either.
            if (!im || im->drawColor().a * liste[j].groupAlpha < 0.5f) continue;
            const RectI d = windowRect(im->gameObject());
            if (d.x <= r.x && d.y <= r.y && d.x + d.w >= r.x + r.w && d.y + d.h >= r.y + r.h) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const auto& item = liste[i];
        auto* l = dynamic_cast<RichTextLabel*>(item.graphic);
        if (!l || l->text().empty() || item.groupAlpha <= 0.01f || l->drawColor().a <= 0.01f) continue;
        if (root && !under(&l->gameObject(), root)) continue;
        if (l->layout().items.empty()) continue;
        // Arrows and other signs drawn as text are pictures, placed and dimmed as such.
        if (std::none_of(l->text().begin(), l->text().end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80); }))
            continue;
        const RectI ink = inkRect(*l);
        RectI ecran{0, 0, frame.width(), frame.height()};
        // A list shows what its view lets through: a row scrolled partly out is not misplaced.
        if (item.clipped)
            ecran = coupe(ecran, {static_cast<int>(std::floor(item.clipRect.x)),
                                  static_cast<int>(std::floor(frame.height() - item.clipRect.yMax())),
                                  static_cast<int>(std::ceil(item.clipRect.width)),
                                  static_cast<int>(std::ceil(item.clipRect.height))});
        const RectI vu = coupe(ink, ecran);
        // Its box: the nearest object above it that draws an image.
        const std::string chemin = describe(*l);
        // A caption is matched by the label's own object name, since the name must come right
        // before the quoted text. It gets no box, so only its own rect and its contrast are
        // checked.
        const bool legende = std::any_of(captions.begin(), captions.end(), [&](const std::string& c) {
            return chemin.find("/" + c + " \"") != std::string::npos;
        });
        const GameObject* boiteObj = nullptr;
        for (GameObject* o = legende ? nullptr : l->gameObject().parent(); o && !boiteObj; o = o->parent()) {
            auto* img = o->getComponent<platform::ui::Image>();
            if (img && img->enabled() && img->drawColor().a > 0.01f) boiteObj = o;
        }
        // Clipping that took anything away shows as a smaller size. Such a label gets only this
        // check and is not counted as seen, so a screen whose texts are all cut fails the final
        // count.
        if (vu.w != ink.w || vu.h != ink.h) {
            // Cut by the screen or its list's view: a row scrolled partly out is
            // not read, but a text cut while its row shows whole is misplaced.
            const RectI boite = boiteObj ? windowRect(*boiteObj) : RectI{};
            const RectI boiteVue = coupe(boite, ecran);
            // A box that carries the mask is the list's view itself, not a row in it, and cutting
            // text at its edge is normal scrolling.
            const bool rangee = boiteObj && !boiteObj->getComponent<platform::ui::RectMask2D>();
            EXPECT_FALSE(rangee && item.clipped && boiteVue.w == boite.w && boiteVue.h == boite.h)
                << chemin << " is cut by its list while its box " << boiteObj->name() << " shows whole";
            continue;
        }
        if (cache(i, ink)) continue;  // under a pop-up or a panel: not seen
        ++vus;
        SCOPED_TRACE(chemin);
        // Inside its own rect across (a word cut or running into a neighbour).
        const RectI propre = windowRect(l->gameObject());
        // Only the horizontal extent is held to the label's own rect; the vertical one is checked
        // against the box alone.
        EXPECT_LE(ink.x + ink.w, propre.x + propre.w + 3) << "the text runs out of its rect";
        EXPECT_GE(ink.x, propre.x - 3) << "the text runs out of its rect";
        // Inside its box.
        if (boiteObj) {
            const RectI boite = windowRect(*boiteObj);
            EXPECT_TRUE(ink.x >= boite.x - 3 && ink.y >= boite.y - 3 && ink.x + ink.w <= boite.x + boite.w + 3 &&
                        ink.y + ink.h <= boite.y + boite.h + 3)
                << "ink " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h << " outside its box "
                << boiteObj->name() << " " << boite.x << "," << boite.y << " " << boite.w << "x" << boite.h;
        }
        // Readable: part of its ink stands well apart from the rest.
        std::vector<int> lum;
        for (int y = vu.y; y < vu.y + vu.h; ++y)
            for (int x = vu.x; x < vu.x + vu.w; ++x) lum.push_back(luminance(frame.at(x, y)));
        if (lum.empty()) continue;
        std::vector<int> tri = lum;
        std::nth_element(tri.begin(), tri.begin() + static_cast<long>(tri.size() / 2), tri.end());
        // Ink usually fills less than half of its rect, so the median stands for the background.
        // With a median of 200, a pixel at 140 counts as apart and one at 141 does not.
        const int mediane = tri[tri.size() / 2];
        const auto apart = std::count_if(lum.begin(), lum.end(), [&](int v) { return std::abs(v - mediane) >= 60; });
        // At least one pixel in 40 must stand apart: an ink rect of 1000 pixels needs 25.
        EXPECT_GE(apart * 40, static_cast<long>(lum.size()))
            << "the text hardly stands out from what is behind it (ink " << ink.x << "," << ink.y << " " << ink.w << "x"
            << ink.h << ", median " << mediane << ", min " << *std::min_element(lum.begin(), lum.end()) << ", max "
            << *std::max_element(lum.begin(), lum.end()) << ")";
    }
    EXPECT_GT(vus, 0) << "no text is drawn";
}

GameObject* ScreenshotFixture::hitAt(platform::ui::Vec2 screen) {
    auto hits = platform::ui::UiSystem::of(engine()).raycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// Tests the centre point only: a button covered at its edges still passes. A hit on a child, such
// as its label, counts as the button.
bool ScreenshotFixture::onTop(const GameObject& o) {
    const platform::ui::Rect r = platform::ui::RectTransform::of(const_cast<GameObject&>(o)).worldRect();
    return under(hitAt(r.center()), &o);
}

void ScreenshotFixture::expectButtonsOnTop(const GameObject& root) {
    int n = 0;
    for (BoutonBase* b : root.getComponentsInChildren<BoutonBase>()) {
        ++n;
        EXPECT_TRUE(onTop(b->gameObject())) << b->gameObject().name() << " is covered";
    }
    // Without this, a root that holds no button would pass with nothing checked.
    EXPECT_GT(n, 0) << "no button shows";
}

// Compares world rects with one unit of slack on each side, so rounding at a shared edge does not
// fail the test.
bool ScreenshotFixture::inside(const GameObject& o, const GameObject& box) {
    const platform::ui::Rect a = platform::ui::RectTransform::of(const_cast<GameObject&>(o)).worldRect();
    const platform::ui::Rect b = platform::ui::RectTransform::of(const_cast<GameObject&>(box)).worldRect();
    return a.x >= b.x - 1 && a.y >= b.y - 1 && a.xMax() <= b.xMax() + 1 && a.yMax() <= b.yMax() + 1;
}

platform::Rgba8 ScreenshotFixture::meanColour(const platform::PixelImage& frame, RectI r) {
    // Clipping first keeps the reads within the frame; a rect wholly outside leaves no pixel and
    // returns a default colour instead of dividing by zero.
    r = coupe(r, {0, 0, frame.width(), frame.height()});
    long n = 0, sr = 0, sg = 0, sb = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const auto c = frame.at(x, y);
            sr += c.r;
            sg += c.g;
            sb += c.b;
            ++n;
        }
    if (n == 0) return {};
    return {static_cast<std::uint8_t>(sr / n), static_cast<std::uint8_t>(sg / n), static_cast<std::uint8_t>(sb / n), 255};
}

}  // namespace testing_support
