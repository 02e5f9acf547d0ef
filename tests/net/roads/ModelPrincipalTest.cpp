/*
 * Checks the server clock, money formatting, client id and language switch, most of them reached
 * through ModelPrincipal's static functions. The clock is the device time plus _deltaTime, and the
 * language test follows a change from ControllerChargement to the text download and the queued
 * server request.
 */
#include "net/ModelPrincipal.h"

#include <gtest/gtest.h>

#include "app/ControllerChargement.h"
#include "foundation/CurrencyFormatter.h"
#include "net/ModelJoueur.h"
#include "net/PHP_ChangeLangue.h"
#include "ReplyFixture.h"
#include "platform/Culture.h"

using nettest::ReplyFixture;

namespace {
class ModelPrincipalTest : public ReplyFixture {};
}  // namespace

TEST_F(ModelPrincipalTest, ServerTimesAroundNow) {
    ModelPrincipal::_deltaTime = 3600;
    const auto t = ModelPrincipal::GetTimeStamp();
    // One second of tolerance, because the two clock readings may fall on either side of a tick.
    EXPECT_NEAR(t - ModelPrincipal::GetTimeStampDevice(), 3600, 1);
    EXPECT_LT(ModelPrincipal::GetTempsRestantTo(t - 100), 0) << "a time already past";
    EXPECT_LT(ModelPrincipal::GetTempsPasseFrom(t + 100), 0) << "a future time";
    EXPECT_NEAR(ModelPrincipal::GetTempsRestantTo(t + 100), 100, 1);
    // A server time of 0 is ignored, so the offset stays at 3600.
    ModelPrincipal::SetHeureServeur(0);
    EXPECT_EQ(ModelPrincipal::_deltaTime, 3600);
    // The conversion is absolute: the 3600 offset is not added.
    EXPECT_EQ(ModelPrincipal::GetDateTime(86400).time_since_epoch().count(), 86400);
}

TEST_F(ModelPrincipalTest, MoneyFormats) {
    platform::ScopedCulture en("en-US");
    // The flag asks for grouping and decimals. FormatCurrency honours it at 10000, while the
    // Tirelire variant below drops both from 10000 on and still keeps them at 9999.
    EXPECT_EQ(ModelPrincipal::FormatCurrency(10000, true), "$10,000.00");
    EXPECT_EQ(ModelPrincipal::FormatCurrency(10000, false), "$10000");
    EXPECT_EQ(ModelPrincipal::FormatCurrencyTirelire(9999, true), "$9,999.00");
    EXPECT_EQ(ModelPrincipal::FormatCurrencyTirelire(10000, true), "$10000");
    // The player's currency takes its own pattern, whatever the device culture.
    ModelJoueur::Devise = "USD";
    ModelJoueur::TauxChange = 2;
    EXPECT_EQ(ModelPrincipal::FormatCurrencyUser(12, true), CurrencyFormatter::format("USD", 24.f, true));
    // The amount is multiplied by the rate of 2 first, giving 40000. The long form is then dropped
    // although true was passed.
    EXPECT_EQ(ModelPrincipal::FormatCurrencyUser(20000, true), CurrencyFormatter::format("USD", 40000.f, false));
    ModelJoueur::Devise = "???";
    // An unknown currency uses the "default" pattern, but the rate still applies: 5 becomes 10.
    EXPECT_EQ(ModelPrincipal::FormatCurrencyUser(5, false), CurrencyFormatter::format("default", 10.f, false));
}

TEST_F(ModelPrincipalTest, InitDrawsANewClientId) {
    // The fixture has already called Init, so this is a real id and not an empty string.
    const std::string avant = ModelPrincipal::game_id;
    ModelPrincipal::Init();
    EXPECT_NE(ModelPrincipal::game_id, avant);
    EXPECT_FALSE(ModelPrincipal::game_id.empty());
    EXPECT_NE(ModelPrincipal::game_id[0], '0');
    EXPECT_EQ(ModelPrincipal::EtatJeu, 0);
}

TEST_F(ModelPrincipalTest, LanguageSwitchAsksForTheTextsAndTellsTheServer) {
    ControllerChargement::ChangeLangue("fr", false, true);
    EXPECT_TRUE(textesDemandes().empty()) << "already the player's language";
    ControllerChargement::ChangeLangue("de", false, true);
    EXPECT_EQ(ModelJoueur::Langue, "de");
    EXPECT_EQ(textesDemandes(), (std::vector<std::string>{ParamServeur::URL_TEXTES + "de.txt"}));
    ASSERT_EQ(remis.size(), 1u);
    // The queue holds requests through a base type, so the cast also proves which request was
    // sent.
    auto* req = dynamic_cast<PHP_ChangeLangue*>(remis[0].action.get());
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->langue, "de");
    // A language from outside the game never reaches an address.
    ControllerChargement::ChangeLangue("../x", true, true);
    EXPECT_EQ(ModelJoueur::Langue, "de");
    // Both counts are still 1, from the switch to "de": the refused language caused no download
    // and no request.
    EXPECT_EQ(textesDemandes().size(), 1u);
    EXPECT_EQ(remis.size(), 1u);
}
