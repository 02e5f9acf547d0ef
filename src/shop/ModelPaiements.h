#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ImageLoader.h"
#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"
#include "platform/StorePayments.h"
#include "shop/ModelOffreFidelite.h"
#include "shop/ModelPaiement.h"

// The shop's catalogue (gem packs, loyalty offers, the welcome pack, its end
// time) and the results of the last purchases. Static state for the run.
class ModelPaiements {
public:
    static inline std::int32_t last_fidelite_status = 0;  // result of the last loyalty purchase
    static inline std::int32_t last_payment_gem = 0;      // gems of the last validated payment
    static inline std::string last_payment_status;        // "OK" or another status
    static inline bool last_payment_status_absent = false;  // the last validation reply had no status
    static inline float last_payment_benefEUR = 0;        // revenue in euros of the last payment

    // Records are shared with the screens; a new catalogue replaces whole lists.
    static inline std::vector<std::shared_ptr<ModelPaiement>> paiements;
    static inline std::vector<ModelOffreFidelite> offres_fidelite;
    static inline std::shared_ptr<ModelPaiement> welcome_pack;
    static inline bool isPromo = false;
    static inline std::int32_t fin = -1;  // server time until which the catalogue holds

    // The catalogue object ("infos_paiements"); a key absent or of the wrong
    // kind leaves its field as it was.
    static void FromServeur(const platform::Json& infos);
    static void LireServeur(const platform::Json& infos, Utilities::EcrituresDifferees& ecritures);

    // Completes the record of exactly this store product id (the welcome pack first).
    static void UpdatePaiement(const std::string& id, const platform::StoreProductMetadata& metadata);
    // The record of a store product id, either form of a pack's id; the welcome
    // pack by its exact id only.
    static std::shared_ptr<ModelPaiement> WithID(const std::string& id);
    // Before `fin` (server time) with at least one pack.
    static bool EstValide();

    // A pack's picture through the catalogue's own queue (made on first use):
    // kept on disk, not reloaded, started at once. A relative address goes
    // behind the server's base.
    static void LoadImagePaiement(const std::string& url, ImageLoader::OnComplete callback);
    // Forgets a waiting picture's callback (its tile no longer wants it).
    static void AnnulerImagePaiement(const ImageLoader::OnComplete& callback);

    static void Reset();

private:
    // Kept for the process, as the other shared queues: a download still under
    // way at exit must not be torn down after the services it runs on.
    static inline ImageLoader* loader = nullptr;
};
