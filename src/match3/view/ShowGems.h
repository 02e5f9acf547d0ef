#pragma once

// The level screen's gems panel. Its least form: whether it is shown, which
// the tap-here label of the in-level help reads (the panel itself comes
// with the HUD's widgets).
class ShowGems {
public:
    static inline bool Shown = false;
};
