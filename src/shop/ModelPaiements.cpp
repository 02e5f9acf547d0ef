/*
 * Holds the shop catalogue in static state and joins its two sources. LireServeur queues the
 * server's lists and dates, then UpdatePaiement completes single packs with the store's details,
 * so the catalogue has to be in place before the store answers. Screens look packs up through
 * WithID and fetch pictures through one shared loader. Reset returns everything but that loader to
 * its starting values.
 */
#include "shop/ModelPaiements.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ParamServeur.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

// Reads into locals and only queues the assignments, so the static lists stay whole until the
// caller applies them. If a pack throws while being read, the old catalogue is not half replaced.
void ModelPaiements::LireServeur(const Json& infos, EcrituresDifferees& w) {
    if (const Json* l = ExtensionsDico::GetList(&infos, "paiements")) {
        std::vector<std::shared_ptr<ModelPaiement>> packs;
        // An element that is no object is no pack: it is left out.
        for (const Json& e : *l)
            if (e.is_object()) packs.push_back(ModelPaiement::FromObject(e));
        // A list that is present but empty still replaces the old one, after which EstValide is
        // false.
        w.Ajouter([packs = std::move(packs)] { paiements = packs; });
    }
    if (const Json* l = ExtensionsDico::GetList(&infos, "fidelite")) {
        std::vector<ModelOffreFidelite> offres;
        for (const Json& e : *l)
            if (e.is_object()) offres.push_back(ModelOffreFidelite::FromObject(e));
        w.Ajouter([offres = std::move(offres)] { offres_fidelite = offres; });
    }
    if (const Json* o = ExtensionsDico::GetDictionary(&infos, "welcome_pack"))
        w.Ajouter([p = ModelPaiement::FromObject(*o)] { welcome_pack = p; });
    if (const Json* v = platform::jsonMember(&infos, "isPromo"))
        w.Ajouter([b = Utilities::TypeFromServer::TryGetInt(v) == 1] { isPromo = b; });
    // The offers' countdown only shows: an unreadable end keeps the last one.
    w.EntierSiLisible(&infos, "fin", fin);
    w.Entier(&infos, "pts_fidelite", ModelJoueur::PtsFidelite);
}

// Runs the same reader for callers that have no write queue of their own.
void ModelPaiements::FromServeur(const Json& infos) { EcrituresDifferees::Prendre(infos, &LireServeur); }

// An unknown id is ignored. The record is changed in place, so screens sharing it see the new
// price; the search stops at the first match.
void ModelPaiements::UpdatePaiement(const std::string& id, const platform::StoreProductMetadata& m) {
    if (welcome_pack && welcome_pack->id_paiement == id) {
        welcome_pack->UpdateDatas(m);
        return;
    }
    for (auto& p : paiements)
        if (p && p->id_paiement == id) {
            p->UpdateDatas(m);
            return;
        }
}

// "pack5" finds "pack5promo" and the reverse, the first match in list order being returned. An
// unknown id gives null, which callers must check.
std::shared_ptr<ModelPaiement> ModelPaiements::WithID(const std::string& id) {
    if (welcome_pack && welcome_pack->id_paiement == id) return welcome_pack;
    for (auto& p : paiements)
        if (p && (p->id_paiement == id || p->id_paiement + "promo" == id || p->id_paiement == id + "promo")) return p;
    return nullptr;
}

// The end time itself is already too late, the comparison being strict.
bool ModelPaiements::EstValide() { return ModelPrincipal::GetTimeStamp() < fin && !paiements.empty(); }

void ModelPaiements::LoadImagePaiement(const std::string& url, ImageLoader::OnComplete callback) {
    if (!loader) loader = new ImageLoader();
    loader->AddToLoad(ParamServeur::AvecPrefixe(url), std::move(callback), {}, true, false, true, false);
}

// The callback is what identifies the request, so it must be bound to the same method and object
// as in LoadImagePaiement. Before any picture was asked for there is no loader and nothing to do.
void ModelPaiements::AnnulerImagePaiement(const ImageLoader::OnComplete& callback) {
    if (loader) loader->Remove(callback);
}

void ModelPaiements::Reset() {
    // Pictures still waiting belong to the catalogue being dropped.
    if (loader) loader->Clear();
    last_fidelite_status = 0;
    last_payment_gem = 0;
    last_payment_status.clear();
    last_payment_status_absent = false;
    last_payment_benefEUR = 0;
    // Only the catalogue's own references go: a screen still holding a pack keeps a valid record.
    paiements.clear();
    offres_fidelite.clear();
    welcome_pack.reset();
    isPromo = false;
    fin = -1;
}
