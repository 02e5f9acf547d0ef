/*
 * Drives a purchase through asynchronous steps held in static state. Initialisation fetches the
 * catalogue, then registers its ids with the store, and finInit answers the callers that queued
 * meanwhile. A purchase goes from BuyConsumable to the store, comes back through ProcessPurchase
 * or OnPurchaseFailed, and is sent to the server as an entry of validations_ keyed by transaction.
 * The server's answer confirms the transaction and ends in terminer, while a purchase that fails
 * without a validation ends in terminerAchat. Server answers carry the generation they were asked
 * in, so those from before a reset are dropped.
 */
#include "shop/Boutique.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "net/AppsFlyerIntegration.h"
#include "app/GameController.h"
#include "app/ShellServices.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_GetPaiements.h"
#include "net/PHP_ValidePaiement.h"
#include "platform/DeviceServices.h"
#include "shop/ModelPaiements.h"

using platform::PurchaseFailure;
using platform::PurchaseResult;
using platform::StoreProduct;

namespace {

platform::StorePaymentService& magasin() { return platform::DeviceServices::Store(); }

// The store's listener: lives for the whole run, as the store may answer late.
class Ecouteur : public platform::StoreListener {
public:
    void OnInitialized() override { Boutique::OnInitialized(); }
    void OnInitializeFailed(platform::StoreInitFailure r) override { Boutique::OnInitializeFailed(r); }
    PurchaseResult ProcessPurchase(const StoreProduct& p) override { return Boutique::ProcessPurchase(p); }
    void OnPurchaseFailed(const StoreProduct* p, PurchaseFailure r) override { Boutique::OnPurchaseFailed(p, r); }
};
Ecouteur& ecouteur() {
    static Ecouteur e;
    return e;
}

void afficherEchec() {
    Logger::LogErrorToServer("[Boutique] dialog 1356/1357");
    ViewManager::AffichePopupSTD_NO_BTN(ModelTexte::GetTexte(1356), ModelTexte::GetTexte(1357).value_or(""), true);
}

}  // namespace

// FNV-1a over the receipt's bytes, with the 64-bit product wrapping on overflow. The upper 32 bits
// are printed, so the buffer holds eight hex digits and the terminator.
std::string Boutique::Empreinte(const std::string& receipt) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : receipt) h = (h ^ c) * 1099511628211ULL;
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08llx", static_cast<unsigned long long>(h >> 32));
    return buf;
}

// The key must be the same at each delivery of a transaction, as ProcessPurchase finds a running
// validation by it. Without a transaction id the receipt's hash takes its place, and the prefix
// marks it as such.
std::string Boutique::Cle(const StoreProduct& p) {
    return p.transactionId.empty() ? "recu:" + Empreinte(p.receipt) : p.transactionId;
}

bool Boutique::IsInitialized() { return magasinInitialise_ && ModelPaiements::EstValide(); }

std::vector<std::string> Boutique::IdsProduits() {
    std::vector<std::string> ids;
    for (const auto& p : ModelPaiements::paiements) {
        // The catalogue list may hold null entries, which give no id.
        if (!p) continue;
        ids.push_back(p->id_paiement_stripped());
        // A stripped id "pack1" registers both "pack1" and "pack1promo".
        ids.push_back(p->id_paiement_stripped() + "promo");
    }
    if (ModelPaiements::welcome_pack) ids.push_back(ModelPaiements::welcome_pack->id_paiement);
    return ids;
}

// --- initialisation

void Boutique::InitialiserBoutique(platform::Delegate<bool> onReady, bool forceReinit) {
    Logger::LogErrorToServer("[Boutique] InitialiserBoutique");
    if (!forceReinit && IsInitialized()) {
        Logger::LogErrorToServer("[Boutique] Déjà initialisé");
        if (onReady) onReady(true);
        rejouerOuverts();
        return;
    }
    // Queued before the running check, so the first caller and those that come later are all
    // answered by the same finInit.
    if (onReady) attentesInit_.push_back(std::move(onReady));
    // A second initialisation would register the store twice: it waits for the first.
    if (initEnCours_) {
        Logger::LogErrorToServer("[Boutique] InitialiserBoutique already running, waiting for it");
        return;
    }
    initEnCours_ = true;
    auto req = std::make_shared<PHP_GetPaiements>();
    // The generation is captured by value at sending; catalogueRecu compares it with the current
    // one to drop an answer that a reset has overtaken.
    req->callback_empty = platform::Callback::lambda([g = generation_] { catalogueRecu(g); });
    ControllerExternalData::SendAction(req, false);
}

