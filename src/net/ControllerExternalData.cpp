/*
 * Carries one request at a time from the queue to its callbacks. SendAction queues it,
 * _sendNextAction gives it an id, and SendActionCoroutine posts it under a frame timer, normally
 * after a ping. OnPostDone and _retryAction send it round again through _resendAction or give up;
 * a received body goes to _actionComplete, then to Succes or _dataFail. The steps share
 * _actionActu, _actionEnCours, the counters and session_, which Clear raises so that completions
 * holding an older value do nothing. Succes frees the slot itself, while _dataFail leaves it
 * taken.
 */
#include "net/ControllerExternalData.h"

#include <algorithm>

#include <chrono>
#include <random>

#include "foundation/Logger.h"
#include "foundation/SecretFields.h"
#include "foundation/SetTimeout.h"
#include "foundation/TypeFromServer.h"
#include "net/AdresseWeb.h"
#include "net/Formulaire.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/RetourServeur.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "net/Vigenere.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SavedPreferences.h"

std::string ControllerExternalData::VERSION_CLIENT = "3.2";
const std::string ControllerExternalData::PLATEFORME_CLIENT{Settings::PLATEFORME};

namespace {
using A = ActionsServeur;
using platform::Callback;

// The game's own time-outs rule; the transport's bound only ends a transfer
// that nothing watches any more.
constexpr platform::HttpTimeouts kBornesPost{30, 120};

bool permiseAvantLogin(A a) {
    return a == A::INIT || a == A::LOGIN || a == A::LOGIN_V2 || a == A::GET_PAIEMENT_MOBILE ||
           a == A::VALIDE_PAIEMENT_MOBILE;
}

// An id without a text gives "", so the dialog still opens with that part blank.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

// The standard allows std::random_device to be deterministic, so the clock is mixed in to make
// launches differ.
std::uint64_t graine() {
    std::random_device rd;
    const auto t = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ t;
}
}  // namespace

void ControllerExternalData::SetHttpClient(std::shared_ptr<platform::HttpClient> client) { http_ = std::move(client); }
platform::HttpClient* ControllerExternalData::Http() { return http_.get(); }

bool ControllerExternalData::SendAction(std::shared_ptr<PHP_Base> action, bool forcenow) {
    if (!action) return false;
    const A a = action->num_action;
    Logger::LogError("[ControllerExternalData] SendAction ", NomAction(a), _isDeco);
    if ((_isDeco && a != A::DECO) || (!LoginReady && !permiseAvantLogin(a))) {
        // Its callbacks will never run: say so, a feature may be waiting on it.
        const bool deconnecte = _isDeco && a != A::DECO;
        Logger::LogWarning("[ControllerExternalData] dropped " + std::string(NomAction(a)) +
                           (deconnecte ? ": disconnected" : ": the login is not ready"));
        return false;
    }
    _queue.push_back({std::move(action), forcenow});
    // Runs before the request can leave, so an observer still finds it at the back of _queue.
    OnActionQueued();
    if (!_actionEnCours) _sendNextAction(forcenow);
    return true;
}

// Runs for a new request and when the server asks for a retry; a plain resend keeps its id. The
// action holds a copy, so both are changed together. The generator is seeded at the first draw
// only.
std::int32_t ControllerExternalData::GetXML_ID() {
    if (!_random) _random.emplace(graine());
    _xml_id = _random->range(XML_ID_MIN, XML_ID_MAX + 1);
    if (_actionActu) _actionActu->xml_id = _xml_id;
    return _xml_id;
}

void ControllerExternalData::_sendNextAction(bool forcenow) {
    if (_actionEnCours || _queue.empty()) return;
    // Taken before the ping starts, so a SendAction arriving meanwhile only queues.
    _actionEnCours = true;
    _actionActu = std::move(_queue.front().action);
    _queue.pop_front();
    GetXML_ID();
    // Numbered per request, not per post: resends keep the same lid. The uid is likewise read on
    // departure, so a request that waited carries the game_id known at that moment.
    _actionActu->lid = _nbActions++;
    _actionActu->uid = ModelPrincipal::game_id;
    nb_retry = nb_timeout = nb_popup_no_internet = 0;
    StopTasks();
    if (forcenow) SendActionIfInternet(true);
    else CheckInternetBeforeSendAction(false);
}

// Resends pass force as true, first sends false. The session is captured because a Clear may come
// between the ping and its answer.
void ControllerExternalData::CheckInternetBeforeSendAction(bool force) {
    const std::uint64_t s = session_;
    PingUtility::GetPingResult(PingUtility::Reponse::lambda([s](bool connected) {
                                   if (s == session_) SendActionIfInternet(connected);
                               }),
                               force, 1);
}

