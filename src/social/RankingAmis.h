#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "social/RankingPage.h"
#include "platform/Ref.h"
#include "social/RankingAmisListeItem.h"
#include "platform/ui/Vector.h"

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

// The ranking pop-up's friends page: the friends who play ranked by cups,
// the friends' bonus (not offered, waiting behind a countdown, or to
// collect), a row that sends every inactive friend the server allows a
// reactivation request, 49 at most per app request, and a last row that
// invites friends who do not play. It only reads the ranking model; the
// refreshes and the collect go through the pop-up's callbacks.
class RankingAmis : public RankingPage {
public:
    static constexpr std::size_t TAILLE_LOT = 49;

    bool isInit = false;
    // UpdateDataAction asks the pop-up for fresh data; CollectAction collects the bonus.

    // --- set by the template
    platform::Ref<platform::ui::RichTextLabel> texte_header, texte_header2;
    platform::Ref<ElementsCommuns::Timer> timer_header;
    platform::Ref<BoutonBase> bouton_collecte;
    platform::Ref<platform::ui::RectTransform> contentListe;
    // The list's scroll view: only the rows near it are built (none: all are).
    platform::Ref<Gesture::FixScrollRect> scrollRect;
    RankingAmisListeItem::Fabrique modeleLigne;

    // What one row of the list shows, built or not: the entry (the
    // placeholder for the reactivation row, none for the invite row), its
    // button's callback and, for the reactivation row, whether its button
    // was enabled when the row took its place in the list.
    struct Ligne {
        std::optional<ModelRankingAmis> ami;
        RankingAmisListeItem::OnClick callback;
        bool boutonActif = false;
    };
    // Rows built beyond the view, above and below it: enough for a drag's
    // frame, few enough that a thousand friends cost a screenful.
    static constexpr int LIGNES_MARGE = 2;

    // --- run time
    std::vector<Ligne> lignes;
    // One slot per row of `lignes`, in display order; empty for a row far
    // from the view, which is built when it comes near and goes when it leaves.
    std::vector<platform::Ref<RankingAmisListeItem>> liste_items;
    int _posJoueur = -1;
    // Inactive friends the server lets us ask back; rebuilt by every list.
    static inline std::vector<std::string> amisAactiver;
    // The batch being gathered; none once the page was cleared, which ends
    // a reactivation under way.
    std::optional<std::vector<std::string>> _invitesAmisEnAttente;

    static bool hasAmisToActivate() { return !amisAactiver.empty(); }

    void UpdateContent() override;
    void UpdateList();
    void ScrollToUser();
    void ShowFromPosition();
    void SetConcoursDispo(int fin);
    void ModeLess16();
    void ModeAttente(int fin);
    void ModeRecolte();
    void DesactiveBouton();
    void CollecterBonus();
    void onTimerEnd();
    void ReactiverAmis(const std::string& idfb);
    void DOReactiverAmis();
    void ReactiverAmisComplete(bool ok);
    void InviterAmis(const std::string& idfb);
    void MajDatas();
    // Builds the rows that came near the view and lets go of those that left.
    void onScrollList(platform::ui::Vec2 position);
    void Clear() override;
    platform::GameObject* OrigineGain() override;

    // Builds the page's art on parent (its rect filled) and answers the page.
    static RankingAmis* Build(platform::GameObject& parent);
    // The pop-up builds this page from the builder registered here.
    static void Register();

protected:
    void OnDestroy() override;

private:
    void disposeRows();
    void majLignesActives();
    void construire(int i);
    void ecouterScroll(bool ecouter);
    void prochainLot();
    void boutonCache();
    void header2(const std::string& texte, std::optional<float> droite);
};
