/*
 * Holds the session state and feeds the server's replies into the models. Init() wipes what
 * belonged to the previous account; after that, UpdateModels() takes the clock and the attribution
 * event from a reply, then lets parser() choose the class that reads the action. The offset stored
 * by SetHeureServeur() feeds GetTimeStamp(), and LevelLinks receives that function during static
 * initialisation. The rest turns amounts and the player number into display text.
 */
#include "net/ModelPrincipal.h"

#include <chrono>
#include <random>

#include "app/AppsFlyerIntegration.h"
#include "cave/ModelCaverne.h"
#include "cave/ModelPreCaverne.h"
#include "foundation/CurrencyFormatter.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/Texte.h"
#include "foundation/TypeFromServer.h"
#include "home/ModelMessages.h"
#include "home/ModelNotifs.h"
#include "home/ModelPopups.h"
#include "home/ModelProfil.h"
#include "net/FromAchatFidelite.h"
#include "net/FromAppsFlyerConversion.h"
#include "net/FromCaverne.h"
#include "net/FromChangeLangue.h"
#include "net/FromConnectFBMobile.h"
#include "net/FromDailyBonus.h"
#include "net/FromFBFeed.h"
#include "net/FromFBVie.h"
#include "net/FromGetMessages.h"
#include "net/FromGetPaiementsMobile.h"
#include "net/FromInit.h"
#include "net/FromLivraisonTickets.h"
#include "net/FromLogin.h"
#include "net/FromMatch3.h"
#include "net/FromOuvertureBoutiqueFB.h"
#include "net/FromPopupNotif.h"
#include "net/FromPreCaverne.h"
#include "net/FromProfil.h"
#include "net/FromRanking.h"
#include "net/FromSendMessage.h"
#include "net/FromSharedObject.h"
#include "net/FromSocial.h"
#include "net/FromSyncGameCenter.h"
#include "net/FromUpdateOffresPromo.h"
#include "net/FromUpdatePayments.h"
#include "net/FromValidePaiementMobile.h"
#include "net/FromVideoM3.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Base.h"
#include "net/SharedObjects.h"
#include "platform/Clock.h"
#include "shop/ModelPaiements.h"
#include "social/ModelFB.h"
#include "social/ModelRanking.h"
#include "social/ModelSocial.h"
#include "net/Vigenere.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "net/GameIdSeed.h"
#include "platform/JsonAccess.h"

using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::int32_t ModelPrincipal::UID_ADD = 0;

void ModelPrincipal::Init() {
    // Seeded from the system's entropy: two clients started in the same second
    // must not share an id.
    // A seeded run (replaying a scenario) draws them from its seed instead.
    if (const auto seeded = GameIdSeed::Next()) {
        // game_id is a reference to LevelLinks::GameId, so the level model's id changes with this
        // assignment.
        game_id = std::to_string(*seeded);
    } else {
        // The first draw is widened to 64 bits before the shift, since shifting a 32-bit value by
        // 32 is undefined; it goes to the high half and the second draw to the low half.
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
    // Requests built after this carry no session until a new one is stored; those already built
    // keep the copy they took.
    PHP_Base::static_session.reset();
    SharedObjects::Reset();
    FromLogin::must_reset_and_relog = false;
    ModelProfil::Reset();
    ModelNotifs::Reset();
    ModelPopups::Reset();
    ModelMessages::Reset();
    ModelCaverne::Reset();
    ModelPreCaverne::Reset();
    ModelPaiements::Reset();
    ModelSocial::Reset();
    ModelFB::Reset();
    ModelRanking::Reset();
    ModelJoueur::Init();
}

// With a server time of 1000 and a device clock of 940 the offset is 60, which GetTimeStamp() adds
// back. Without the guard, a time of 0 would store minus the device clock and put the server time
// at the epoch.
void ModelPrincipal::SetHeureServeur(std::int32_t heure) {
    if (heure >= 1) _deltaTime = heure - GetTimeStampDevice();
}

std::string ModelPrincipal::FormatCurrency(std::int32_t value, bool fixe) { return "$" + Texte::ToSpacedString(value, fixe ? 2 : 0); }

std::string ModelPrincipal::FormatCurrencyTirelire(std::int32_t value, bool fixe) {
    return FormatCurrency(value, fixe && value < 10000);
}

// The 10000 limit is tested on the dollar amount, before conversion: 9000 dollars at a rate of 100
// becomes 900000 and still passes fixe on, while 10000 dollars passes false whatever the rate.
std::string ModelPrincipal::FormatCurrencyUser(std::int32_t value, bool fixe) {
    const float montant = static_cast<float>(value) * ModelJoueur::TauxChange;
    return CurrencyFormatter::format(ModelJoueur::Devise, montant, fixe && value < 10000);
}

std::string ModelPrincipal::GetIDJ() { return GetIDJ_Crypt(ModelJoueur::IDJoueur); }

// Offset first, then grouping, then check letters: with UID_ADD at 0, 1234567 becomes "123-456-7",
// and the letters come from ciphering that grouped text with itself as the key. They therefore
// depend on UID_ADD as well as on the player number.
std::string ModelPrincipal::GetIDJ_Crypt(std::int32_t numero) {
    // Wrapping addition, as 32-bit arithmetic gives it.
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(numero) + static_cast<std::uint32_t>(UID_ADD));
    const std::string chiffres = std::to_string(v);
    std::string s;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        s += chiffres[i];
        // The second test keeps a dash off the end: six digits give "123-456". A minus sign counts
        // as a character, so -1234 gives "-12-34".
        if (i % 3 == 2 && i + 1 < chiffres.size()) s += '-';
    }
    // A number of fewer than three characters gives as many check letters as it has.
    std::string controle = Vigenere::CrypteVigenere(s, s, true).substr(0, 3);
    // Only a to z are raised; any other character the cipher returns stays as it is.
    for (char& c : controle)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return controle + "-" + s;
}