void ControllerExternalData::SendActionIfInternet(bool connected) {
    if (!_actionEnCours || !_actionActu) return;
    if (!connected) {
        ShowConnectLost();
        return;
    }
    StopTasks();
    SendActionCoroutine();
}

void ControllerExternalData::SendActionCoroutine() {
    const A a = _actionActu->num_action;
    const std::string url = ParamServeur::GetURL(a);
    const float duree = (a == A::LOGIN || a == A::LOGIN_V2) ? DUREE_MAX_LOGIN() : DUREE_MAX();
    // Armed before the address test, because both ways on from here end in OnPostDone, which
    // removes it.
    SetTimeout::Add(Callback::bindStatic<&ControllerExternalData::_retryAction>(), duree);
    // Not armed again once an error or a time-out was counted, so the 10 seconds run on across
    // resends instead of restarting.
    if (nb_retry == 0 && nb_timeout == 0)
        SetTimeout::Add(Callback::bindStatic<&ControllerExternalData::AfficheOverlayTimeout>(), TEMPS_AVANT_OVERLAY);

    const std::uint64_t s = session_;
    if (!http_ || !AdresseWeb::PermisePourEchange(url)) {
        // Nothing is posted to an address the game may not talk to (plain http
        // to another host, no endpoint): it fails as a broken post would, from
        // the next frame.
        const std::string pourquoi = http_ ? "address refused: " + url : std::string("no HTTP client");
        // Going through OnPostDone makes a refusal count in nb_retry: in start-up mode it is tried
        // three more times, then ends in DECO.
        SetTimeout::Add(Callback::lambda([s, pourquoi] {
                            OnPostDone(s, {platform::HttpOutcome::Failed, 0, {}, pourquoi});
                        }),
                        0);
        return;
    }
    platform::HttpRequest r;
    r.method = platform::HttpMethod::PostForm;
    r.url = url;
    r.timeouts = kBornesPost;
    r.maxBodyBytes = Settings::TAILLE_MAX_REPONSE;
    const Formulaire form = _actionActu->ToForm(_old_xml_id);  // built anew at every post
    for (const auto& c : form.Champs()) r.form.push_back({c.nom, c.valeur});
    www = http_->send(std::move(r), platform::HttpCompletion::lambda(
                                        [s](const platform::HttpResponse& rep) { OnPostDone(s, rep); }));
}

void ControllerExternalData::OnPostDone(std::uint64_t session, const platform::HttpResponse& reponse) {
    // A reply of a request already abandoned (a clear, a time-out) is ignored.
    if (session != session_ || !_actionEnCours || !_actionActu) return;
    // Forgotten first, so the StopTasks calls below do not abort a request that has already
    // finished.
    www = 0;
    // Left armed, it could fire during the resend pause and count a time-out against a post that
    // had ended.
    SetTimeout::Remove(Callback::bindStatic<&ControllerExternalData::_retryAction>());
    if (!reponse.ok()) {
        // An HTTP error status counts as a network error, as a broken transfer.
        const std::string erreur =
            !reponse.error.empty() ? reponse.error : "HTTP " + std::to_string(reponse.status);
        ++nb_retry;
        // With a MAX_RETRY of 3, errors 1 to 3 resend and the fourth ends in DECO. Retries asked
        // for by the server use up the same counter.
        if (nb_retry <= MAX_RETRY()) {
            Logger::LogError("[ControllerExternalData] SendActionCoroutine ERROR: ", erreur, " -> RETRY ",
                             std::to_string(nb_retry) + "/" + std::to_string(MAX_RETRY()));
            _resendAction();
        } else {
            Logger::LogError("[ControllerExternalData] SendActionCoroutine ERROR: ", erreur);
            StopTasks();
            _dataFail(static_cast<std::int32_t>(RetourServeur::DECO), std::nullopt);
        }
        return;
    }
    StopTasks();
    _actionComplete(reponse.body);
}

// With a MAX_RETRY of 3, the first two time-outs resend and the third opens the dialog. The dialog
// does not reset nb_timeout, so a further time-out after it leads straight back to
// ShowConnectLost.
void ControllerExternalData::_retryAction() {
    if (!_actionEnCours || !_actionActu) return;
    ++nb_timeout;
    if (nb_timeout < MAX_RETRY()) _resendAction();
    else ShowConnectLost();
}

