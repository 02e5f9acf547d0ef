#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/PopUpStandard.h"
#include "platform/ui/Vector.h"
#include "social/DataPopup_InvitationsFacebook.h"
#include "social/InviteFacebookItem.h"

namespace Gesture {
class FixScrollRect;
}
namespace platform::ui {
class RectTransform;
}
class BoutonBase;

// The friend picker: one row per entry of its request, the player ticks
// friends (or all of them) and sends; the ticked ids go back to the request's
// flow once the picker has closed. The new-friends entry closes it and opens
// the SDK's dialog instead. The close button hands back nothing.
class PopupInvitationsFacebook : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupInvitationsFacebook";

    // --- set on the template
    platform::Ref<platform::ui::RectTransform> conteneur;
    platform::Ref<BoutonBase> boutonSelectAll, boutonEnvoyer;
    InviteFacebookItem::Fabrique modeleLigne;
    platform::Ref<Gesture::FixScrollRect> scrollRect;

    // --- run time
    std::vector<platform::Ref<InviteFacebookItem>> list_items;
    std::shared_ptr<DataPopup_InvitationsFacebook> params_invites;
    bool _mustInviteNewFriends = false;
    int _startActu = 0, _endActu = 0;
    std::string liste_invites;
    platform::Delegate<const std::string&> SendInvites;
    bool ignoreSelectionChange = false;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnBeforeClose() override;
    void DisposePopup() override;

    void SelectAll();
    void EnvoyerInvites();
    void InviteNewFriends();
    void SelectionChange();
    // Keeps only the rows near the visible part of the list switched on.
    void onScrollList(platform::ui::Vec2 position);

    static void Register();
    static void Build(platform::GameObject& root);

private:
    void InitListe();
    void disposeRows();
};
