// The hub's token pop-ups and the pay-table help as a player sees them: the
// requests with each header (answer now, or the countdown with the rows
// waiting), the received tokens with one sender and with two, the help with
// nine rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"
#include "social/ModelParamsSpin.h"
#include "social/DataPopup_AideSocial.h"
#include "social/PopupAideSocial.h"
#include "social/PopupDemandesJetons.h"
#include "social/PopupJetonsRecus.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

// Opens the requests, received-tokens and help pop-ups on an offscreen player and writes a PNG of
// each under screenshots/social. SetUp resets the managers' static state, registers the templates,
// builds the loading scene and sets the English texts; TearDown clears what would otherwise reach
// the next test. Each test fills a data object, hands it to PopUpsManager, runs one second in
// steps of 1/60 s, checks which pop-up class came up and draws the frame. The clock is set to this
// constant, so a countdown starts from a known second.
constexpr std::int64_t kMaintenant = 1'800'000'000;

// A round face on a coloured ground, as an avatar stands in.
std::shared_ptr<platform::ui::Texture> avatar(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    constexpr int n = 64;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Two circles make the light figure: a head of radius 13 around (32, 24), and
            // shoulders of radius 28 around (32, 70), a centre below the 64-pixel picture, so just
            // their top shows. At (32, 50) the second distance is 20, light; at (32, 40) the
            // distances are 16 and 30, ground colour.
            const bool clair = std::hypot(x - 32.0f, y - 24.0f) < 13 || std::hypot(x - 32.0f, y - 70.0f) < 28;
            auto* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = clair ? 250 : r;
            p[1] = clair ? 235 : g;
            p[2] = clair ? 215 : b;
            p[3] = 255;
        }
    return platform::ui::Texture::fromPixels(n, n, px, "avatar");
}

std::vector<AmiFBPtr> amis(int n) {
    const char* noms[] = {"Camille Martin", "Lucas Bernard", "Chloé Dubois", "Hugo Lefèvre"};
    std::vector<AmiFBPtr> out;
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<AmiFB>(std::to_string(200000 + i), noms[i % 4], "", "", false, false);
        // The third friend gets no texture, so a list of three also has a row without a picture.
        // The ground shifts with the index: 60/120/200 for the first, 100/120/170 for the second.
        // The byte casts keep their value up to i = 4; at 5 the red would be 260.
        if (i != 2) a->texture = avatar(static_cast<std::uint8_t>(60 + 40 * i), 120, static_cast<std::uint8_t>(200 - 30 * i));
        out.push_back(a);
    }
    return out;
}

class TokenPopUpsScreenshot : public testing_support::OffscreenPlayerFixture {
protected:
    void SetUp() override {
        // A failed ASSERT here ends SetUp; gtest then leaves out the test body but still runs
        // TearDown.
        ASSERT_TRUE(started);
        platform::Clock::setSeconds(kMaintenant);
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        ModelPrincipal::_deltaTime = 0;
        ShellTemplates::Register(engine());
        PopupDemandesJetons::Register();
        PopupJetonsRecus::Register();
        PopupAideSocial::Register();
        ShellTemplates::BuildLoadingScene(engine());
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        GameController::_txtLoaded = true;
        engine().runFor(1, 1.0 / 60);
        ScreenLoader::HideLoader(false);
        engine().runFor(0.5, 1.0 / 60);
        GameController::InitCanceled = false;
    }
    void TearDown() override {
        PopUpsManager::CloseAllPopUp();
        LocaleParser::SetLocale({}, "");
        FacebookController::ResetForTesting();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        // The help test fills this static list, so it is emptied here for the next test.
        ModelParamsSpin::params_spin.clear();
        platform::Clock::useSystem();
    }
    void photo(const std::string& nom) {
        platform::PixelImage px = drawFrame();
        const auto dossier = std::filesystem::absolute("screenshots/social");
        std::filesystem::create_directories(dossier);
        std::string erreur;
        EXPECT_TRUE(platform::writePng(px, (dossier / (nom + ".png")).string(), &erreur)) << erreur;
    }
    void demandes(std::int32_t dans, const std::string& nom) {
        auto d = std::make_shared<DataPopup_DemandesJetons>();
        d->Liste = amis(3);
        // The deadline is the fixed second plus dans: -5 gives 1,799,999,995, already past, and
        // 5400 gives 1,800,005,400, an hour and a half ahead. Both stay under the signed 32-bit
        // limit of 2,147,483,647.
        d->TempsTo = static_cast<std::int32_t>(kMaintenant) + dans;
        d->forceAffichage = true;
        PopUpsManager::InstancierPopUp(d);
        engine().runFor(1.0, 1.0 / 60);
        // The cast gives null when no pop-up or one of another class is up; the assertion then
        // leaves this helper before header_2 is read or a picture is written.
        auto* p = dynamic_cast<PopupDemandesJetons*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->header_2->activeSelf(), dans > 0);
        photo(nom);
    }
    void recus(int n, const std::string& nom) {
        auto d = std::make_shared<DataPopup_JetonsRecus>();
        d->Liste = amis(n);
        d->forceAffichage = true;
        PopUpsManager::InstancierPopUp(d);
        engine().runFor(1.0, 1.0 / 60);
        ASSERT_NE(dynamic_cast<PopupJetonsRecus*>(PopUpsManager::ActifPopUpPortrait.get()), nullptr);
        photo(nom);
    }
};

TEST_F(TokenPopUpsScreenshot, TheRequestsToAnswerNow) { demandes(-5, "token-requests-answer"); }
TEST_F(TokenPopUpsScreenshot, TheRequestsBehindTheCountdown) { demandes(5400, "token-requests-countdown"); }
TEST_F(TokenPopUpsScreenshot, TheTokensOfOneSender) { recus(1, "tokens-received-one"); }
TEST_F(TokenPopUpsScreenshot, TheTokensOfTwoSenders) { recus(2, "tokens-received-two"); }

TEST_F(TokenPopUpsScreenshot, TheHelpWithNineRows) {
    ModelParamsSpin::params_spin = {{5, 3, 30000}, {4, 3, 5000}, {1, 3, 50}, {3, 3, 3}, {2, 3, 15},
                                    {1, 2, 10},    {3, 2, 2},    {2, 2, 5},  {1, 1, 2}};
    auto d = std::make_shared<DataPopup_AideSocial>();
    d->forceAffichage = true;
    PopUpsManager::InstancierPopUp(d);
    engine().runFor(1.0, 1.0 / 60);
    auto* p = dynamic_cast<PopupAideSocial*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    // A null item fails the check without being dereferenced, since && stops at it.
    for (const auto& it : p->items) EXPECT_TRUE(it && it->gameObject().activeSelf());
    photo("social-help");
}

}  // namespace
