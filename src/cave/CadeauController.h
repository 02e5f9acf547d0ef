#pragma once
#include <string>

#include "platform/Ref.h"

class CadeauView;

// The gift screen's actions: its two ways to win, the spend button (one
// request, the board animated from the reply, then the controls back) and
// the documents page of a won gift.
class CadeauController {
public:
    // The live gift screen; a reply after it went reaches nothing.
    static void Init(CadeauView* view);

    static void AffichePP();
    static void AfficheTickets();
    static void ClicPP();
    static void ClicPP_ServerComplete();
    static void ClicPP_AnimeComplete();
    static void AfficheDocuments();
    // The documents page of the gift at `position`.
    static std::string LienDocuments(int position);

    static bool ActionEnCours() { return _actionEnCours; }
    static void Reset();

private:
    static inline platform::Ref<CadeauView> vue;
    static inline bool _actionEnCours = false;
};
