#include "home/ModelNotifs.h"

#include "foundation/ExtensionsDico.h"

void ModelNotifs::LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& w) {
    const platform::Json* l = Utilities::ExtensionsDico::GetList(&login, "notif");
    if (!l) return;
    std::vector<std::optional<platform::Json>> lues(l->size());
    for (std::size_t i = 0; i < l->size(); ++i)
        if ((*l)[i].is_object()) lues[i] = (*l)[i];
    w.Ajouter([lues = std::move(lues)] { notifs = lues; });
}

void ModelNotifs::FromLogin(const platform::Json& login) { Utilities::EcrituresDifferees::Prendre(login, &LireLogin); }