void Boutique::catalogueRecu(std::uint64_t generation) {
    if (generation != generation_) return;
    Logger::LogErrorToServer("[Boutique] PaiementServeurRecus", magasinInitialise_);
    // A forced call on a registered store refreshes the product data and ends here, without a
    // second Initialise.
    if (magasinInitialise_) {
        Logger::LogErrorToServer("[Boutique] refreshing products");
        rafraichirProduits();
        finInit(true);
        return;
    }
    Logger::LogErrorToServer("[Boutique] Initialize IAP Builder");
    // The initialisation stays open after this call: OnInitialized or OnInitializeFailed ends it
    // through finInit.
    magasin().Initialise(IdsProduits(), &ecouteur());
}

void Boutique::rafraichirProduits() {
    for (const auto& p : magasin().Products()) ModelPaiements::UpdatePaiement(p.id, p.metadata);
}

void Boutique::OnInitialized() {
    Logger::LogErrorToServer("[Boutique] OnInitialized SUCESS");
    magasinInitialise_ = true;
    rafraichirProduits();
    // After a reset the store may still answer an initialisation nobody waits for: the store is
    // marked ready, but there is no caller to answer.
    if (initEnCours_) finInit(true);
}

void Boutique::OnInitializeFailed(platform::StoreInitFailure reason) {
    Logger::LogErrorToServer("[Boutique] OnInitializeFailed", "reason", platform::StoreInitFailureName(reason));
    if (initEnCours_) finInit(false);
}

void Boutique::finInit(bool ok) {
    initEnCours_ = false;
    // The flag is lowered and the list taken out before any callback runs, so a callback may call
    // InitialiserBoutique again without changing the list being walked.
    auto attentes = std::move(attentesInit_);
    attentesInit_.clear();
    for (auto& cb : attentes) cb(ok);
    if (ok) rejouerOuverts();
}

// After a reset the store does not deliver again what it delivered already:
// every product still holding a receipt is validated as at start-up.
void Boutique::rejouerOuverts() {
    if (!rejouerApresLogin_ || !magasinInitialise_) return;
    // Lowered before the loop, so one reset leads to one replay however often the shop is
    // initialised afterwards.
    rejouerApresLogin_ = false;
    for (const auto& p : magasin().Products())
        if (p.hasReceipt) {
            Logger::LogErrorToServer("[Boutique] open purchase validated again", p.id, p.transactionId);
            ProcessPurchase(p);
        }
}

// --- a purchase

bool Boutique::BuyConsumable(std::shared_ptr<ModelPaiement> p, platform::Delegate<bool> onComplete) {
    Logger::LogErrorToServer("[Boutique] BuyConsumable", AchatEnCours);
    // Nothing of the purchase under way changes: its caller, record and price stay.
    if (AchatEnCours) {
        Logger::LogErrorToServer("[Boutique] BuyConsumable: FAIL. Achat en cours.");
        if (onComplete) onComplete(false);
        return false;
    }
    // Kept from here on, so that the failure paths below can answer through terminerAchat. A
    // validation takes it over later.
    onPaiementComplete_ = std::move(onComplete);
    DerniereRaisonEchec.reset();
    if (!p) {
        Logger::LogErrorToServer("[Boutique] BuyConsumable aucun paiement a acheter");
        // The purchase isn't marked as started yet, but echecAchat still shows the dialog and
        // answers the caller with false.
        echecAchat(nullptr, PurchaseFailure::Unknown);
        return false;
    }
    AchatEnCours = true;  // also while the store initialises first
    triedReValidatePending_ = false;
    paiementAchat_ = p;
    produitAchat_ = p->id_paiement;
    if (!IsInitialized()) {
        Logger::LogErrorToServer("[Boutique] BuyConsumable reinitilaiser la boutique avant lancement du paiement");
        // apresInit is bound without arguments and finds the purchase again in paiementAchat_ and
        // produitAchat_, which must be set before this call.
        InitialiserBoutique(platform::Delegate<bool>::bindStatic<&Boutique::apresInit>(), false);
        return true;
    }
    Logger::LogErrorToServer("[Boutique] BuyConsumable lancement du paiement", produitAchat_);
    DoPurchaseProduct(produitAchat_);
    // True says that the purchase was started, not that it succeeded: DoPurchaseProduct may
    // already have answered onComplete with false.
    return true;
}

