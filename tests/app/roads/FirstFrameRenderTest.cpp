// What a player sees first: the loading screen at launch and the home screen,
// drawn offscreen. Their texts stand out from what is behind them; the
// pictures are left in screenshots/shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "boot/Vues.h"
#include "platform/ImageCodec.h"
#include "platform/ui/RichTextLabel.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonColors.h"

namespace {

using platform::GameObject;
using platform::PixelImage;
using platform::Rgba8;
using platform::ui::RichTextLabel;

double luminance(Rgba8 c) {
    auto lin = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contraste(Rgba8 a, Rgba8 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void labels(GameObject& o, std::vector<RichTextLabel*>& out) {
    if (!o.activeSelf()) return;
    if (auto* l = o.getComponent<RichTextLabel>(); l && l->enabled() && !l->text().empty()) out.push_back(l);
    for (std::size_t i = 0; i < o.childCount(); ++i) labels(*o.child(i), out);
}

class FirstFrameRender : public testing_support::OffscreenPlayerFixture {
protected:
    FirstFrameRender() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellTemplates::placeholderExit = 0;
        if (!started) return;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
        GameController::_txtLoaded = true;
        run(2);
    }
    ~FirstFrameRender() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        LocaleParser::SetLocale({}, "");
    }
    void avancer(double secondes) { engine().runFor(secondes, 1.0 / 60); }

    // Every shown label stands out from what it covers: a quarter of the pixels
    // it draws at a contrast ratio of 4.5 or more (an outline counts: it is there for that).
    // Only the labels under root when one is given (what covers the rest).
    void verifierContraste(const std::string& quoi, GameObject* root = nullptr) {
        std::vector<RichTextLabel*> shown;
        if (root)
            labels(*root, shown);
        else
            for (std::size_t i = 0; i < engine().rootCount(); ++i) labels(*engine().root(i), shown);
        ASSERT_FALSE(shown.empty()) << quoi;
        PixelImage avec = drawFrame();
        std::string erreur;
        const auto dossier = std::filesystem::absolute("screenshots/shell");
        std::filesystem::create_directories(dossier);
        EXPECT_TRUE(platform::writePng(avec, (dossier / (quoi + ".png")).string(), &erreur)) << erreur;
        for (RichTextLabel* l : shown) {
            l->setEnabled(false);
            PixelImage sans = drawFrame();
            l->setEnabled(true);
            std::vector<double> ratios;
            for (int y = 0; y < avec.height(); ++y)
                for (int x = 0; x < avec.width(); ++x)
                    if (!(avec.at(x, y) == sans.at(x, y))) ratios.push_back(contraste(avec.at(x, y), sans.at(x, y)));
            ASSERT_GT(ratios.size(), 30u) << quoi << ": \"" << l->text() << "\" draws nothing";
            // Glyph edges blend into what they cover; the strokes' core is what reads.
            std::sort(ratios.begin(), ratios.end());
            const double coeur = ratios[ratios.size() * 3 / 4];
            EXPECT_GE(coeur, 4.5) << quoi << ": \"" << l->text() << "\" hardly stands out";
        }
    }
};

}  // namespace

TEST_F(FirstFrameRender, LoadingScreenAtLaunchAndHomeScreenRead) {
    ASSERT_TRUE(started);
    ScreenLoader::ShowLoader(Scenes::Loading, true);
    avancer(1);
    verifierContraste("loading");
    GameController::InitCanceled = false;
    GameController::AfficherVue(Scenes::Home);
    engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60);
    avancer(2);  // the home screen's entry is over
    ASSERT_NE(HomeView::Instance, nullptr);
    verifierContraste("home");
    // The loading screen between two screens hides the one behind it.
    ScreenLoader::NbLoading = 2;
    ScreenLoader::ShowLoader(Scenes::Home, false);
    avancer(1);
    verifierContraste("loading-between-screens", &ScreenLoader::Instance->gameObject());
    PixelImage avec = drawFrame();
    HomeView::Instance->gameObject().SetActive(false);
    PixelImage sans = drawFrame();
    HomeView::Instance->gameObject().SetActive(true);
    EXPECT_EQ(differing(avec, sans, {0, 0, avec.width(), avec.height()}), 0) << "the screen shows through";
}
