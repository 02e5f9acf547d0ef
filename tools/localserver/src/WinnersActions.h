#pragma once
#include <functional>
#include <string>

#include "GameLogic.h"
#include "platform/Json.h"

namespace localserver {

// The gift cave's winners: PRE_CAVERNE blocks of 30 from fixtures/winners.json
// (start -1 with "gagnants" 1 is the showcase's first block), and the winners
// part of ticket deliveries, which carries a block only when the fixture's
// "ticket_datas" is on.
class WinnersActions {
public:
    using BaseUrl = std::function<std::string()>;
    static constexpr int BLOC = 30;

    explicit WinnersActions(BaseUrl baseUrl);
    // Reads winners.json of the fixture folder; false with the reason.
    bool load(const std::string& folder, std::string* error);

    ActionReply preCaverne(const ActionRequest& request) const;
    ActionReply livraisonTickets(const ActionRequest& request) const;

    // The "datas" object of the block starting at start (clamped into the list).
    platform::Json block(long long start) const;

private:
    platform::Json winners_ = platform::Json::array();
    double prixTotal_ = 0;
    bool ticketDatas_ = false;
    BaseUrl baseUrl_;
};

}  // namespace localserver
