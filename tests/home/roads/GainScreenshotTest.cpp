// The home screen's news carousel and the gain animation drawn offscreen, at
// the moments a player sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "boot/AppBoot.h"
#include "home/CarouselNotifs.h"
#include "home/HomeView.h"
#include "home/ModelNotif.h"
#include "home/ModelNotifs.h"
#include "home/Notification.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Transform.h"
#include "support/ScreenshotFixture.h"

namespace {

// The cards' dates are counted from this second, which the fixture also sets on the clock, so the
// time left on a card is known.
constexpr std::int32_t T0 = 1'800'000'000;

// A picture of the card: a diagonal gradient.
std::shared_ptr<platform::ui::Texture> image(int teinte) {
    // The tint shifts the red start: 80 for tint 1, which wraps to 0 at x = 176, and 160 for tint
    // 2, which wraps at x = 96. Green ends at 249 and blue at 136, so neither overflows a byte.
    constexpr int W = 240, H = 160;
    std::vector<std::uint8_t> px(W * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t* p = &px[(y * W + x) * 4];
            p[0] = static_cast<std::uint8_t>((teinte * 80 + x) % 256);
            p[1] = static_cast<std::uint8_t>(90 + y);
            p[2] = static_cast<std::uint8_t>(255 - x / 2);
            p[3] = 255;
        }
    return platform::ui::Texture::fromPixels(W, H, px);
}

// Builds a card already in its display period, begun a minute ago, with its picture in place and
// marked as loaded. A promotion differs by its link and its flag.
std::shared_ptr<ModelNotif> carte(int titre, int texte, int teinte, bool promo) {
    auto n = std::make_shared<ModelNotif>();
    n->titre = titre;
    n->texte = texte;
    n->urlLink = promo ? "flash::buy" : "https://127.0.0.1/news";
    n->promo = promo;
    n->from = T0 - 60;
    // 3 * 3600 + 25 * 60 is 12300 s, which the promotion's text must show as "3h 25min".
    n->to = T0 + 3 * 3600 + 25 * 60;
    n->texture = image(teinte);
    n->imageLoaded = true;
    return n;
}

// Boots just enough of the shell to draw the home screen: scenes, loading scene, English texts and
// the object that serves the time units.
class GainScreenshot : public testing_support::ScreenshotFixture {
protected:
    GainScreenshot() {
        AnimeGainBonus::ResetForTesting();
        platform::Clock::setSeconds(T0);
        // Without a started player there is no engine to build on; the tests then stop at their
        // own ASSERT_TRUE(started).
        if (!started) return;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        // The time units come from the text table, as on the boot objects.
        platform::GameObject::Create("Textes")->addComponent<LocaleParser>();
        GameController::_txtLoaded = true;
        engine().runFor(2, 1.0 / 60);
        GameController::InitCanceled = false;
    }
    ~GainScreenshot() override {
        AnimeGainBonus::ResetForTesting();
        // The cards are static like the visit days and the bonus, and would show up in a later
        // test's carousel.
        ModelNotifs::Reset();
        ModelJoueur::JoursVisite = 0;
        ModelPrincipal::bonus_du_jour.reset();
    }
    // Waits until the view change is over, then two seconds more for the entry. No bonus is
    // pending in these tests, so Play comes without its extra delay.
    void accueil() {
        GameController::AfficherVue(Scenes::Home);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
    }
    platform::PixelImage photo(const std::string& nom) {
        // The qualified name is needed, because this one-argument photo hides the fixture's own.
        platform::PixelImage px = ScreenshotFixture::photo("home", nom);
        return px;
    }
    static CarouselNotifs& carrousel() {
        return *HomeView::Instance->ui_paysage->findChild("carousel_notifs")->getComponent<CarouselNotifs>();
    }
};

}  // namespace

TEST_F(GainScreenshot, TheCarouselShowsAPromotionThenSlidesToTheNextCard) {
    ASSERT_TRUE(started);
    ModelJoueur::JoursVisite = 2;
    // The cards are in place before the screen opens, so the carousel starts with both, the
    // promotion first.
    ModelNotifs::notifications = std::vector<std::shared_ptr<ModelNotif>>{
        carte(ModelTexte::NEWS_TITRE_PROMO, ModelTexte::NEWS_TEXTE_PROMO, 1, true),
        carte(ModelTexte::NEWS_TITRE_NIVEAUX, ModelTexte::NEWS_TEXTE_NIVEAUX, 2, false)};
    accueil();
    CarouselNotifs& c = carrousel();
    // Two groups take turns at holding the shown card, so the test looks for the active one and
    // doesn't assume which it is.
    const platform::GameObject* montree = c.groupe2->activeSelf() ? c.groupe2.get() : c.groupe1.get();
    const std::string texte = montree->getComponent<Notification>()->texte->text();
    EXPECT_NE(texte.find("for 3h 25min more."), std::string::npos) << "[" << texte << "]";
    photo("7-carrousel-promo");

    // The turn 15 s after the first card came, and half a second of its slide.
    ASSERT_TRUE(engine().runUntil([&] { return c.groupe1->activeSelf() && c.groupe2->activeSelf(); }, 16, 1.0 / 60));
    engine().runFor(0.5, 1.0 / 60);
    photo("7-carrousel-glissement");
    // 1.1 s after the slide began, the next card stands alone.
    engine().runFor(0.6, 1.0 / 60);
    photo("7-carrousel-suivante");
}

TEST_F(GainScreenshot, TheGainAtItsStepsForEachKind) {
    ASSERT_TRUE(started);
    ModelJoueur::JoursVisite = 2;
    accueil();
    const struct {
        const char* nom;
        const char* texte;
        AnimeGainBonus::TypeGain icone;
    } gains[] = {
        {"gemmes", "+ 5", AnimeGainBonus::TypeGain::GEM},
        {"tirelire", "+ $5", AnimeGainBonus::TypeGain::TIRELIRE},
        {"jetons", "+ 3", AnimeGainBonus::TypeGain::JETON},
    };
    platform::GameObject* coffre = HomeView::Instance->ui_paysage->findChild("Groupe/daily_bonus");
    // The gain is started directly, with no bonus pending, so no claim is involved and each kind
    // gets the same three pictures.
    for (const auto& g : gains) {
        SCOPED_TRACE(g.nom);
        // The callback holds a reference to this counter, so the gain has to end within the round:
        // 2 s of pictures and 1.2 s more.
        int fins = 0;
        AnimeGainBonus::StartAnimeGain(coffre, g.texte, g.icone, platform::Callback::lambda([&fins] { ++fins; }),
                                       AnimeGainBonus::SonsSFX::Complimente);
        double t = 0;
        for (double instant : {0.25, 1.0, 2.0}) {
            // The instants count from the gain's start, so only the difference is run: 0.25, then
            // 0.75, then 1 s.
            engine().runFor(instant - t, 1.0 / 60);
            t = instant;
            char nom[64];
            std::snprintf(nom, sizeof nom, "8-gain-%s-%.2fs", g.nom, instant);
            // At a quarter second the gain is still coming in over its veil.
            if (instant < 0.5)
                photoInPassing("home", nom);
            else
                photo(nom);
        }
        engine().runFor(1.2, 1.0 / 60);
        // The end callback must have come exactly once for this gain.
        EXPECT_EQ(fins, 1);
    }
}
