/*
 * Runs the opening flow of the shop, from the request to open it to the single callback that tells
 * the requester it has closed. An ordinary opening asks the server for promotions, may show a
 * commercial pop-up first, then gets the store ready and shows BoutiqueView; a direct one skips
 * the promotions. Each step continues in the callback of the one before, with the screen overlay
 * up while it waits. The paths that end the flow go through BoutiqueClosed, which hands the stored
 * callback back once.
 */
#include "shop/ComportementBoutique.h"

#include <memory>
#include <string>

#include "app/PopUpsManager.h"
#include "app/PopUpTemplates.h"
#include "app/ResetSteps.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "home/ModelPopups.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_UpdateOffresPromo.h"
#include "shop/Boutique.h"
#include "shop/BoutiqueView.h"
#include "shop/DataPopUp_WelcomeAndFreeOffer.h"
#include "shop/ModelPaiements.h"
#include "shop/PasAssezDeGems.h"

using platform::Callback;
using Son = SFXManager::SonsSFX;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

// Stores the callback in place of the previous one, which is dropped without being called. Direct
// openings go straight to the store; others wait for promotionsRecues.
void ComportementBoutique::AfficherBoutique(Callback boutiqueClosed, bool directBoutique) {
    OnBoutiqueClosed = std::move(boutiqueClosed);
    if (directBoutique) {
        DoAfficheBoutique();
        return;
    }
    ScreenLoader::ShowOverlay();
    auto r = std::make_shared<PHP_UpdateOffresPromo>();
    r->callback_empty = Callback::bindStatic<&ComportementBoutique::promotionsRecues>();
    ControllerExternalData::SendAction(std::move(r), false);
}

void ComportementBoutique::ReAfficherBoutique() {
    // Copied before the call because AfficherBoutique writes its argument back into
    // OnBoutiqueClosed; the original requester is thus still told when the reopened shop closes.
    Callback c = OnBoutiqueClosed;
    AfficherBoutique(std::move(c), false);
}

void ComportementBoutique::AfficherBoutiqueFromPopupPromo() { DoAfficheBoutique(); }

// A commercial pop-up sells through the store, so the store is prepared before the pop-up shows.
// Without one, DoAfficheBoutique prepares it.
void ComportementBoutique::promotionsRecues() {
    if (ModelPopups::HasPopupCommercial()) {
        // The overlay stays up while the store gets ready.
        Boutique::InitialiserBoutique(platform::Delegate<bool>::bindStatic<&ComportementBoutique::magasinPretCommercial>(),
                                      false);
        return;
    }
    ScreenLoader::HideOverlay();
    DoAfficheBoutique();
}

// A store that fails here ends the flow without a message, unlike magasinPret: the player has not
// seen the shop yet.
void ComportementBoutique::magasinPretCommercial(bool ok) {
    if (!ok) {
        BoutiqueClosed();
        return;
    }
    ScreenLoader::HideOverlay();
    // Tested again because the first test was made before the wait for the store, and the pointer
    // is checked before it is read.
    if (ModelPopups::HasPopupCommercial() && ModelPopups::PopupCommercial) {
        const auto& offre = *ModelPopups::PopupCommercial;
        // Without the welcome pop-up's template the shop opens in its place.
        if (offre.type == "welcome_offer" && PopUpTemplates::Has(KindOfPopup::WelcomeAndFreeOffers)) {
            PopUpsManager::InstancierPopUp(DataPopUp_WelcomeAndFreeOffer::FromWelcomeOffer(
                offre, Callback::bindStatic<&ComportementBoutique::AchatWelcome>(),
                Callback::bindStatic<&ComportementBoutique::DoAfficheBoutique>()));
            return;
        }
        if (offre.type == "promo_offer") {
            ViewManager::AffichePopupPromotion(Callback::bindStatic<&ComportementBoutique::BoutiqueClosed>(), true);
            return;
        }
    }
    DoAfficheBoutique();
}

// The overlay goes up again here, since some paths arrive with it already hidden; magasinPret
// takes it down.
void ComportementBoutique::DoAfficheBoutique() {
    ScreenLoader::ShowOverlay();
    // Forced: the catalogue is fetched again at every opening.
    Boutique::InitialiserBoutique(platform::Delegate<bool>::bindStatic<&ComportementBoutique::magasinPret>(), true);
}

