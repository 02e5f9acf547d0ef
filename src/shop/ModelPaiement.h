#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Json.h"
#include "platform/StorePayments.h"

// One gem pack: what the server sells under one store product id, completed
// by the store with its localised price, title and currency.
class ModelPaiement {
public:
    std::int32_t gem_payant = 0;
    std::int32_t gem_offert_normal = 0;
    std::int32_t gem_offert_promo = 0;
    bool is_promo = false;
    std::string id_paiement;  // the store product id; a promotional pack's ends in "promo"
    std::string image;        // the picture's address

    // From the store.
    std::string titre;
    std::string description;
    std::string prix;
    std::string currency;
    double prix_currency = 0;

    std::int32_t Gem() const { return gem_payant + gem_offert_normal; }
    // May be negative when the promotional bonus is the smaller one.
    std::int32_t GemEnPlus() const { return is_promo ? gem_offert_promo - gem_offert_normal : 0; }
    std::string id_paiement_stripped() const;

    // Every key optional; numbers read leniently (a value that cannot be read throws).
    static std::shared_ptr<ModelPaiement> FromObject(const platform::Json& objet);
    void UpdateDatas(const platform::StoreProductMetadata& metadata);
};
