/*
 * Plugs the cave into the shared registries: three server actions each get the function that reads
 * their reply, and two session reset steps each get a model's Reset, so Register has to run before
 * such replies arrive.
 */
#include "cave/CaveReplyReaders.h"

#include "cave/FromCaverne.h"
#include "cave/FromLivraisonTickets.h"
#include "cave/FromPreCaverne.h"
#include "cave/ModelCaverne.h"
#include "cave/ModelPreCaverne.h"
#include "net/ReplyReaders.h"
#include "net/SessionResets.h"

void CaveReplyReaders::Register() {
    using A = ActionsServeur;
    using platform::Callback;
    ReplyReaders::Register(A::CAVERNE, &FromCaverne::PaseDatas);
    ReplyReaders::Register(A::PRE_CAVERNE, &FromPreCaverne::PaseDatas);
    ReplyReaders::Register(A::LIVRAISON_TICKETS, &FromLivraisonTickets::PaseDatas);
    SessionResets::Register(SessionResets::Step::ModelCaverne, Callback::bindStatic<&ModelCaverne::Reset>());
    SessionResets::Register(SessionResets::Step::ModelPreCaverne, Callback::bindStatic<&ModelPreCaverne::Reset>());
}
