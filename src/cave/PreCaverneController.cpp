/*
 * Turns page numbers into a block to request and an offset within it, sharing its state through
 * statics. A move locks paging, clamps the page and calls ChangePage, which either reuses the
 * block at hand or sends a request. Both ways end in ServerComplete, which unlocks paging and
 * fills the screen if it still exists.
 */
#include "cave/PreCaverneController.h"

#include <algorithm>

#include "app/ScreenLoader.h"
#include "cave/ModelPreCaverne.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_PreCaverne.h"

void PreCaverneController::Init(PreCaverneVue* vue, std::weak_ptr<const void> vivant) {
    vue_ = vue;
    vivant_ = std::move(vivant);
    _pageActu = 1;
    _startActu = ModelPreCaverne::start;
    _actionEnCours = false;
}

// The raw pointer is handed out only while the screen's token lives, so callers must test for
// null.
PreCaverneVue* PreCaverneController::Vue() { return vivant_.expired() ? nullptr : vue_; }

int PreCaverneController::PageMax() {
    const int par = std::max(1, _itemParPage);
    const int total = std::max(0, ModelPreCaverne::total);
    // Rounds up: 32 winners at 6 per page give (32 + 5) / 6 = 6 pages, the last with two winners.
    return std::max(1, (total + par - 1) / par);
}

void PreCaverneController::SetPageActu(int page) { _pageActu = std::clamp(page, 1, PageMax()); }

void PreCaverneController::Deplacer(int pages) {
    if (_actionEnCours) return;
    _actionEnCours = true;
    SetPageActu(_pageActu + pages);
    ChangePage();
}

void PreCaverneController::ChangePage() {
    const int premier = (_pageActu - 1) * std::max(1, _itemParPage);
    // With blocks of 30 and 6 cards per page, page 7 starts at winner 36: offset 6 in the block
    // starting at 30. The screen's 3 or 6 cards divide 30, so its pages do not straddle two
    // blocks.
    _offsetItems = premier % ModelPreCaverne::COUNT_BY_REQUEST;
    const int bloc = premier - _offsetItems;
    if (bloc == _startActu) {
        ServerComplete();
        return;
    }
    ScreenLoader::ShowOverlay();
    if (auto* v = Vue()) v->DesactiveAllWinners();
    // Records the block asked for, before its reply has arrived.
    _startActu = bloc;
    auto r = std::make_shared<PHP_PreCaverne>();
    r->start = bloc;
    r->gagnants = 0;
    r->callback_empty = platform::Callback::bindStatic<&PreCaverneController::ServerComplete>();
    ControllerExternalData::SendAction(std::move(r), false);
}

void PreCaverneController::CalculOffset() {
    _offsetItems = ((_pageActu - 1) * std::max(1, _itemParPage)) % ModelPreCaverne::COUNT_BY_REQUEST;
}

void PreCaverneController::ServerComplete() {
    _actionEnCours = false;
    ScreenLoader::HideOverlay();
    // The cards per page may have changed while the request was out, so the offset is worked out
    // again.
    CalculOffset();
    if (auto* v = Vue()) {
        v->MajPage(_pageActu, _offsetItems);
        v->UpdateView();
    }
}

void PreCaverneController::SetItem_Par_Page(int n) {
    n = std::max(1, n);
    if (n == _itemParPage) return;
    _itemParPage = n;
    // The page number is kept and only clamped to the new count: with 24 winners, page 8 at 3 per
    // page becomes page 4 at 6.
    SetPageActu(_pageActu);
    CalculOffset();
    // The page's first winner may now lie in another block: that block is asked for.
    if ((_pageActu - 1) * _itemParPage - _offsetItems != _startActu) {
        if (_actionEnCours) return;
        _actionEnCours = true;
        ChangePage();
        return;
    }
    if (auto* v = Vue()) {
        v->MajPage(_pageActu, _offsetItems);
        v->UpdateView();
    }
}

void PreCaverneController::Reset() {
    vue_ = nullptr;
    vivant_.reset();
    _actionEnCours = false;
    _pageActu = 1;
    _startActu = 0;
    _offsetItems = 0;
    // Neither 3 nor 6, so the screen's next layout counts as a change and refreshes the cards.
    _itemParPage = 12;
}
