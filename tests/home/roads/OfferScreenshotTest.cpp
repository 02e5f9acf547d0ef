// The offer pop-ups drawn offscreen over the home screen: the promotion with a
// minute and more left and under a minute, the welcome pack with its struck
// price, the video offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "app/DataPopUp_Video.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "foundation/Texte.h"
#include "home/ModelPopups.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/RichTextLabel.h"
#include "shop/DataPopUp_WelcomeAndFreeOffer.h"
#include "shop/ModelPaiements.h"
#include "shop/PopUp_PromoOffer.h"
#include "shop/PopUp_WelcomeAndFreeOffer.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonColors.h"

namespace {

constexpr std::int64_t kMaintenant = testing_support::ScreenshotFixture::kNow;

// The countdown's unit words, from the text table as the running game reads them.
std::string unite(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

// The server's texts of the welcome pack, as its text file gives them.
const char* kTextesServeur =
    "\n<|>texte\n1593=Welcome pack\n<|>texte\n1595={nb} gems\n<|>texte\n1596={nb} bonus gems\n"
    "<|>texte\n2207=Buy\n<|>texte\n1984=Only {nb} packs left!\n<|>texte\n1985=Only {nb} pack left!\n";

class OfferScreenshot : public testing_support::ScreenshotFixture {
protected:
    OfferScreenshot() {
        ShellServices::Reset();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        ModelJoueur::Langue = "en";
        if (!started) return;
        openShell(kTextesServeur, false);
        Texte::SetTextLookup(&unite);
        engine().runFor(1, 1.0 / 60);
        GameController::AfficherVue(Scenes::Home);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
    }
    ~OfferScreenshot() override {
        PopUpsManager::CloseAllPopUp();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        ShellServices::Reset();
        Texte::SetTextLookup(nullptr);
    }
    // The offer on top of the home screen, read as a player reads it: its
    // texts and its buttons.
    platform::PixelImage photo(const std::string& nom) {
        engine().runFor(1.0, 1.0 / 60);
        auto* pop = PopUpsManager::ActifPopUpPortrait.get();
        EXPECT_NE(pop, nullptr);
        if (!pop) return drawFrame();
        platform::PixelImage px = ScreenshotFixture::photo("offers", nom, &pop->gameObject());
        expectButtonsOnTop(pop->gameObject());
        return px;
    }
    // The colour of the brightest part of a label's ink (its glyphs, not
    // their outline or what is behind).
    platform::Rgba8 couleurDuTexte(const platform::PixelImage& px, platform::ui::RichTextLabel& l) {
        const platform::RectI r = inkRect(l);
        int meilleure = -1;
        platform::Rgba8 c;
        for (int y = std::max(0, r.y); y < std::min(px.height(), r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(px.width(), r.x + r.w); ++x) {
                const auto v = px.at(x, y);
                if (v.r + v.g > meilleure) meilleure = v.r + v.g, c = v;
            }
        return c;
    }
    // A picture of the offer: a gradient the player can tell from a blank.
    static TexturePtr affiche() {
        constexpr int w = 200, h = 160;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = static_cast<std::uint8_t>(120 + x / 2);
                p[1] = static_cast<std::uint8_t>(30 + y / 2);
                p[2] = static_cast<std::uint8_t>(200 - y / 2);
                p[3] = 255;
            }
        return platform::ui::Texture::fromPixels(w, h, px, "affiche");
    }
    void promotion(std::int64_t secondes) {
        ModelPopupCommercial p;
        p.type = "promo_offer";
        p.from = static_cast<std::int32_t>(kMaintenant - 100);
        p.to = static_cast<std::int32_t>(kMaintenant + secondes);
        p.url = "http://127.0.0.1:1/promo";
        ModelPopups::PopupCommercial = p;
        ViewManager::AffichePopupPromotion({}, false);
        engine().runFor(0.2, 1.0 / 60);
        auto* pop = dynamic_cast<PopUp_PromoOffer*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_TRUE(pop);
        pop->ImageLoadComplete(affiche());
    }
};

TEST_F(OfferScreenshot, ThePromotionWithMoreThanAMinuteLeftThenUnderAMinute) {
    ASSERT_TRUE(started);
    // The time left is white while a minute and more is left, yellow under it.
    for (const auto& [secondes, nom, blanc] : {std::tuple{61, "1-promotion-61s", true}, {59, "2-promotion-59s", false}}) {
        SCOPED_TRACE(nom);
        promotion(secondes);
        const platform::PixelImage px = photo(nom);
        auto* pop = dynamic_cast<PopUp_PromoOffer*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_TRUE(pop && pop->PopupReady());
        const platform::Rgba8 c = couleurDuTexte(px, *pop->txt_reste);
        EXPECT_GT(c.r, 200);
        EXPECT_GT(c.g, 200);
        EXPECT_EQ(c.b > 150, blanc) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        PopUpsManager::CloseAllPopUp();
        engine().runFor(0.5, 1.0 / 60);
    }
}

TEST_F(OfferScreenshot, TheWelcomePackWithItsStruckPrice) {
    ASSERT_TRUE(started);
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<ModelPaiement>();
        p->prix = std::to_string(i * 3 + 1) + ".99 €";
        ModelPaiements::paiements.push_back(p);
    }
    ModelPaiements::welcome_pack = std::make_shared<ModelPaiement>();
    ModelPaiements::welcome_pack->prix = "1.99 €";
    ModelPopupCommercial o;
    o.type = "welcome_offer";
    o.gain_base = 500;
    o.gain_promo = 250;
    o.reste = 2;
    PopUpsManager::InstancierPopUp(DataPopUp_WelcomeAndFreeOffer::FromWelcomeOffer(o, {}, {}));
    const platform::PixelImage px = photo("3-pack-de-bienvenue");
    auto* pop = dynamic_cast<PopUp_WelcomeAndFreeOffer*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(pop, nullptr);
    // The normal price struck through by its red line, the pack's price beside it.
    EXPECT_EQ(pop->txt_prix_barre->text(), "7.99 €");
    EXPECT_EQ(pop->txt_prix->text(), "1.99 €");
    const platform::RectI barre = inkRect(*pop->txt_prix_barre), prix = inkRect(*pop->txt_prix);
    EXPECT_LE(barre.x + barre.w, prix.x) << "the two prices overlap";
    ASSERT_TRUE(pop->trait_barre && pop->trait_barre->activeInHierarchy());
    int rouges = 0;
    for (int y = barre.y; y < barre.y + barre.h; ++y)
        for (int x = barre.x; x < barre.x + barre.w; ++x) {
            const auto c = px.at(x, y);
            if (c.r > 180 && c.g < 90 && c.b < 90) ++rouges;
        }
    EXPECT_GT(rouges, barre.w) << "no line across the old price";
}

TEST_F(OfferScreenshot, TheVideoOffer) {
    ASSERT_TRUE(started);
    ModelPartieMatch3::GemParVideo = 2;
    PopUpsManager::InstancierPopUp(std::make_shared<DataPopUp_Video>());
    photo("4-offre-video");
    ModelPartieMatch3::GemParVideo = 0;
    ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
    // The gems a video is worth, in words the player reads.
    bool deux = false;
    for (auto* l : drawnLabels(&PopUpsManager::ActifPopUpPortrait->gameObject()))
        deux = deux || l->text().find('2') != std::string::npos;
    EXPECT_TRUE(deux) << "the offer does not say how many gems";
}

}  // namespace
