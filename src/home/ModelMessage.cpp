#include "home/ModelMessage.h"

#include <memory>
#include <utility>

#include "app/ScreenLoader.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/HTML2TMP.h"
#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_GetMessages.h"

using Utilities::ExtensionsDico;

std::shared_ptr<ModelMessage> ModelMessage::FromData(const platform::Json& o) {
    auto m = std::make_shared<ModelMessage>();
    m->ID = ExtensionsDico::GetInt(&o, "num_message", 0);
    // The shown fields (the running number among them): a value of another
    // kind reads as none, so one odd mail never refuses the whole mailbox.
    m->NumElement = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, "num")).value_or(0);
    const auto texte = [&o](const char* key) {
        return ExtensionsDico::TryText(platform::jsonMember(&o, key)).value_or("");
    };
    m->Sujet = texte("sujet");
    m->Etat = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, "etat")).value_or(LU);
    m->Heure = texte("heure_gain");
    m->SetMessageFromServer(texte("contenu"));
    return m;
}

void ModelMessage::SetMessageFromServer(const std::string& html) {
    Message = HTML2TMP::DecodeHtmlChars(HTML2TMP::FromHtmlToTMPMarkup(html, "#0000FC"));
}

void ModelMessage::GetMessageContent(Receveur after) {
    using Choix = PHP_GetMessages::ChoixGetMessage;
    if (Message.empty()) {
        ScreenLoader::ShowOverlay();
        _getMessageContentCompleteAction = std::move(after);
        auto r = std::make_shared<PHP_GetMessages>();
        r->choix = Choix::OuvrirMessage;
        r->id = ID;
        // The overlay comes down with the request even when this message went
        // (a new list) before the reply: the step is not bound to the message.
        const auto vie = lifeToken();
        r->callback_empty = platform::Callback::lambda([vie, self = this] {
            ScreenLoader::HideOverlay();
            if (!vie.expired()) self->contenuRecu();
        });
        ControllerExternalData::SendAction(std::move(r), false);
        return;
    }
    _getMessageContentCompleteAction = {};
    if (NonLu()) {
        auto r = std::make_shared<PHP_GetMessages>();
        r->choix = Choix::MarquerCommeLu;
        r->id = ID;
        r->callback_empty = platform::Callback::lambda(this, [this] { Etat = LU; });
        Etat = LU;
        ControllerExternalData::SendAction(std::move(r), false);
    }
    if (after) after(Message);
}

void ModelMessage::contenuRecu() {
    // A body the reply left empty would send every later opening down this
    // path again and the message would stay unread for ever: a blank body,
    // shown as the empty mail it is, lets the next opening mark it read.
    if (Message.empty()) Message.push_back(' ');
    if (!_getMessageContentCompleteAction) return;
    Receveur suite = std::exchange(_getMessageContentCompleteAction, {});
    suite(Message);
}
