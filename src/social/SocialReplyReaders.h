#pragma once

// The social side's share of the protocol: the readers of the social hub,
// Facebook and ranking replies, the social and Facebook parts of the login
// reply, the contest's part of the level reply, and the reset of the social
// models at each new session. Called by the boot, with the social screens.
class SocialReplyReaders {
public:
    static void Register();
};
