#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OperationsEnCours.h"
#include "platform/Callback.h"
#include "platform/HookState.h"
#include "platform/StorePayments.h"
#include "shop/ModelPaiement.h"

// Between the game, the app store and the server: registers the catalogue's
// products with the store, buys a pack, has every charged transaction's
// receipt validated by the server (which alone credits gems) and confirms the
// transaction only once the server has credited it or refused its receipt.
// A transaction the server never answered for stays open and is validated
// again at the next start-up or after the login that follows a reset. Each
// validation carries its own transaction, record, price and caller, so an
// old purchase replayed beside a new one confirms and answers only its own.
// Static state; every step goes to the error log without receipts.
class Boutique {
public:
    // Makes the store ready: fetches the catalogue, registers the products with
    // the store the first time. onReady(true) when ready, false when the store
    // failed. A call while one runs waits for the same result.
    static void InitialiserBoutique(platform::Delegate<bool> onReady, bool forceReinit);
    // Buys one pack: onComplete(true) once the server validated it "OK",
    // false otherwise. A call while a purchase is under way is answered false
    // at once and changes nothing (the return value is false then too).
    static bool BuyConsumable(std::shared_ptr<ModelPaiement> paiement, platform::Delegate<bool> onComplete);
    // A store purchase has been started and not ended (the focus rule reads it).
    static inline bool& AchatEnCours = OperationsEnCours::Achat;
    // Why the last purchase failed (none after a success): the shop asks
    // nothing more of a player who cancelled.
    static inline std::optional<platform::PurchaseFailure> DerniereRaisonEchec;
    // A game reset: the purchase under way, the waiting callbacks and the
    // validations are dropped; the next login validates what is still open.
    static void ResetBoutique();
    static bool IsInitialized();
    // The ids registered with the store: each pack's stripped id and that id
    // followed by "promo", then the welcome pack's id.
    static std::vector<std::string> IdsProduits();
    static std::size_t ValidationsEnCours() { return validations_.size(); }
    // A short hash of a receipt, what logs show of it.
    static std::string Empreinte(const std::string& receipt);

    // The social SDK's purchase log (price, ISO currency) of a validated
    // purchase; the social controller installs it.
    static inline platform::Delegate<float, const std::string&> JournalAchatSocial;
    static platform::HookStates Hooks() { return {{"Boutique.JournalAchatSocial", JournalAchatSocial.isNull()}}; }

    static void ResetForTesting();

    // The store's answers (the listener forwards them).
    static void OnInitialized();
    static void OnInitializeFailed(platform::StoreInitFailure reason);
    static platform::PurchaseResult ProcessPurchase(const platform::StoreProduct& product);
    static void OnPurchaseFailed(const platform::StoreProduct* product, platform::PurchaseFailure reason);

private:
    struct Validation {
        platform::StoreProduct produit;
        std::shared_ptr<ModelPaiement> paiement;
        float prix = 0;
        std::string devise;
        bool aUnAppelant = false;  // the purchase under way waits for this one
        platform::Delegate<bool> appelant;
        bool doublon = false;      // a duplicate transaction's re-validation
    };
    static std::string Cle(const platform::StoreProduct& produit);
    static bool DeLAchatEnCours(const std::string& produitId);
    static void catalogueRecu(std::uint64_t generation);
    static void rafraichirProduits();
    static void finInit(bool ok);
    static void apresInit(bool ok);
    static void DoPurchaseProduct(const std::string& produitId);
    static void envoyerValidation(const std::string& cle, Validation v);
    static void validationRecue(const std::string& cle, std::uint64_t generation);
    static void echecAchat(const platform::StoreProduct* produit, platform::PurchaseFailure raison);
    static void terminer(Validation& v, bool succes);
    static void terminerAchat(bool succes);
    static void rejouerOuverts();

    static inline platform::Delegate<bool> onPaiementComplete_;
    static inline std::vector<platform::Delegate<bool>> attentesInit_;
    static inline bool initEnCours_ = false;
    static inline bool magasinInitialise_ = false;
    static inline std::shared_ptr<ModelPaiement> paiementAchat_;
    static inline std::string produitAchat_;
    static inline bool triedReValidatePending_ = false;
    static inline std::map<std::string, Validation> validations_;
    static inline std::uint64_t generation_ = 0;
    static inline bool rejouerApresLogin_ = false;
};
