#include "shop/ModelPaiements.h"

#include "foundation/ExtensionsDico.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

void ModelPaiements::LireServeur(const Json& infos, EcrituresDifferees& w) {
    if (const Json* l = ExtensionsDico::GetList(&infos, "paiements")) w.Ajouter([j = *l] { paiements = j; });
    if (const Json* l = ExtensionsDico::GetList(&infos, "fidelite")) w.Ajouter([j = *l] { offres_fidelite = j; });
    if (const Json* v = platform::jsonMember(&infos, "welcome_pack")) w.Ajouter([j = *v] { welcome_pack = j; });
    w.Drapeau(&infos, "isPromo", isPromo);
    w.Entier(&infos, "fin", fin);
    w.Entier(&infos, "pts_fidelite", pts_fidelite);
}

void ModelPaiements::FromServeur(const platform::Json& infos) { Utilities::EcrituresDifferees::Prendre(infos, &LireServeur); }

void ModelPaiements::Reset() {
    last_fidelite_status = 0;
    last_payment_gem = 0;
    last_payment_status.clear();
    last_payment_benefEUR = 0;
    paiements.reset();
    offres_fidelite.reset();
    welcome_pack.reset();
    isPromo = false;
    fin = -1;
    pts_fidelite = 0;
}