// The old post is aborted first: it belongs to the same session, so the session test alone would
// not reject its late reply. After the pause comes a new ping, then a form built anew.
void ControllerExternalData::_resendAction() {
    _actionEnCours = true;
    StopTasks();
    SetTimeout::Add(Callback::bindStatic<&ControllerExternalData::CheckInternetBeforeReSendAction>(), PAUSE_RENVOI);
}

void ControllerExternalData::CheckInternetBeforeReSendAction() { CheckInternetBeforeSendAction(true); }

// Reached when a ping fails or the time-outs are used up. The post is ended first, so no reply
// arrives behind the dialog.
void ControllerExternalData::ShowConnectLost() {
    StopTasks();
    if (!_actionActu) return;
    const int n = nb_popup_no_internet + 1;
    const A a = _actionActu->num_action;
    if (a != A::INIT) {
        const auto i = static_cast<std::size_t>(a);
        // The action's number indexes the address table; one beyond its end gives an empty name
        // instead of a read outside the array.
        const std::string service = i < ParamServeur::ACTIONS_URLS.size() ? ParamServeur::ACTIONS_URLS[i] : "";
        const std::string idj = std::to_string(ModelJoueur::IDJoueur);
        const std::string suivi = std::to_string(n) + "/" + std::to_string(MAX_POPUP);
        const std::string erreur = "idj: " + idj + " - service: " + service + " - " + suivi;
        // The shell's reader may not be installed, in which case the report says -1.
        const std::int32_t noJoueur = ShellEchange::no_joueur_login ? ShellEchange::no_joueur_login() : -1;
        PostRapport({{"force", "1"},
                     {"file", "timeout_echange_serveur"},
                     {"erreur", erreur},
                     {"idj", idj},
                     {"no_joueur_v2", std::to_string(noJoueur)},
                     {"no_fb_v2", platform::savedPreferences().GetString("FBUID", "")},
                     {"service", service},
                     {"retry", std::to_string(n)},
                     {"retry_max", std::to_string(MAX_POPUP)}});
        Logger::LogError("[ControllerExternalData] Timeout" + erreur);
    }
    ++nb_popup_no_internet;
    // Losses 1 to 3 each open a dialog; the fourth for the same request ends in DECO.
    if (nb_popup_no_internet > MAX_POPUP) {
        _dataFail(static_cast<std::int32_t>(RetourServeur::DECO), std::nullopt);
        return;
    }
    ShellEchange::Dialogue d;
    d.titre = texte(ModelTexte::POPUP_INTERNET_NEEDED_TITRE);
    d.texte = texte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE);
    d.bouton = texte(ModelTexte::POPUP_INTERNET_NEEDED_BOUTON);
    // Tied to the session, so a button pressed after a Clear resends nothing.
    d.action = DeCetteSession(&ControllerExternalData::_resendAction);
    ShellEchange::InstancierPopUp(d);
}

void ControllerExternalData::AfficheOverlayTimeout() { ShellEchange::AfficheErrReseau(); }

// The timer goes as well as the overlay: otherwise a reply after 4 seconds would still be followed
// by the overlay at 10.
void ControllerExternalData::MasqueOverlayTimeout() {
    SetTimeout::Remove(Callback::bindStatic<&ControllerExternalData::AfficheOverlayTimeout>());
    ShellEchange::MasqueErrReseau();
}

// Ends the post only. The time-out, the resend pause and the ping live elsewhere, and Clear stops
// them separately. A www of 0 means no post is out.
void ControllerExternalData::StopTasks() {
    if (www && http_) http_->abort(www);
    www = 0;
}

