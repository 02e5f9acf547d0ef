#pragma once
#include <vector>

#include "platform/Callback.h"
#include "social/RankingPage.h"
#include "platform/Ref.h"
#include "platform/ui/Vector.h"
#include "social/RankingMondialListeItem.h"

namespace platform::ui {
class RectTransform;
class RichTextLabel;
}  // namespace platform::ui
namespace ElementsCommuns {
class Timer;
}
namespace Gesture {
class FixScrollRect;
}
class BoutonBase;
class Tirelire;

// The ranking pop-up's world page: every player of the contest by cups, the
// time left, the three jackpots and the way to the winners' history. Its
// countdown asks the pop-up for fresh data when the contest ends.
class RankingMondial : public RankingPage {
public:
    bool isInit = false;
    // UpdateDataAction asks the pop-up for fresh data; HistoriqueAction shows the history.

    // --- set by the template
    platform::Ref<platform::ui::RichTextLabel> texte_header, texte_header2;
    platform::Ref<ElementsCommuns::Timer> timer_header;
    platform::Ref<Tirelire> tirelire_header, tirelire_header2, tirelire_header3;
    platform::Ref<BoutonBase> bouton_historique;
    platform::Ref<platform::ui::RectTransform> contentListe;
    // The list's scroll view: rows far from it are switched off (none: all on).
    platform::Ref<Gesture::FixScrollRect> scrollRect;
    RankingMondialListeItem::Fabrique modeleLigne;

    // --- run time
    std::vector<platform::Ref<RankingMondialListeItem>> liste_items;
    int _posJoueur = -1;
    // Rows kept switched on beyond the view, above and below it: one is enough
    // for the scroll, which switches rows on before the frame is drawn.
    static constexpr int LIGNES_MARGE = 1;

    void UpdateContent() override;
    void UpdateList();
    void ScrollToUser();
    void ShowFromPosition();
    void onClickHistorique();
    void onTimerEnd();
    // Switches on only the rows in the scroll view or within LIGNES_MARGE of
    // it, so a hundred rows cost no more to lay out and draw than a screenful.
    void onScrollList(platform::ui::Vec2 position);
    void Clear() override;

    static RankingMondial* Build(platform::GameObject& parent);
    static void Register();

protected:
    void OnDestroy() override;

private:
    void disposeRows();
    void majLignesActives();
};