void Boutique::apresInit(bool ok) {
    // The purchase may have ended while the shop was initialising; there is then nobody left to
    // answer.
    if (!AchatEnCours) return;
    if (!ok) {
        Logger::LogErrorToServer("[Boutique] BuyConsumable: FAIL. Not initialized.");
        // An empty id takes the product-not-found path, so the dialog and the caller's answer come
        // from one place.
        DoPurchaseProduct({});
        return;
    }
    // The catalogue was fetched again and may hold a new record object for this id.
    // DeLAchatEnCours compares records by pointer, so the kept one must be the current one.
    if (auto p = ModelPaiements::WithID(produitAchat_)) {
        paiementAchat_ = p;
        produitAchat_ = p->id_paiement;
        Logger::LogErrorToServer("[Boutique] BuyConsumable boutique reinitilaisée -> lancement du paiement", produitAchat_);
        DoPurchaseProduct(produitAchat_);
    } else {
        Logger::LogErrorToServer("[Boutique] BuyConsumable boutique reinitilaisée -> aucun paiement avec cet ID",
                                 produitAchat_);
        DoPurchaseProduct({});
    }
}

void Boutique::DoPurchaseProduct(const std::string& id) {
    Logger::LogErrorToServer("[Boutique] DoPurchaseProduct", id);
    std::optional<StoreProduct> p;
    // The store is asked only once it is ready and for a real id; otherwise p stays empty and the
    // purchase fails below.
    if (magasinInitialise_ && !id.empty()) p = magasin().Product(id);
    if (p && p->availableToPurchase) {
        GameController::ExtendInactivityCheck();
        magasin().InitiatePurchase(id);
        // The purchase remains under way: the store's answer comes later through ProcessPurchase
        // or OnPurchaseFailed.
        return;
    }
    Logger::LogErrorToServer("[Boutique] BuyConsumable: FAIL. produit non trouvé ou non disponible a l'achat",
                             p ? p->id : std::string("null"));
    echecAchat(nullptr, PurchaseFailure::Unknown);
}

// An id also matches when the catalogue resolves it to the record being bought, even if it is
// spelled differently. The null check comes first, so an unknown id that resolves to nothing can't
// match.
bool Boutique::DeLAchatEnCours(const std::string& id) {
    if (!AchatEnCours || !paiementAchat_) return false;
    return id == produitAchat_ || ModelPaiements::WithID(id) == paiementAchat_;
}

// Returns Pending on every path, since the transaction is confirmed in validationRecue, after the
// server's answer.
PurchaseResult Boutique::ProcessPurchase(const StoreProduct& p) {
    Logger::LogErrorToServer("[Boutique] ProcessPurchase", p.id, p.transactionId, p.hasReceipt ? Empreinte(p.receipt) : "");
    if (p.id.empty()) {
        Logger::LogErrorToServer("[Boutique] ProcessPurchase données manquantes -> PENDING");
        return PurchaseResult::Pending;
    }
    // True only while the caller's callback is still here to be handed over. A purchase started
    // without a callback is dealt with separately further down.
    const bool achat = DeLAchatEnCours(p.id) && onPaiementComplete_;
    // Paid and not yet credited: the transaction stays open for a later delivery.
    if (!p.hasReceipt || p.receipt.empty()) {
        Logger::LogErrorToServer("[Boutique] ProcessPurchase: FAIL. Pas de recu -> PENDING", p.id);
        // The caller is told false without a dialog, and the purchase state is freed for another
        // try.
        if (DeLAchatEnCours(p.id)) terminerAchat(false);
        return PurchaseResult::Pending;
    }
    const std::string cle = Cle(p);
    if (auto it = validations_.find(cle); it != validations_.end()) {
        Logger::LogErrorToServer("[Boutique] ProcessPurchase paiement déjà en cours de validation -> PENDING", p.id,
                                 p.transactionId);
        // A second delivery sends no second request. If a replay started this validation, the
        // purchase under way attaches its caller to it; a caller already attached is never
        // replaced.
        if (achat && !it->second.aUnAppelant) {
            it->second.aUnAppelant = true;
            it->second.appelant = std::exchange(onPaiementComplete_, {});
        }
        return PurchaseResult::Pending;
    }
    Logger::LogErrorToServer("[Boutique] ProcessPurchase Lancement de la validation serveur", p.id, p.transactionId);
    Validation v;
    // The product is copied because confirming it needs it long after this call has returned.
    v.produit = p;
    v.paiement = DeLAchatEnCours(p.id) ? paiementAchat_ : ModelPaiements::WithID(p.id);
    if (!v.paiement)
        Logger::LogErrorToServer("[Boutique] ProcessPurchase Pas de paiement correspondant, validated with the store's price",
                                 p.id);
    // The server checks the receipt, not the record: a record not completed by
    // the store (or none) takes the product's own price and currency.
    if (v.paiement && !v.paiement->currency.empty()) {
        v.prix = static_cast<float>(v.paiement->prix_currency);
        v.devise = v.paiement->currency;
    } else {
        v.prix = static_cast<float>(p.metadata.localizedPrice);
        v.devise = p.metadata.isoCurrencyCode;
    }
    if (achat) {
        v.aUnAppelant = true;
        // The callback moves into the entry, so another delivery can't take it and the caller is
        // answered once.
        v.appelant = std::exchange(onPaiementComplete_, {});
    } else if (DeLAchatEnCours(p.id)) {
        v.aUnAppelant = true;  // the purchase under way, whose caller gave no callback
    }
    envoyerValidation(cle, std::move(v));
    return PurchaseResult::Pending;
}

