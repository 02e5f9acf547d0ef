#pragma once
#include "app/DataPopUp.h"

// The connect-to-Facebook pop-up: its connect and cancel buttons each run
// their action once, after the pop-up has hidden.
struct DataPopup_ConnectFacebook : DataPopUp {
    DataPopup_ConnectFacebook() { ID = KindOfPopup::ConnectFB; }
    platform::Callback ConnectFbAction;
    platform::Callback CancelAction;

    // Without an answer the gate hears a cancel.
    void Abandonner() override { AbandonnerQuestion(ConnectFbAction, CancelAction); }
};
