#pragma once

// The home's share of the protocol: the readers of the mail, profile and
// offers replies, the notices, pop-ups and profile parts of the login reply,
// and the reset of the home's models at each new session. Called by the boot,
// with the home screen.
class HomeReplyReaders {
public:
    static void Register();
};
