/*
 * Ties three server actions to the static functions that parse their replies, and the payments
 * model's reset to its own step of the session resets; registering only hands over the callbacks,
 * so no reply is read here.
 */
#include "shop/ShopReplyReaders.h"

#include "net/ReplyReaders.h"
#include "net/SessionResets.h"
#include "shop/FromAchatFidelite.h"
#include "shop/FromGetPaiementsMobile.h"
#include "shop/FromValidePaiementMobile.h"
#include "shop/ModelPaiements.h"

void ShopReplyReaders::Register() {
    using A = ActionsServeur;
    ReplyReaders::Register(A::GET_PAIEMENT_MOBILE, &FromGetPaiementsMobile::PaseDatas);
    ReplyReaders::Register(A::VALIDE_PAIEMENT_MOBILE, &FromValidePaiementMobile::PaseDatas);
    ReplyReaders::Register(A::ACHAT_FIDELITE, &FromAchatFidelite::PaseDatas);
    SessionResets::Register(SessionResets::Step::ModelPaiements,
                            platform::Callback::bindStatic<&ModelPaiements::Reset>());
}