// The checks run from the crudest to the finest: empty body, marker texts, deciphering, JSON, the
// server's error fields, the models, the id. Each failure returns at once, so _dataFail runs at
// most once per reply.
void ControllerExternalData::_actionComplete(const std::string& rawData) {
    if (!_actionActu) return;
    const A a = _actionActu->num_action;
    const auto json3 = [](const std::string& corps) {
        _dataFail(static_cast<std::int32_t>(RetourServeur::JSON_DATA_ERROR), "MAUVAIS JSON -> " + corps);
    };
    if (rawData.empty()) return json3(rawData);
    // Markers are looked for before deciphering, so a plain error text is recognised for ciphered
    // actions too.
    if (rawData[0] != '{') {
        for (const auto& [marqueur, code] : MARQUEURS)
            if (rawData.find(marqueur) != std::string::npos) return _dataFail(code, std::nullopt);
    }
    // The body is kept in a string of its own (the dispatch may end the
    // transfer that holds rawData); a deciphered one already is.
    std::string corps;
    // A ciphered action may also be answered in clear, which the leading "{" tells. The key comes
    // from this request's own id, whereas its form was built with _old_xml_id. A result that does
    // not start with "{" is dropped, and the raw body then fails as bad JSON.
    if (EstCryptee(a) && rawData[0] != '{') {
        std::string clair = Vigenere::DecrypteVigenere(rawData, GetSecureKey(_xml_id), false);
        if (clair.size() >= 2 && clair[0] == '{') corps = std::move(clair);
    }
    if (corps.empty()) corps = rawData;
    std::optional<platform::Json> reponse;
    // The decoded reply is freed by the cheaper walk whatever the way out.
    struct Liberation {
        std::optional<platform::Json>& r;
        ~Liberation() {
            if (r) platform::releaseJson(*r);
        }
    } liberation{reponse};
    if (corps[0] == '{') reponse = platform::parseJson(corps, nullptr, Settings::PROFONDEUR_MAX_REPONSE);
    if (!reponse || !reponse->is_object()) return json3(corps);

    try {
        if (const auto it = reponse->find("err_navigateur"); it != reponse->end()) {
            if (Utilities::TypeFromServer::GetInt(*it) > 0)
                return _dataFail(static_cast<std::int32_t>(RetourServeur::MULTI_NAVIGATEUR), std::nullopt);
        }
        if (const auto it = reponse->find("erreur_xml_must_retry"); it != reponse->end() && it->is_object()) {
            ++nb_retry;
            const auto id = it->find("xml_id");
            // Both ids must change before the resend, because the form is rebuilt from them: the
            // server's id becomes _old_xml_id and a fresh one identifies the request. An object
            // without "xml_id", or a spent counter, ends in ACTION_NON_VALIDE.
            if (nb_retry <= MAX_RETRY() && id != it->end()) {
                _old_xml_id = Utilities::TypeFromServer::GetInt(*id);
                GetXML_ID();
                _resendAction();
                return;
            }
            return _dataFail(static_cast<std::int32_t>(RetourServeur::ACTION_NON_VALIDE),
                             "WRONG_XML_MAX_RETRY -> " + corps);
        }
    } catch (const Utilities::ConversionError&) {
        // A number the server sent as something else: not usable data.
        return json3(corps);
    }

    // 0 means accepted; another value goes to the shell unchanged, and the body is quoted in a
    // report.
    const std::int32_t resultat = ModelPrincipal::UpdateModels(a, *reponse);
    if (resultat != 0) return _dataFail(resultat, corps);
    // Read after UpdateModels and compared with the id drawn for this request; a difference ends
    // in WRONG_XML.
    if (ModelPrincipal::xml_id != _xml_id)
        return _dataFail(static_cast<std::int32_t>(RetourServeur::WRONG_XML), "MAUVAIS XML_ID -> " + corps);
    Succes(*reponse);
}

// The order matters. The callbacks are copied because the reset may free the action, _old_xml_id
// is saved before _sendNextAction draws a new id, and the slot is freed because _sendNextAction
// returns at once while it is taken. A callback that calls SendAction therefore queues behind a
// request already waiting.
void ControllerExternalData::Succes(const platform::Json& reponse) {
    MasqueOverlayTimeout();
    const auto donnees = _actionActu->callback_data;
    const auto vide = _actionActu->callback_empty;
    _old_xml_id = _xml_id;
    _actionEnCours = false;
    _actionActu.reset();
    nb_retry = nb_timeout = nb_popup_no_internet = 0;
    // The next request leaves before these callbacks run; its reply cannot
    // arrive before a later frame.
    if (!_queue.empty()) _sendNextAction(false);
    donnees(reponse);
    vide();
}

// No text means no report, while an empty text still sends one. The report goes out before the
// shell is told; its transfer is not kept in www, so a Clear does not abort it.
void ControllerExternalData::_dataFail(std::int32_t cas, const std::optional<std::string>& rawData) {
    nb_retry = nb_timeout = 0;
    if (rawData) {
        PostRapport({{"force", "1"},
                     {"file", "erreur_echange_serveur"},
                     {"erreur", "idj:" + std::to_string(ModelJoueur::IDJoueur) + "\n" + Citation(*rawData)}});
    }
    MasqueOverlayTimeout();
    ShellEchange::ResetGameFromError(cas);
}

