#include "home/ModelMessages.h"

#include "foundation/ExtensionsDico.h"
#include "net/ModelJoueur.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

void ModelMessages::LireGetMessages(const Json& m, EcrituresDifferees& w) {
    if (const Json* l = ExtensionsDico::GetList(&m, "liste")) {
        std::vector<ModelMessage> liste;
        for (const auto& e : *l)
            if (e.is_object()) liste.push_back(ModelMessage::FromObject(e));
        w.Ajouter([liste = std::move(liste)] { ListeMessages = liste; });
    } else if (const Json* msg = ExtensionsDico::GetDictionary(&m, "message")) {
        const std::int32_t num = ExtensionsDico::GetInt(msg, "num_message", 0);
        std::string corps = ExtensionsDico::GetString(msg, "value", "");
        w.Ajouter([num, corps = std::move(corps)] {
            if (!ListeMessages) return;
            for (auto& mail : *ListeMessages)
                if (mail.num_message == num) mail.value = corps;
        });
    }
    w.Entier(ExtensionsDico::GetDictionary(&m, "maj"), "nouveau_mail", ModelJoueur::NewMail);
}

void ModelMessages::FromGetMessages(const platform::Json& messages) { Utilities::EcrituresDifferees::Prendre(messages, &LireGetMessages); }
