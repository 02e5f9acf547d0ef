#include "net/ModelPrincipal.h"

#include <chrono>
#include <random>

#include "net/AppsFlyerIntegration.h"
#include "foundation/CurrencyFormatter.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/Texte.h"
#include "foundation/TypeFromServer.h"
#include "net/FromLogin.h"
#include "net/GameIdSeed.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Base.h"
#include "net/ReplyReaders.h"
#include "net/SessionResets.h"
#include "net/SharedObjects.h"
#include "net/Vigenere.h"
#include "platform/Clock.h"
#include "platform/JsonAccess.h"
#include "platform/Log.h"
#include "platform/Random.h"

using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::int32_t ModelPrincipal::UID_ADD = 0;

void ModelPrincipal::Init() {
    // Seeded from the system's entropy: two clients started in the same second
    // must not share an id.
    // A seeded run (replaying a scenario) draws them from its seed instead.
    if (const auto seeded = GameIdSeed::Next()) {
        game_id = std::to_string(*seeded);
    } else {
        std::random_device rd;
        platform::Rng rng((std::uint64_t(rd()) << 32) ^ rd() ^ platform::Random::clockSeed());
        game_id = std::to_string(rng.range(1, 1999999999));
    }
    EtatJeu = 0;
    // The previous account's state must not pass for the next one's: a login
    // reply that lacks a key would otherwise keep it.
    EtatJoueur = -1;
    bonus_du_jour.reset();
    must_show_popup_notif = false;
    mode_review = false;
    PHP_Base::static_session.reset();
    SharedObjects::Reset();
    FromLogin::must_reset_and_relog = false;
    SessionResets::Run();
    ModelJoueur::Init();
}

void ModelPrincipal::SetHeureServeur(std::int32_t heure) {
    if (heure >= 1) _deltaTime = heure - GetTimeStampDevice();
}

std::string ModelPrincipal::FormatCurrency(std::int32_t value, bool fixe) { return "$" + Texte::ToSpacedString(value, fixe ? 2 : 0); }

std::string ModelPrincipal::FormatCurrencyTirelire(std::int32_t value, bool fixe) {
    return FormatCurrency(value, fixe && value < 10000);
}

std::string ModelPrincipal::FormatCurrencyUser(std::int32_t value, bool fixe) {
    const float montant = static_cast<float>(value) * ModelJoueur::TauxChange;
    return CurrencyFormatter::format(ModelJoueur::Devise, montant, fixe && value < 10000);
}

std::string ModelPrincipal::GetIDJ() { return GetIDJ_Crypt(ModelJoueur::IDJoueur); }

std::string ModelPrincipal::GetIDJ_Crypt(std::int32_t numero) {
    // Wrapping addition, as 32-bit arithmetic gives it.
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(numero) + static_cast<std::uint32_t>(UID_ADD));
    const std::string chiffres = std::to_string(v);
    std::string s;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        s += chiffres[i];
        if (i % 3 == 2 && i + 1 < chiffres.size()) s += '-';
    }
    // A number of fewer than three characters gives as many check letters as it has.
    std::string controle = Vigenere::CrypteVigenere(s, s, true).substr(0, 3);
    for (char& c : controle)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return controle + "-" + s;
}

std::int32_t ModelPrincipal::GetTimeStampDevice() { return static_cast<std::int32_t>(platform::Clock::nowSeconds()); }


std::int32_t ModelPrincipal::UpdateModels(std::int32_t num_action, const platform::Json& jsonobject) {
    xml_id = -1;
    const auto action = ActionDepuisNumero(num_action);
    try {
        if (const auto* heure = platform::jsonMember(&jsonobject, "heure"))
            SetHeureServeur(TypeFromServer::GetInt(heure));
    } catch (const std::exception& e) {
        // A clock that cannot be read leaves the offset; the reply itself may be fine.
        platform::logLine(platform::LogLevel::Warning, std::string("[ModelPrincipal] unreadable \"heure\": ") + e.what());
    }
    if (auto evt = ExtensionsDico::GetString(&jsonobject, "appsflyer_event", std::nullopt))
        AppsFlyerIntegration::SendEvent(*evt);
    if (!action) return static_cast<std::int32_t>(RetourServeur::ACTION_NON_VALIDE);
    const auto lecteur = ReplyReaders::Find(*action);
    if (!lecteur) {
        if (ReplyReaders::TellMissing(*action))
            platform::logLine(platform::LogLevel::Warning,
                              "[ModelPrincipal] no reader for the reply of " + std::string(NomAction(*action)));
        return RETOUR_ACTION_NON_VALIDE;
    }
    try {
        return lecteur(jsonobject);
    } catch (const std::exception& e) {
        platform::logLine(platform::LogLevel::Error, "[ModelPrincipal] UpdateModels " + std::string(NomAction(*action)) +
                                                         ": unreadable reply (" + e.what() + ")");
        return static_cast<std::int32_t>(RetourServeur::JSON_DATA_ERROR);
    }
}

namespace {
// The level model reads the server clock through the session.
[[maybe_unused]] const bool horlogeDonnee = (LevelLinks::ServerTime = &ModelPrincipal::GetTimeStamp, true);
}  // namespace
