#pragma once
#include <memory>

#include "cave/PreCaverneVue.h"

// The winners list's paging: pages from 1, as many cards a page as the screen
// shows, and one PRE_CAVERNE request each time a page leaves the block of 30
// at hand. A page change holds every other until its page is filled.
class PreCaverneController {
public:
    // The list screen when it wakes; `vivant` is its life token, so a reply
    // that comes after the screen went reaches nothing.
    static void Init(PreCaverneVue* vue, std::weak_ptr<const void> vivant);

    static void Precedent() { Deplacer(-1); }
    static void Suivant() { Deplacer(1); }
    static void Precedent10() { Deplacer(-10); }
    static void Suivant10() { Deplacer(10); }
    static void ChangePage();
    static void ServerComplete();
    static void CalculOffset();
    static void Stop() {}

    static int PageActu() { return _pageActu; }
    // Kept within 1..PageMax.
    static void SetPageActu(int page);
    // At least 1, so an empty list has one empty page.
    static int PageMax();
    static int Item_Par_Page() { return _itemParPage; }
    static void SetItem_Par_Page(int n);

    static bool ActionEnCours() { return _actionEnCours; }
    static int StartActu() { return _startActu; }
    static int OffsetItems() { return _offsetItems; }

    static void Reset();

private:
    static void Deplacer(int pages);
    static PreCaverneVue* Vue();

    static inline PreCaverneVue* vue_ = nullptr;
    static inline std::weak_ptr<const void> vivant_;
    static inline bool _actionEnCours = false;
    static inline int _pageActu = 1;
    static inline int _startActu = 0;
    static inline int _offsetItems = 0;
    static inline int _itemParPage = 12;
};
