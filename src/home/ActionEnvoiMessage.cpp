/*
 * Checks the length of a support mail, sends it, and reports the outcome to the caller. The
 * caller's callback waits in one static slot while LireEnvoiMessage turns the reply into
 * AutoriseLast. envoiTermine reads that flag, so the reply has to be read before it runs.
 */
#include "home/ActionEnvoiMessage.h"

#include <memory>
#include <utility>

#include "app/ScreenLoader.h"
#include "foundation/ExtensionsDico.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_SendMessage.h"
#include "platform/Utf8.h"

using Utilities::ExtensionsDico;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Relies on decode moving pos past one character, so "été" in precomposed letters is 5 bytes but
// counts as 3 and falls short of SUJET_MIN.
std::size_t caracteres(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) platform::utf8::decode(s, pos);
    return n;
}
}  // namespace

void ActionEnvoiMessage::EnvoyerMessage(const std::string& sujet, const std::string& message, Retour after) {
    if (caracteres(sujet) < SUJET_MIN) {
        if (after) after(CasRetour::ErreurSujet, texte(ModelTexte::MESSAGERIE_SUJET_COURT));
        return;
    }
    if (caracteres(message) < MESSAGE_MIN) {
        if (after) after(CasRetour::ErreurMessage, texte(ModelTexte::MESSAGERIE_MESSAGE_COURT));
        return;
    }
    ScreenLoader::ShowOverlay();
    _envoiMessageCompleteAction = std::move(after);
    auto r = std::make_shared<PHP_SendMessage>();
    r->sujet = sujet;
    r->message = message;
    r->callback_empty = platform::Callback::bindStatic<&ActionEnvoiMessage::envoiTermine>();
    ControllerExternalData::SendAction(std::move(r), false);
}

void ActionEnvoiMessage::envoiTermine() {
    const CasRetour cas = AutoriseLast ? CasRetour::Success : CasRetour::ErreurEnvoi;
    const std::string t = texte(AutoriseLast ? ModelTexte::MESSAGERIE_ENVOI_OK : ModelTexte::MESSAGERIE_ENVOI_ERREUR);
    ScreenLoader::HideOverlay();
    if (!_envoiMessageCompleteAction) return;
    // The slot is emptied before the call, so a callback that sends another mail keeps its newly
    // stored callback.
    Retour suite = std::exchange(_envoiMessageCompleteAction, {});
    suite(cas, t);
}

void ActionEnvoiMessage::LireEnvoiMessage(const platform::Json& m, Utilities::EcrituresDifferees& w) {
    const platform::Json* v = ExtensionsDico::GetValue(&m, {"etat", "autorise"});
    // The test runs now and only its bool is captured, so the deferred write needs no JSON. A
    // number 1 counts as refused.
    w.Ajouter([ok = v && v->is_string() && v->get<std::string>() == "1"] { AutoriseLast = ok; });
}

void ActionEnvoiMessage::FromEnvoiMessage(const platform::Json& messagerie) { Utilities::EcrituresDifferees::Prendre(messagerie, &LireEnvoiMessage); }
