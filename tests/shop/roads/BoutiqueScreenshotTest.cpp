// The shop panel and the not-enough-gems pop-up drawn offscreen over the home
// screen, as a player meets them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/WWWLoader.h"
#include "app/ViewManager.h"
#include "home/ModelPopups.h"
#include "home/ModelProfil.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Transform.h"
#include "shop/BoutiqueLayout.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/ModelPaiements.h"
#include "shop/OffreFric.h"
#include "shop/PopUp_PasAssezDeGems.h"
#include "support/ScreenshotFixture.h"
#include "support/ScratchDir.h"
#include "ui/BoutonColors.h"

namespace {

// The server's texts of the shop, as its text file gives them.
const char* kTextesServeur =
    "\n<|>texte\n2204=Gem shop\n<|>texte\n1625=Trade your crowns for gems!\n<|>texte\n1601=Promotion\n"
    "<|>texte\n1439=Not enough gems\n<|>texte\n1831=You do not have enough gems for this.\n"
    "<|>texte\n1440=Get gems\n";

// Boots the shell up to the home screen and then builds the shop panel over it. Each test fills
// the catalogue, opens something and takes a picture through photo, with a few checks on the state
// behind the picture.
class BoutiqueScreenshot : public testing_support::ScreenshotFixture {
protected:
    BoutiqueScreenshot() {
        ShellServices::Reset();
        ComportementBoutique::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        ModelJoueur::Langue = "en";
        // 1250 points lie between the second and third loyalty offers of catalogue, which ask for
        // 1000 and 1500, so the tiles stand on both sides of the player's total.
        ModelJoueur::PtsFidelite = 1250;
        // Without a started engine the rest cannot run. vue then stays null, which is why each
        // test asserts started before anything else.
        if (!started) return;
        AppBoot::RegisterScenes(engine());
        PopUp_PasAssezDeGems::Register();
        ComportementBoutique::InstallHooks();
        ShellTemplates::BuildLoadingScene(engine());
        // The server's texts are appended to the offline ones and parsed as one file, so the
        // shop's labels have words without any download. Key 2204, for instance, reads "Gem shop".
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en")) + kTextesServeur), "");
        // The texts were set directly, so the flag that tells they are loaded has to be raised by
        // hand before the home view is asked for.
        GameController::_txtLoaded = true;
        engine().runFor(2, 1.0 / 60);
        GameController::InitCanceled = false;
        GameController::AfficherVue(Scenes::Home);
        // Waits at most 5 seconds of engine time for the view change to end. EXPECT is used
        // because an ASSERT returns from its function, which does not compile in a constructor.
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
        vue = BoutiqueView::Instancier(engine());
    }
    ~BoutiqueScreenshot() override {
        ComportementBoutique::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        ShellServices::Reset();
        ModelJoueur::PtsFidelite = 0;
        ModelProfil::typeEligible = 0;
        BoutiqueLayout::ResetForTesting();
        // http_ is set by telechargements alone, so it also tells whether the client, the data
        // folder and the scratch folder have to be undone.
        if (http_) {
            WWWLoader::SetHttpClient(nullptr);
            platform::PersistentData::resetFolder();
            std::error_code ec;
            std::filesystem::remove_all(dossier_, ec);
        }
    }
    // Takes at most 6 packs, the size of the gems table. Pack 4 is the one on promotion: 2600
    // gems, 40 offered normally or 160 in promotion, at "9.99 €". A catalogue of 4 therefore shows
    // no promotion. The three loyalty offers give 10, 40 and 90 gems for 500, 1000 and 1500
    // points.
    static void catalogue(int n) {
        ModelPaiements::paiements.clear();
        const int gems[] = {100, 250, 550, 1200, 2600, 6000};
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<ModelPaiement>();
            p->gem_payant = gems[i];
            p->gem_offert_normal = i * 10;
            p->gem_offert_promo = i * 40;
            p->is_promo = i == 4;
            p->prix = std::to_string(i * 2 + 1) + ".99 €";
            p->image = "https://img.example/packs/pack_" + std::to_string(i) + ".jpg";
            ModelPaiements::paiements.push_back(p);
        }
        ModelPaiements::offres_fidelite.clear();
        for (int i = 0; i < 3; ++i) {
            ModelOffreFidelite o;
            o.points = 500 * (i + 1);
            o.gems = 10 * (i + 1) * (i + 1);
            ModelPaiements::offres_fidelite.push_back(o);
        }
    }
    // Runs the given step, then one second of frames so that openings and fades have settled, and
    // takes the picture. The base class's photo is called by its full name because this one hides
    // it.
    platform::PixelImage photo(const std::string& nom, const std::function<void()>& puis) {
        puis();
        engine().runFor(1.0, 1.0 / 60);
        platform::PixelImage px = ScreenshotFixture::photo("shop", nom);
        return px;
    }
    // Pack pictures answered by hand, kept in a scratch folder.
    void telechargements() {
        // Call this before the panel is shown with packs, or their pictures are asked for through
        // another client. The folder is emptied so that no copy from an earlier run stands in for
        // a request.
        dossier_ = testing_support::ScratchDir("zf-boutique-photo");
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
        platform::PersistentData::setFolder(dossier_.string());
        http_ = std::make_shared<platform::RecordingHttpClient>();
        WWWLoader::SetHttpClient(http_);
    }
    // Each pack's own picture: a gem pile drawn in its colour.
    static std::string imagePack(int i) {
        const platform::Rgba8 couleurs[] = {{60, 170, 255, 255}, {90, 220, 120, 255}, {250, 190, 40, 255},
                                            {240, 90, 160, 255}, {170, 110, 250, 255}, {255, 120, 60, 255}};
        platform::PixelImage px(120, 100);
        const platform::Rgba8 c = couleurs[i % 6];
        // Pack i gets i % 6 + 1 gems, so the first picture has one and the sixth has six, and each
        // can be told apart by count as well as colour.
        for (int k = 0; k <= i % 6; ++k) {
            // Gems stand three to a row, 28 pixels apart, and the second row sits 26 higher. Gem 4
            // lands at column 1, row 1, so at (60, 36). With a reach of 16 the pile covers x 16 to
            // 104 and y 20 to 78, inside the 120 by 100 picture.
            const int cx = 60 + (k % 3 - 1) * 28, cy = 62 - (k / 3) * 26;
            for (int y = -16; y <= 16; ++y)
                for (int x = -16; x <= 16; ++x)
                    if (std::abs(x) + std::abs(y) <= 16) px.set(cx + x, cy + y, c);
        }
        // A failed encoding gives an empty body, and the checks on the tiles then tell that the
        // picture is missing.
        return platform::encodePng(px).value_or("");
    }
    void repondreImages() {
        // Twenty rounds of 0.05 seconds, one second in all, so that requests sent after the first
        // round are answered too. Without telechargements there is no client and the loop does
        // nothing.
        for (int tour = 0; tour < 20 && http_; ++tour) {
            for (const auto& r : http_->requests()) {
                if (r.answered || r.aborted) continue;
                platform::HttpResponse rep;
                rep.outcome = platform::HttpOutcome::Completed;
                rep.status = 200;
                const auto at = r.request.url.find("pack_");
                // The pack number is the single digit after "pack_": "pack_3.jpg" gives 3. This
                // holds for the six packs of catalogue but not for a number of two digits. Any
                // other address gets the picture of pack 0.
                rep.body = imagePack(at == std::string::npos ? 0 : r.request.url[at + 5] - '0');
                http_->reply(r.id, rep);
            }
            http_->poll();
            engine().runFor(0.05, 1.0 / 60);
        }
    }
    BoutiqueView* vue = nullptr;
    std::shared_ptr<platform::RecordingHttpClient> http_;
    std::filesystem::path dossier_;
};

}  // namespace

