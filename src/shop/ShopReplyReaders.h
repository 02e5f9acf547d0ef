#pragma once

// The shop's share of the protocol: the readers of the payment and loyalty
// replies, and the reset of the payments model at each new session. Called by
// the boot, with the shop's screens.
class ShopReplyReaders {
public:
    static void Register();
};
