/*
 * Reads mailbox replies into the shared ListeMessages and looks mails up by number.
 * FromGetMessages passes LireGetMessages to EcrituresDifferees, and the changes are queued as
 * writes while the JSON is being read. A list reply replaces the mails, a single message fills the
 * body of one already listed, and either may carry a new unread count.
 */
#include "home/ModelMessages.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"
#include "net/ModelJoueur.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

void ModelMessages::LireGetMessages(const Json& m, EcrituresDifferees& w) {
    if (const Json* l = ExtensionsDico::GetList(&m, "liste")) {
        Liste liste;
        // An entry that is not an object carries no mail.
        for (const auto& e : *l)
            if (e.is_object()) liste.push_back(ModelMessage::FromData(e));
        w.Ajouter([liste = std::move(liste)] {
            // A row may still hold an old mail, so its pending receiver is cleared rather than
            // left to die with the list.
            if (ListeMessages)
                for (auto& mail : *ListeMessages) mail->Dispose();
            ListeMessages = liste;
        });
    } else if (const Json* msg = ExtensionsDico::GetDictionary(&m, "message")) {
        const std::int32_t num = ExtensionsDico::GetInt(msg, "num_message", 0);
        std::string corps = ExtensionsDico::GetString(msg, "value", "");
        // The mail is looked up when the write runs; a number not in the list then is ignored.
        w.Ajouter([num, corps = std::move(corps)] {
            if (auto mail = GetMessageByID(num)) mail->SetMessageFromServer(corps);
        });
    }
    if (const Json* maj = ExtensionsDico::GetDictionary(&m, "maj")) {
        // The new-mail count is only shown: an unreadable one leaves the count as it was.
        const std::int32_t n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(maj, "nouveau_mail")).value_or(-1);
        // A count of 0 is written too; a -1 sent by the server is passed over like an unreadable
        // one.
        if (n != -1) w.Ajouter([n] { ModelJoueur::NewMail = n; });
    }
}

void ModelMessages::FromGetMessages(const platform::Json& messages) { Utilities::EcrituresDifferees::Prendre(messages, &LireGetMessages); }

std::shared_ptr<ModelMessage> ModelMessages::GetMessageByID(std::int32_t id) {
    if (!ListeMessages) return nullptr;
    for (const auto& mail : *ListeMessages)
        if (mail && mail->ID == id) return mail;
    return nullptr;
}

void ModelMessages::Reset() {
    if (ListeMessages)
        for (auto& mail : *ListeMessages) mail->Dispose();
    ListeMessages.reset();
}