std::string ControllerExternalData::Citation(std::string_view corps) {
    // Secrets masked over the whole body first, so a cut never leaves part of one.
    std::string texte = Logger::RedactSecrets(corps);
    if (texte.size() <= Settings::TAILLE_MAX_CITATION) return texte;
    // The size test above guarantees a byte at this index. If the limit falls on the second byte
    // of "é" (C3 A9), the loop steps back to C3 and the resize drops both.
    std::size_t fin = Settings::TAILLE_MAX_CITATION;
    while (fin > 0 && (static_cast<unsigned char>(texte[fin]) & 0xC0) == 0x80) --fin;  // whole characters only
    texte.resize(fin);
    return texte;
}

void ControllerExternalData::PostRapport(std::vector<platform::HttpField> champs) {
    // Sent once, outside the queue; the answer is not read.
    const std::string& url = ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(A::ERROR_LOGGER_2)];
    // A report that cannot be sent is dropped silently and not retried.
    if (url.empty() || !http_ || !AdresseWeb::PermisePourEchange(url)) return;
    platform::HttpRequest r;
    r.method = platform::HttpMethod::PostForm;
    r.url = url;
    // Whatever a report quotes (a reply, a form), no secret leaves in it.
    for (auto& c : champs) c.value = SecretFields::IsSecretName(c.name) ? std::string(SecretFields::kMask)
                                                                         : SecretFields::MaskText(c.value);
    r.form = std::move(champs);
    r.timeouts = Logger::kReportTimeouts;
    http_->send(std::move(r), {});
}

// Serves callbacks kept outside this class, which Clear cannot take back.
Callback ControllerExternalData::DeCetteSession(void (*f)()) {
    const std::uint64_t s = session_;
    return Callback::lambda([s, f] {
        if (s == session_) f();
    });
}

// The session grows first, so whatever the later steps set off already counts as old. _actionActu
// stays set, which is why _actionEnCours, not that pointer, tells whether a request is in flight.
void ControllerExternalData::Clear() {
    ++session_;
    StopTasks();
    _queue.clear();
    _actionEnCours = false;
    LoginReady = false;
    nb_retry = nb_timeout = nb_popup_no_internet = 0;
    SetTimeout::Remove(Callback::bindStatic<&ControllerExternalData::_retryAction>());
    SetTimeout::Remove(Callback::bindStatic<&ControllerExternalData::CheckInternetBeforeReSendAction>());
    PingUtility::Stop();
    MasqueOverlayTimeout();
}

// False only lifts the ban on sending; LoginReady, which Clear lowered, has to be set again
// separately.
void ControllerExternalData::SetIsDeco(bool deco) {
    _isDeco = deco;
    if (deco) Clear();
}

// The HTTP client and VERSION_CLIENT are kept. Dropping the generator makes the next draw seed a
// new one.
void ControllerExternalData::ResetForTesting() {
    Clear();
    _isDeco = false;
    ModeInit = true;
    _nbActions = 0;
    _xml_id = _old_xml_id = 0;
    _actionActu.reset();
    _random.reset();
    OnActionQueued = {};
}

bool ControllerExternalData::EstCryptee(ActionsServeur action) {
    return std::find(CryptedActions.begin(), CryptedActions.end(), action) != CryptedActions.end();
}

std::string ControllerExternalData::VersionDepuisApplication(std::string_view version) {
    if (std::count(version.begin(), version.end(), '.') > 1) return std::string(version.substr(0, version.rfind('.')));
    return std::string(version);
}

// 12345 gives "00012345". Drawn ids have at most 8 digits, so the cut matters only for an id from
// elsewhere, such as one named by the server.
std::string ControllerExternalData::GetSecureKey(std::int32_t id) {
    std::string s = std::to_string(id);
    if (s.size() < 8) s.insert(0, 8 - s.size(), '0');
    return s.substr(0, 8);
}

namespace {
constexpr const char* kMasque = "<redacted>";

}  // namespace

// A payload that does not decipher to JSON simply leaves out "decrypted_datas". When a field name
// occurs twice, the last value stays.
std::string ControllerExternalData::FormDataToString(std::string_view corps, std::int32_t old_xml) {
    platform::Json d = platform::Json::object();
    for (const auto& c : Formulaire::DecodeURL(corps)) {
        if (c.nom == "cr_datas") {
            auto payload = platform::parseJson(Vigenere::DecrypteVigenere(c.valeur, GetSecureKey(old_xml), false));
            if (payload) {
                SecretFields::MaskJson(*payload, kMasque);
                d["decrypted_datas"] = std::move(*payload);
            }
        }
        d[c.nom] = Formulaire::EstSecret(c.nom) ? platform::Json(kMasque)
                                                : platform::Json(SecretFields::MaskText(c.valeur));
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    return d.dump(2, ' ', false, platform::Json::error_handler_t::replace);
}
