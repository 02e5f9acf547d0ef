#pragma once
#include "app/DataPopUp.h"

// The cave migration consent pop-up: yes runs onOui, no runs onNon, each once.
struct DataPopUp_Migration : DataPopUp {
    DataPopUp_Migration() { ID = KindOfPopup::MigrationCaverne; }
    platform::Callback onOui;
    platform::Callback onNon;
};
