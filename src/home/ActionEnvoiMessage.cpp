#include "home/ActionEnvoiMessage.h"

#include "foundation/ExtensionsDico.h"

using Utilities::ExtensionsDico;

void ActionEnvoiMessage::LireEnvoiMessage(const platform::Json& m, Utilities::EcrituresDifferees& w) {
    const platform::Json* v = ExtensionsDico::GetValue(&m, {"etat", "autorise"});
    w.Ajouter([ok = v && v->is_string() && v->get<std::string>() == "1"] { AutoriseLast = ok; });
}

void ActionEnvoiMessage::FromEnvoiMessage(const platform::Json& messagerie) { Utilities::EcrituresDifferees::Prendre(messagerie, &LireEnvoiMessage); }