TEST_F(BoutiqueScreenshot, ThePanelWithSixPacksAPromotionAndThreeLoyaltyTiles) {
    ASSERT_TRUE(started);
    ASSERT_NE(vue, nullptr);
    photo("1-boutique-six-packs", [] {
        catalogue(6);
        BoutiqueView::UpdateBoutique();
        BoutiqueView::Show();
    });
    EXPECT_TRUE(BoutiqueView::IsShow());
    // The panel is closed and given a second to finish, so that the second picture shows a real
    // opening with the smaller catalogue.
    BoutiqueView::Hide();
    engine().runFor(1.0, 1.0 / 60);
    photo("2-boutique-quatre-packs", [] {
        catalogue(4);
        BoutiqueView::UpdateBoutique();
        BoutiqueView::Show();
    });
    // The fifth tile still exists with four packs. It is switched off, not removed from the list.
    EXPECT_FALSE(vue->offres_fric[4]->gameObject().activeSelf());
}

TEST_F(BoutiqueScreenshot, TheNotEnoughGemsPopUp) {
    ASSERT_TRUE(started);
    photo("3-pas-assez-de-gemmes", [] { ViewManager::ShowPasAssezGems({}, false); });
    // With no pop-up open the data is null. Falling back to Vide makes the check fail with a
    // readable value instead of a crash.
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide,
              KindOfPopup::PasAssezDeGems);
}

