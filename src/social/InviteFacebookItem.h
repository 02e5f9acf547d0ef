#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/ImageLoader.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "social/AmiFB.h"

namespace platform::ui {
class Image;
class RichTextLabel;
class Toggle;
}  // namespace platform::ui
namespace Gesture {
class FixScrollRect;
}
namespace PopUps::Utils {
class TriggerItem;
}
class BoutonBase;

// One row of the friend picker: a friend (avatar, name, check box) or, for a
// null friend, the entry that opens the dialog for friends who do not play.
// A press and a release go on to the list's scroll view, so a drag that starts
// on a row scrolls the list.
class InviteFacebookItem : public platform::Component,
                           public platform::ui::IPointerClickHandler,
                           public platform::ui::IPointerDownHandler,
                           public platform::ui::IPointerUpHandler {
public:
    // Row pitch and the first row's offset from the top of the list.
    static constexpr float SPACING = 100;
    static constexpr float PADDING = 50;

    // Builds one row (its objects and this component) under the given parent.
    using Fabrique = std::function<InviteFacebookItem*(platform::GameObject& parent)>;

    // --- set on the template
    platform::Ref<platform::GameObject> modeInvite, modeItem, loading;
    platform::Ref<BoutonBase> invite_bouton;
    platform::Ref<platform::ui::RichTextLabel> texte;
    platform::Ref<platform::ui::Toggle> chkbox;
    platform::Ref<platform::ui::Image> image;
    platform::Ref<PopUps::Utils::TriggerItem> trigger;

    // --- run time
    platform::Ref<Gesture::FixScrollRect> scrollRect;
    platform::Callback InviteNewFriends;
    platform::Callback onValueChanged;
    bool isActive = true;
    bool clickable = true;

    // Creates row i under content at its place in the list.
    static InviteFacebookItem* GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele,
                                       platform::GameObject& content, platform::Callback valueChanged,
                                       platform::Callback inviteNewFriends, Gesture::FixScrollRect* scroll);

    void Init(const AmiFBPtr& ami, platform::Callback valueChanged, platform::Callback inviteNewFriends);

    // Only a friend row whose box is ticked is selected; setting it ticks any row's box.
    bool Selected() const;
    void SetSelected(bool v);
    const std::string& idfb() const;
    const AmiFBPtr& ami() const { return ami_; }
    void Toggle();
    void Affiche();
    void Masque();
    void ImageLoaded(const TexturePtr& texture);

    void AddClickListener(const platform::Callback& c);
    void RemoveClickListener(const platform::Callback& c);
    void RemoveClickListeners() { callbacks_.clear(); }
    // Lets go of the friend and its avatar, then destroys the row.
    void Dispose();

    void OnPointerClick(platform::ui::PointerEventData& e) override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

protected:
    void OnDestroy() override;

private:
    void modeInviteActif();
    void caseChangee(bool);
    void lacherImage();
    AmiFBPtr ami_;
    std::vector<platform::Callback> callbacks_;
};
