/*
 * Fills ReplyReaders and SessionResets with the home's entries. Whole replies are keyed by server
 * action, the login's parts by part name and the model resets by step, so a new reader or model
 * needs its own entry here.
 */
#include "home/HomeReplyReaders.h"

#include "home/FromGetMessages.h"
#include "home/FromProfil.h"
#include "home/FromSendMessage.h"
#include "home/FromUpdateOffresPromo.h"
#include "home/ModelMessages.h"
#include "home/ModelNotifs.h"
#include "home/ModelPopups.h"
#include "home/ModelProfil.h"
#include "net/ReplyReaders.h"
#include "net/SessionResets.h"

namespace {

// The login's profile part joins two reads in the caller's batch w. Nothing is applied here, so
// the writes wait for the caller.
void profilDuLogin(const platform::Json& login, Utilities::EcrituresDifferees& w) {
    w.EntierSiLisible(&login, "bonus_profil", ModelProfil::bonusProfil);
    ModelProfil::LireLogin(login, w);
}

}  // namespace

void HomeReplyReaders::Register() {
    using A = ActionsServeur;
    using P = ReplyReaders::Part;
    using S = SessionResets::Step;
    using platform::Callback;
    ReplyReaders::Register(A::GET_MESSAGES, &FromGetMessages::PaseDatas);
    ReplyReaders::Register(A::SEND_MESSAGES, &FromSendMessage::PaseDatas);
    ReplyReaders::Register(A::PROFIL, &FromProfil::PaseDatas);
    ReplyReaders::Register(A::UPDATE_INFOS_PACKS_PAYMENTS, &FromUpdateOffresPromo::PaseDatas);
    ReplyReaders::RegisterPart(P::Login_Notifs, &ModelNotifs::LireLogin);
    ReplyReaders::RegisterPart(P::Login_Popups, &ModelPopups::LireLogin);
    ReplyReaders::RegisterPart(P::Login_Profil, &profilDuLogin);
    // Callback::bindStatic takes the function as a template argument, so no model object is passed
    // for the resets.
    SessionResets::Register(S::ModelProfil, Callback::bindStatic<&ModelProfil::Reset>());
    SessionResets::Register(S::ModelNotifs, Callback::bindStatic<&ModelNotifs::Reset>());
    SessionResets::Register(S::ModelPopups, Callback::bindStatic<&ModelPopups::Reset>());
    SessionResets::Register(S::ModelMessages, Callback::bindStatic<&ModelMessages::Reset>());
}
