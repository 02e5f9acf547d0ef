#include "cave/ModelPreCaverne.h"

#include "foundation/ExtensionsDico.h"

using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

void ModelPreCaverne::LireService(const platform::Json& service, EcrituresDifferees& w) {
    const platform::Json* d = ExtensionsDico::GetDictionary(&service, "datas");
    if (!d) return;
    w.Entier(d, "startActu", startActu);
    w.Entier(d, "total", total);
    w.Entier(d, "prix_total", prix_total);
    if (const platform::Json* l = ExtensionsDico::GetList(d, "data")) w.Ajouter([j = *l] { data = j; });
}

void ModelPreCaverne::FromService(const platform::Json& service) { Utilities::EcrituresDifferees::Prendre(service, &LireService); }

void ModelPreCaverne::Reset() {
    startActu = total = prix_total = 0;
    data.reset();
}
