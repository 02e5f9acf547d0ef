#pragma once

// The cave's share of the protocol: the readers of the cave, winners-list and
// ticket replies, and the reset of the cave's models at each new session.
// Called by the boot, with the cave's screens.
class CaveReplyReaders {
public:
    static void Register();
};