void ComportementBoutique::magasinPret(bool ok) {
    ScreenLoader::HideOverlay();
    if (!ok) {
        ViewManager::AffichePopupSTD_NO_BTN(texte(ModelTexte::BOUTIQUE_MAGASIN_ECHEC_TITRE),
                                            texte(ModelTexte::BOUTIQUE_MAGASIN_ECHEC_TEXTE), false, {}, false,
                                            Son::PopupSTD);
        BoutiqueClosed();
        return;
    }
    // Redrawn before Show, because showing a panel that is already open does not redraw it and
    // would leave the old catalogue on its tiles.
    BoutiqueView::UpdateBoutique();
    BoutiqueView::Show();
}

// Also reached from the panel's hidden state. The callback is taken out and the member emptied
// before the call, so the callback may open the shop again with one of its own, and a second
// closing finds nothing to run.
void ComportementBoutique::BoutiqueClosed() {
    Logger::LogError("[ComportementBoutique] BoutiqueClosed");
    ScreenLoader::HideOverlay();
    Callback c = std::move(OnBoutiqueClosed);
    OnBoutiqueClosed = {};
    if (c) c();
}

void ComportementBoutique::AchatWelcome() {
    if (achatWelcomeEnCours_) return;
    // Set before buying, so that an answer given within the call is accepted by achatWelcomeFini;
    // the test after a refusal then sees whether it already came.
    achatWelcomeEnCours_ = true;
    ScreenLoader::ShowOverlay();
    if (!Boutique::BuyConsumable(ModelPaiements::welcome_pack,
                                 platform::Delegate<bool>::bindStatic<&ComportementBoutique::achatWelcomeFini>())) {
        // Refused at once (no welcome pack, a purchase under way): nothing was
        // bought, and the answer already came or never will.
        if (achatWelcomeEnCours_) achatWelcomeFini(false);
    }
}

void ComportementBoutique::achatWelcomeFini(bool ok) {
    // Drops a second answer, and one that arrives after ResetAll has cleared the flag.
    if (!achatWelcomeEnCours_) return;
    achatWelcomeEnCours_ = false;
    ScreenLoader::HideOverlay();
    if (ok) {
        // The flow ends only once the gain has played, because BoutiqueClosed is passed on as the
        // animation's end callback.
        BoutiqueView::AchatOKExternal(Callback::bindStatic<&ComportementBoutique::BoutiqueClosed>());
        return;
    }
    // A purchase the player cancelled asks nothing more of him: the opening ends.
    if (Boutique::DerniereRaisonEchec == platform::PurchaseFailure::UserCancelled) {
        BoutiqueClosed();
        return;
    }
    // BoutiqueClosed goes with the pop-up as its callback instead of being called here, so the
    // message comes before the end of the flow.
    ViewManager::AffichePopupSTD_NO_BTN(texte(ModelTexte::BOUTIQUE_ECHEC_TITRE), texte(ModelTexte::BOUTIQUE_ECHEC_TEXTE),
                                        true, Callback::bindStatic<&ComportementBoutique::BoutiqueClosed>(), false,
                                        Son::PopupSTD);
}

// The stored callback is dropped, not called: after a reset the requester is not told of a
// closing.
void ComportementBoutique::ResetAll() {
    OnBoutiqueClosed = {};
    achatWelcomeEnCours_ = false;
}

// Plugs the shop into the shell's service table and the reset steps, so that other code can open,
// close or reset it without including its headers.
void ComportementBoutique::InstallHooks() {
    auto& s = ShellServices::Get();
    s.AfficherBoutique = [](Callback c, bool direct) { AfficherBoutique(std::move(c), direct); };
    s.ReAfficherBoutique = [] { ReAfficherBoutique(); };
    s.BoutiqueClosed = [] { BoutiqueClosed(); };
    s.ShowPasAssezGems = [](Callback c, bool m3) { PasAssezDeGems::ShowPasAssezGems(std::move(c), m3); };
    ResetSteps::Register(ResetSteps::Step::PasAssezDeGems_ResetAll, Callback::bindStatic<&PasAssezDeGems::ResetAll>());
    ResetSteps::Register(ResetSteps::Step::ComportementBoutique_ResetAll,
                         Callback::bindStatic<&ComportementBoutique::ResetAll>());
    ResetSteps::Register(ResetSteps::Step::BoutiqueView_Hide, Callback::bindStatic<&BoutiqueView::ResetAll>());
    ResetSteps::Register(ResetSteps::Step::Boutique_ResetBoutique, Callback::bindStatic<&Boutique::ResetBoutique>());
}

void ComportementBoutique::ResetForTesting() {
    ResetAll();
    PasAssezDeGems::ResetAll();
}
