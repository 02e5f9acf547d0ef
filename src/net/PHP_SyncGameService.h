#pragma once
#include <string>

#include "net/PHP_Base.h"

// Syncs the game-service account: 1 with its player id, 2 with the player number the server proposed.
class PHP_SyncGameService : public PHP_Base {
public:
    PHP_SyncGameService() : PHP_Base(ActionsServeur::SYNC_GS) {}

    std::string gsid;
    int service_id = 0;
    int no_sync_demande = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