void Boutique::envoyerValidation(const std::string& cle, Validation v) {
    auto req = std::make_shared<PHP_ValidePaiement>();
    req->id_paiement = v.produit.id;
    req->receipt = v.produit.receipt;
    req->code_devise = v.devise;
    req->prix_devise = v.prix;
    // Captures the key rather than the entry, which validationRecue looks up when the answer
    // arrives. After a reset the entry is gone and the generation differs.
    req->callback_empty = platform::Callback::lambda([cle, g = generation_] { validationRecue(cle, g); });
    // Stored before sending, so that even an immediate answer finds its entry. The request's
    // fields are filled first because this line empties v.
    validations_[cle] = std::move(v);
    ControllerExternalData::SendAction(req, false);
}

void Boutique::validationRecue(const std::string& cle, std::uint64_t generation) {
    if (generation != generation_) return;
    auto it = validations_.find(cle);
    if (it == validations_.end()) return;
    // Taken out of the map before anything is called back, because a callback may start a purchase
    // or reset the shop and so change validations_.
    Validation v = std::move(it->second);
    validations_.erase(it);
    const std::string statut = ModelPaiements::last_payment_status;
    Logger::LogErrorToServer("[Boutique] OnValidationComplete", v.produit.id, v.produit.transactionId,
                             ModelPaiements::last_payment_status_absent ? std::string("(none)") : statut);
    if (ModelPaiements::last_payment_status_absent) {
        // Nothing says whether the server credited it: the transaction stays
        // open and is validated again at the next replay.
        Logger::LogErrorToServer("[Boutique] OnValidationComplete without a status -> PENDING", v.produit.id);
        if (v.doublon) afficherEchec();
        terminer(v, false);
        return;
    }
    // Credited, or its receipt refused for good: the store may close it.
    magasin().ConfirmPendingPurchase(v.produit);
    // Any other status still confirms the transaction above, but the caller is answered false.
    const bool ok = statut == "OK";
    if (ok) {
        // This report takes the server's euro amount, while the social log gets the price and
        // currency kept with the validation.
        AppsFlyerIntegration::SendPurchase("EUR", ModelPaiements::last_payment_benefEUR, ModelPaiements::last_payment_gem);
        if (JournalAchatSocial) JournalAchatSocial(v.prix, v.devise);
    }
    else if (v.doublon) afficherEchec();
    terminer(v, ok);
}

void Boutique::OnPurchaseFailed(const StoreProduct* p, PurchaseFailure reason) {
    Logger::LogErrorToServer("[Boutique] OnPurchaseFailed: FAIL. Product:", p ? p->storeSpecificId : std::string("null"),
                             "reason", platform::PurchaseFailureName(reason));
    // A late failure that no purchase waits for any more.
    if (!AchatEnCours) return;
    echecAchat(p, reason);
}

