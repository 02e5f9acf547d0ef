#pragma once
#include <utility>

#include "app/KindOfPopup.h"
#include "app/SFXManager.h"
#include "platform/Callback.h"

// The request of one pop-up: its kind, how it enters the one-at-a-time queue,
// how it may be closed, the sound it opens with and what runs once it has
// gone. Each kind's record type derives from it and adds what its pop-up shows.
// A request belongs to the manager once handed over.
struct DataPopUp {
    virtual ~DataPopUp() = default;

    // With forceAffichage: the waiting requests are dropped.
    bool clearQueue = false;
    // Drawn above everything (sort order 999), and accepted while pop-ups are not allowed.
    bool forceOnTop = false;
    // Shown at once: whatever is shown closes without its callbacks.
    bool forceAffichage = false;
    // With forceAffichage: the request shown now comes back afterwards.
    bool showSame = false;
    bool showClose = false;
    // A tap on the dimming overlay closes the pop-up.
    bool closeWithOverlay = false;
    // Runs once the pop-up has hidden (not after a forced close).
    platform::Callback onClose;
    // The request goes for good without its close: its pop-up closed by
    // force, or dropped from the queue before it showed. A record whose owner
    // waits for an answer gives the unanswered one here, at most once.
    virtual void Abandonner() {}
    SFXManager::SonsSFX son = SFXManager::SonsSFX::PopupSTD;
    KindOfPopup ID = KindOfPopup::AchatReussit;

protected:
    // Abandoning a two-way question: without an answer its owner hears the
    // refusal; an answer waiting for the close runs now, as no close will come.
    void AbandonnerQuestion(platform::Callback& oui, platform::Callback& non) {
        if (oui || non) {
            platform::Callback annuler = std::move(non);
            non = {};
            oui = {};
            if (annuler) annuler();
        } else if (onClose) {
            platform::Callback suite = std::move(onClose);
            onClose = {};
            suite();
        }
    }
};
