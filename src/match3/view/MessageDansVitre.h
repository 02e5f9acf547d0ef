#pragma once

// The glass panel of the level screen: its moves-left text hides once the
// end of round has spent every move.
class MessageDansVitre {
public:
    static inline bool HideMsg = false;
};
