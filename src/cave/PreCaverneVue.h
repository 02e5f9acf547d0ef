#pragma once

// What the winners-list controller asks of its screen.
class PreCaverneVue {
public:
    virtual ~PreCaverneVue() = default;
    // Fills the cards from the block's winner at `offset` on.
    virtual void MajPage(int page, int offset) = 0;
    virtual void DesactiveAllWinners() = 0;
    virtual void UpdateView() = 0;
};