void Boutique::echecAchat(const StoreProduct* p, PurchaseFailure reason) {
    // Set before the caller is answered, so its callback can read why the purchase failed. A
    // player's own cancellation shows no dialog.
    DerniereRaisonEchec = reason;
    bool message = reason != PurchaseFailure::UserCancelled;
    if (reason == PurchaseFailure::DuplicateTransaction) {
        // The earlier transaction of this product is paid: it is validated, never
        // closed unvalidated nor bought a second time.
        if (p && p->hasReceipt && !p->receipt.empty() && !triedReValidatePending_) {
            Logger::LogErrorToServer("[Boutique] DUPLICATE TRANSACTION, Valider le paiement coté serveur", p->id,
                                     p->transactionId);
            // One re-validation is allowed per purchase: a second duplicate failure skips this
            // branch, shows the dialog and answers false.
            triedReValidatePending_ = true;
            const std::string cle = Cle(*p);
            if (auto it = validations_.find(cle); it != validations_.end()) {
                // The running validation is reused. The mark makes validationRecue show the
                // failure dialog if it isn't credited.
                it->second.doublon = true;
                if (!it->second.aUnAppelant) {
                    it->second.aUnAppelant = true;
                    it->second.appelant = std::exchange(onPaiementComplete_, {});
                }
                return;
            }
            Validation v;
            v.produit = *p;
            v.paiement = paiementAchat_ ? paiementAchat_ : ModelPaiements::WithID(p->id);
            if (v.paiement && !v.paiement->currency.empty()) {
                v.prix = static_cast<float>(v.paiement->prix_currency);
                v.devise = v.paiement->currency;
            } else {
                v.prix = static_cast<float>(p->metadata.localizedPrice);
                v.devise = p->metadata.isoCurrencyCode;
            }
            v.doublon = true;
            v.aUnAppelant = true;
            v.appelant = std::exchange(onPaiementComplete_, {});
            envoyerValidation(cle, std::move(v));
            // The purchase isn't over: AchatEnCours stays true until terminer runs with the
            // server's answer.
            return;
        }
        Logger::LogErrorToServer("[Boutique] DUPLICATE TRANSACTION, left open for the next replay",
                                 p ? p->id : std::string("null"));
    }
    if (message) afficherEchec();
    terminerAchat(false);
}

// --- ends

void Boutique::terminer(Validation& v, bool succes) {
    Logger::LogErrorToServer("[Boutique] CallOnComplete", succes, v.produit.id);
    if (v.aUnAppelant) {
        // The purchase state is cleared before the callback runs, so the callback can start the
        // next purchase. This also happens when the caller gave no callback.
        AchatEnCours = false;
        triedReValidatePending_ = false;
        paiementAchat_.reset();
        produitAchat_.clear();
        if (auto cb = std::move(v.appelant)) cb(succes);
        return;
    }
    Logger::LogErrorToServer("[Boutique] pas de OnComplete sur le paiement");
    // A purchase no caller waits for (one of an earlier run): its gain alone.
    if (succes && ModelPaiements::last_payment_gem > 0 && ModelPaiements::last_payment_status == "OK")
        ShellServices::Get().AnimeGainGems("+ " + std::to_string(ModelPaiements::last_payment_gem));
    // Cleared once shown, so this gain isn't announced again. With a caller the function has
    // returned above and leaves both values for the callback to read.
    ModelPaiements::last_payment_gem = 0;
    ModelPaiements::last_payment_status.clear();
}

// Ends a purchase whose callback was not handed to a validation. The exchange empties the member
// before the call, so a callback that buys again doesn't have its new callback overwritten.
void Boutique::terminerAchat(bool succes) {
    Logger::LogErrorToServer("[Boutique] CallOnComplete", succes);
    AchatEnCours = false;
    triedReValidatePending_ = false;
    paiementAchat_.reset();
    produitAchat_.clear();
    if (auto cb = std::exchange(onPaiementComplete_, {})) cb(succes);
}

// Waiting callbacks are dropped without being called. The store's registration is kept, so the
// next initialisation only refreshes the products.
void Boutique::ResetBoutique() {
    AchatEnCours = false;
    onPaiementComplete_ = {};
    attentesInit_.clear();
    initEnCours_ = false;
    validations_.clear();
    paiementAchat_.reset();
    produitAchat_.clear();
    triedReValidatePending_ = false;
    // Requests already sent can't be recalled; the new number makes catalogueRecu and
    // validationRecue ignore their answers.
    ++generation_;
    // The store will not deliver again what it delivered this run.
    rejouerApresLogin_ = magasinInitialise_;
}

void Boutique::ResetForTesting() {
    ResetBoutique();
    // Forgets the registration too, so the next initialisation calls the store's Initialise again.
    magasinInitialise_ = false;
    rejouerApresLogin_ = false;
}
