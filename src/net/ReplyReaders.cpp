/*
 * Maps each action to the function that reads its reply, and each shared part to the feature
 * function that reads it. The action table starts with the protocol's own readers, which Register
 * may replace or extend; Find answers null for an empty slot or an action outside the table.
 * ReadParts goes through the part table in enumeration order and skips the empty slots.
 */
#include "net/ReplyReaders.h"

#include "net/FromAppsFlyerConversion.h"
#include "net/FromChangeLangue.h"
#include "net/FromDailyBonus.h"
#include "net/FromInit.h"
#include "net/FromLogin.h"
#include "net/FromMatch3.h"
#include "net/FromOuvertureBoutiqueFB.h"
#include "net/FromPopupNotif.h"
#include "net/FromSharedObject.h"
#include "net/FromSyncGameCenter.h"
#include "net/FromUpdatePayments.h"
#include "net/FromVideoM3.h"

namespace {

using A = ActionsServeur;

// A negative value would become a huge index, so a single upper-bound test rejects both ends.
constexpr std::size_t slot(A a) { return static_cast<std::size_t>(a); }

// The replies that fill the protocol's own models (the session, the player,
// the level model below it).
std::array<ReplyReaders::Reader, NB_ACTIONS_SERVEUR> lecteursDuProtocole() {
    // The slots not filled below stay null, which Find hands back as "no reader".
    std::array<ReplyReaders::Reader, NB_ACTIONS_SERVEUR> t{};
    t[slot(A::INIT)] = &FromInit::PaseDatas;
    t[slot(A::LOGIN)] = &FromLogin::PaseDatas;
    t[slot(A::LOGIN_V2)] = &FromLogin::PaseDatas;
    t[slot(A::MATCH3)] = &FromMatch3::PaseDatas;
    t[slot(A::RECEPTION_VIE)] = &FromMatch3::PaseDatas;
    t[slot(A::SERVICE_M3_SAVE_EN_COURS)] = &FromMatch3::PaseDatas_Light;
    t[slot(A::DAILY_BONUS)] = &FromDailyBonus::PaseDatas;
    t[slot(A::CHANGE_LANGE)] = &FromChangeLangue::PaseDatas;
    t[slot(A::SHARED_OBJECT)] = &FromSharedObject::PaseDatas;
    t[slot(A::UPDATE_PAYMENTS)] = &FromUpdatePayments::PaseDatas;
    t[slot(A::POPUP_NOTIFS)] = &FromPopupNotif::PaseDatas;
    t[slot(A::SAVE_CONVERSION_DATA)] = &FromAppsFlyerConversion::PaseDatas;
    t[slot(A::OUVERTURE_BOUTIQUE_FB)] = &FromOuvertureBoutiqueFB::PaseDatas;
    t[slot(A::SYNC_GS)] = &FromSyncGameCenter::PaseDatas;
    t[slot(A::SERVICE_VIDEOS_M3)] = &FromVideoM3::PaseDatas;
    return t;
}

}  // namespace

// Filled during static initialisation, so Register must be called after it, from start-up code, or
// the registration could be overwritten.
std::array<ReplyReaders::Reader, NB_ACTIONS_SERVEUR> ReplyReaders::readers_ = lecteursDuProtocole();

void ReplyReaders::Register(ActionsServeur action, Reader reader) {
    if (slot(action) < readers_.size()) readers_[slot(action)] = reader;
}

ReplyReaders::Reader ReplyReaders::Find(ActionsServeur action) {
    return slot(action) < readers_.size() ? readers_[slot(action)] : nullptr;
}

bool ReplyReaders::TellMissing(ActionsServeur action) {
    switch (action) {
        // No reply is read for these.
        case A::DECO:
        case A::LOGOUT:
        case A::ERROR_LOGGER:
        case A::ERROR_LOGGER_2: return false;
        default: break;
    }
    // An action outside the table is not told either; for the others the first call answers true
    // and the later ones false.
    if (slot(action) >= told_.size() || told_[slot(action)]) return false;
    told_[slot(action)] = true;
    return true;
}

void ReplyReaders::RegisterPart(Part part, Section section) {
    const auto i = static_cast<std::size_t>(part);
    if (i < kParts) parts_[i] = section;
}

void ReplyReaders::ReadParts(Part first, Part last, const platform::Json& service, Utilities::EcrituresDifferees& w) {
    const auto fin = static_cast<std::size_t>(last);
    // The second bound makes Part::Count harmless as last: from Match3_SaveTimes (6), the loop
    // reads 6 and 7 and stops. If first comes after last, nothing is read.
    for (auto i = static_cast<std::size_t>(first); i <= fin && i < kParts; ++i)
        if (parts_[i]) parts_[i](service, w);
}

void ReplyReaders::Reset() {
    readers_ = lecteursDuProtocole();
    parts_.fill(nullptr);
    told_.fill(false);
}
