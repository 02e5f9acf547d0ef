/*
 * Declares a ranking page that holds a header text, the rect its rows live in, a factory for those
 * rows and the references to them.
 */
#pragma once
#include <vector>

#include "social/RankingPage.h"
#include "platform/Ref.h"
#include "social/RankingInfosListeItem.h"

namespace platform::ui {
class RectTransform;
class RichTextLabel;
}  // namespace platform::ui

// The ranking pop-up's level table: the cups each level is worth.
class RankingInfos : public RankingPage {
public:
    platform::Ref<platform::ui::RichTextLabel> texte_header;
    platform::Ref<platform::ui::RectTransform> contentListe;
    RankingInfosListeItem::Fabrique modeleLigne;
    std::vector<platform::Ref<RankingInfosListeItem>> liste_items;

    void UpdateContent() override;
    void UpdateList();
    void Clear() override;

    static RankingInfos* Build(platform::GameObject& parent);
    static void Register();

protected:
    // Lets go of the row references without calling Dispose on the rows.
    void OnDestroy() override { liste_items.clear(); }

private:
    void disposeRows();
};