TEST_F(BoutiqueScreenshot, ThePacksPicturesAndTheLegalTextScrolledTo) {
    ASSERT_TRUE(started);
    ASSERT_NE(vue, nullptr);
    telechargements();
    ModelProfil::typeEligible = 1;
    // The legal text as it came for this language.
    vue->texte_legal_loaded = "en";
    // The text is placed in the panel's own fields as if its download were over. A request for it
    // would be a poor substitute here, since repondreImages answers every open request with a
    // picture.
    vue->texte_legal_texte = BoutiqueView::TexteLegalDepuisHtml(
        "<!doctype html><html><head><title>Shop terms</title></head><body><h1>Shop terms</h1>"
        "<p>Gem packs are sold through your device's store and credited once the store has confirmed the payment.</p>"
        "<p>Gems have no cash value and cannot be exchanged for money. Gifts are awarded under the "
        "<a href=\"https://127.0.0.1/rules\">game rules</a>.</p>"
        "<p>Only players of age who live where gifts may be awarded can receive real gifts.</p></body></html>");
    photo("4-boutique-images-des-packs", [this] {
        catalogue(6);
        BoutiqueView::UpdateBoutique();
        BoutiqueView::Show();
        // The pictures are asked for once the panel is opening, so a few frames pass before the
        // answers begin.
        engine().runFor(0.1, 1.0 / 60);
        repondreImages();
    });
    for (int i = 0; i < 6; ++i) {
        auto& f = *vue->offres_fric[static_cast<std::size_t>(i)];
        EXPECT_TRUE(f.image_paiement->gameObject().activeSelf()) << i;
        EXPECT_FALSE(f.glyphe->activeSelf()) << i;
    }
    auto* layout = vue->gameObject().getComponent<BoutiqueLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->ScrollableView->vertical());
    photo("5-boutique-texte-legal", [&] {
        // Position 0 is the bottom of the content, where the legal text stands.
        layout->ScrollableView->setVerticalNormalizedPosition(0);
    });
    EXPECT_GT(layout->ScrollContent->sizeDelta().y, layout->container->rect().height);
    EXPECT_NE(vue->texte_legal->text().find("Shop terms"), std::string::npos);
}

TEST_F(BoutiqueScreenshot, OnANotchedPhoneTheColumnsCloseUpAndTheTilesShrink) {
    ASSERT_TRUE(started);
    ASSERT_NE(vue, nullptr);
    player->backend().resize(720, 1560);
    // The screen shape and the layout that depends on it need frames to follow the new size, so
    // the panel is opened after this run.
    run(2);
    photo("6-boutique-encoche", [] {
        catalogue(6);
        BoutiqueView::UpdateBoutique();
        BoutiqueView::Show();
    });
    EXPECT_TRUE(platform::AspectRatioKeeper::instance().current().notched);
    auto& gauche = *vue->offres_fric[0];
    // On this tall screen the first column stands at -160 and the tiles shrink to 0.9.
    EXPECT_NEAR(platform::ui::RectTransform::of(gauche.gameObject()).anchoredPosition().x, -160, 1e-3);
    EXPECT_NEAR(platform::ui::Transform::of(gauche.gameObject()).localScale().x, 0.9f, 1e-3);
    // Every tile stands inside the screen.
    for (auto& f : vue->offres_fric) {
        // The rectangle is in window pixels, so it can be compared with the 720 of the resized
        // window.
        const platform::RectI r = windowRect(f->gameObject());
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, 720);
    }
    // The window gets its 768 by 1024 size back for whatever runs next. Failed EXPECTs above still
    // reach this line, while a failed ASSERT would skip it.
    player->backend().resize(768, 1024);
    run(2);
}
