#pragma once
#include <vector>

#include "platform/Callback.h"
#include "social/RankingPage.h"
#include "platform/Ref.h"
#include "social/RankingHistoriqueListeItem.h"

namespace platform::ui {
class RectTransform;
class RichTextLabel;
}  // namespace platform::ui
class BoutonBase;

// The ranking pop-up's history page: the past winners, newest first as the
// server sends them, and the way back to the world page.
class RankingHistory : public RankingPage {
public:
    // RetourAction goes back to the world page.

    // --- set by the template
    platform::Ref<platform::ui::RichTextLabel> texte_header;
    platform::Ref<BoutonBase> bouton_close;
    platform::Ref<platform::ui::RectTransform> contentListe;
    RankingHistoriqueListeItem::Fabrique modeleLigne;

    // --- run time
    std::vector<platform::Ref<RankingHistoriqueListeItem>> liste_items;

    void UpdateContent() override;
    void UpdateList();
    void onClickClose();
    void Clear() override;

    static RankingHistory* Build(platform::GameObject& parent);
    static void Register();

protected:
    void OnDestroy() override;

private:
    void disposeRows();
};