std::int32_t ModelPrincipal::GetTimeStampDevice() { return static_cast<std::int32_t>(platform::Clock::nowSeconds()); }

namespace {

// Gives the reply to the class that reads this action and returns its result unchanged. There is
// no default case, so a compiler that warns about unhandled enumerators can point out an action
// added without one.
std::int32_t parser(ActionsServeur action, const platform::Json& reponse) {
    using A = ActionsServeur;
    switch (action) {
        case A::INIT: return FromInit::PaseDatas(reponse);
        case A::LOGIN:
        case A::LOGIN_V2: return FromLogin::PaseDatas(reponse);
        case A::MATCH3:
        case A::RECEPTION_VIE: return FromMatch3::PaseDatas(reponse);
        case A::CAVERNE: return FromCaverne::PaseDatas(reponse);
        case A::SOCIAL: return FromSocial::PaseDatas(reponse);
        case A::DAILY_BONUS: return FromDailyBonus::PaseDatas(reponse);
        case A::GET_PAIEMENT_MOBILE: return FromGetPaiementsMobile::PaseDatas(reponse);
        case A::VALIDE_PAIEMENT_MOBILE: return FromValidePaiementMobile::PaseDatas(reponse);
        case A::ACHAT_FIDELITE: return FromAchatFidelite::PaseDatas(reponse);
        case A::CHANGE_LANGE: return FromChangeLangue::PaseDatas(reponse);
        case A::SHARED_OBJECT: return FromSharedObject::PaseDatas(reponse);
        case A::FB_VIE: return FromFBVie::PaseDatas(reponse);
        case A::RANKING: return FromRanking::PaseDatas(reponse);
        case A::CONNECT_FB_MOBILE: return FromConnectFBMobile::PaseDatas(reponse);
        case A::FB_FEED: return FromFBFeed::PaseDatas(reponse);
        case A::PRE_CAVERNE: return FromPreCaverne::PaseDatas(reponse);
        case A::GET_MESSAGES: return FromGetMessages::PaseDatas(reponse);
        case A::SEND_MESSAGES: return FromSendMessage::PaseDatas(reponse);
        case A::PROFIL: return FromProfil::PaseDatas(reponse);
        case A::UPDATE_PAYMENTS: return FromUpdatePayments::PaseDatas(reponse);
        case A::UPDATE_INFOS_PACKS_PAYMENTS: return FromUpdateOffresPromo::PaseDatas(reponse);
        case A::POPUP_NOTIFS: return FromPopupNotif::PaseDatas(reponse);
        case A::LIVRAISON_TICKETS: return FromLivraisonTickets::PaseDatas(reponse);
        case A::SAVE_CONVERSION_DATA: return FromAppsFlyerConversion::PaseDatas(reponse);
        case A::OUVERTURE_BOUTIQUE_FB: return FromOuvertureBoutiqueFB::PaseDatas(reponse);
        case A::SYNC_GS: return FromSyncGameCenter::PaseDatas(reponse);
        case A::SERVICE_M3_SAVE_EN_COURS: return FromMatch3::PaseDatas_Light(reponse);
        case A::SERVICE_VIDEOS_M3: return FromVideoM3::PaseDatas(reponse);
        // No reply is read for these.
        case A::DECO:
        case A::LOGOUT:
        case A::ERROR_LOGGER:
        case A::ERROR_LOGGER_2: break;
    }
    return ModelPrincipal::RETOUR_ACTION_NON_VALIDE;
}

}  // namespace

std::int32_t ModelPrincipal::UpdateModels(std::int32_t num_action, const platform::Json& jsonobject) {
    // Cleared before anything can fail, so a reply that gives no id leaves -1 instead of the id of
    // the reply before it.
    xml_id = -1;
    const auto action = ActionDepuisNumero(num_action);
    try {
        // The clock comes before the parser so that a model calling GetTimeStamp() while this
        // reply is read already gets the new offset. A reply without the key keeps the old one.
        if (const auto* heure = platform::jsonMember(&jsonobject, "heure"))
            SetHeureServeur(TypeFromServer::GetInt(heure));
    } catch (const std::exception& e) {
        // A clock that cannot be read leaves the offset; the reply itself may be fine.
        platform::logLine(platform::LogLevel::Warning, std::string("[ModelPrincipal] unreadable \"heure\": ") + e.what());
    }
    if (auto evt = ExtensionsDico::GetString(&jsonobject, "appsflyer_event", std::nullopt))
        AppsFlyerIntegration::SendEvent(*evt);
    // An unknown action number is refused only here, after its reply has set the clock and passed
    // on its event.
    if (!action) return static_cast<std::int32_t>(RetourServeur::ACTION_NON_VALIDE);
    try {
        return parser(*action, jsonobject);
    } catch (const std::exception& e) {
        // Nothing is rolled back here: the models stay as they were only if the parser converts
        // every value before its first write.
        platform::logLine(platform::LogLevel::Error, "[ModelPrincipal] UpdateModels " + std::string(NomAction(*action)) +
                                                         ": unreadable reply (" + e.what() + ")");
        return static_cast<std::int32_t>(RetourServeur::JSON_DATA_ERROR);
    }
}

namespace {
// The level model reads the server clock through the session.
[[maybe_unused]] const bool horlogeDonnee = (LevelLinks::ServerTime = &ModelPrincipal::GetTimeStamp, true);
}  // namespace
