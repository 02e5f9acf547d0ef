/*
 * Runs one row of the friend picker, from creation to release. GetItem builds and places it, then
 * Init chooses the mode: a friend row wires the check box and asks for the avatar, a row without a
 * friend only offers the invite action. Clicks go through the row's own listener list, where a
 * friend row registers Toggle. The avatar arrives later through ImageLoaded, so that request must
 * be withdrawn while ami_ is still held.
 */
#include "social/InviteFacebookItem.h"

#include <algorithm>

#include "foundation/ExtensionsMethods.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Toggle.h"
#include "ui/BoutonBase.h"
#include "ui/FixScrollRect.h"
#include "ui/TriggerItem.h"

using platform::Callback;
using platform::GameObject;

namespace {
// idfb returns a reference, so the empty id needs an object that outlives the call.
const std::string kSansId;
}  // namespace

// Returns null when there is no factory or it builds nothing, so the caller must check the result.
InviteFacebookItem* InviteFacebookItem::GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele,
                                                GameObject& content, Callback valueChanged,
                                                Callback inviteNewFriends, Gesture::FixScrollRect* scroll) {
    if (!modele) return nullptr;
    InviteFacebookItem* item = modele(content);
    if (!item) return nullptr;
    // Named by row, so that a script can tap a given one.
    item->gameObject().setName("InviteFacebookItem_" + std::to_string(i));
    auto& rt = platform::ui::RectTransform::of(item->gameObject());
    rt.setLocalScale({1, 1, 1});
    // Rows go downwards on negative y: row 2 sits at -(2 * 100) - 50 = -250.
    rt.setAnchoredPosition({0, -(static_cast<float>(i) * SPACING) - PADDING});
    item->Init(ami, std::move(valueChanged), std::move(inviteNewFriends));
    item->scrollRect = scroll;
    return item;
}

void InviteFacebookItem::Init(const AmiFBPtr& ami, Callback valueChanged, Callback inviteNewFriends) {
    // A null friend is a valid input that selects the invite mode; valueChanged is then not kept,
    // as that row has nothing to tick.
    if (!ami) {
        InviteNewFriends = std::move(inviteNewFriends);
        modeInviteActif();
        return;
    }
    if (auto* t = trigger.get()) t->ChildItem = modeItem;
    if (modeItem) modeItem->SetActive(true);
    if (modeInvite) modeInvite->SetActive(false);
    onValueChanged = std::move(valueChanged);
    ami_ = ami;
    // Names come from outside: no "<" may open a tag in the label.
    if (texte) texte->setText(AmiFB::SansBalises(ami->nom));
    if (auto* c = chkbox.get()) {
        // The box is cleared silently before the listener is added, so setting up a row does not
        // report a selection change to the picker.
        c->setIsOnWithoutNotify(false);
        c->onValueChanged().removeAllListeners();
        c->onValueChanged().addListener(platform::Delegate<bool>::bind<&InviteFacebookItem::caseChangee>(this));
    }
    if (loading) loading->SetActive(true);
    if (auto* im = image.get()) {
        auto col = im->color();
        // The frame is made transparent, so the template's own picture does not show while the
        // avatar loads.
        col.a = 0;
        im->setColor(col);
    }
    AddClickListener(Callback::bind<&InviteFacebookItem::Toggle>(this));
    ami_->LoadImage(ImageLoader::OnComplete::bind<&InviteFacebookItem::ImageLoaded>(this));
}

void InviteFacebookItem::modeInviteActif() {
    if (auto* t = trigger.get()) t->ChildItem = modeInvite;
    if (modeItem) modeItem->SetActive(false);
    if (modeInvite) modeInvite->SetActive(true);
    if (auto* b = invite_bouton.get()) {
        b->SetText(ModelTexte::GetTexte(ModelTexte::POPUP_FB_INVITE_ADD_NEW_BUTTON).value_or(""));
        b->RemoveClickListeners();
        if (InviteNewFriends) b->AddClickListener(InviteNewFriends);
    }
    // The action is set on the button and on the row, so a tap beside the button works too.
    if (InviteNewFriends) AddClickListener(InviteNewFriends);
}

void InviteFacebookItem::caseChangee(bool) {
    if (onValueChanged) onValueChanged();
}

// The invite row has no friend and so is never selected, whatever its box says.
bool InviteFacebookItem::Selected() const { return ami_ && chkbox && chkbox->isOn(); }

void InviteFacebookItem::SetSelected(bool v) {
    if (auto* c = chkbox.get()) c->setIsOn(v);
}

const std::string& InviteFacebookItem::idfb() const { return ami_ ? ami_->idfb : kSansId; }

// Uses setIsOn rather than the silent setter, so a tap on the row reaches caseChangee just as a
// tap on the box does.
void InviteFacebookItem::Toggle() {
    if (auto* c = chkbox.get()) c->setIsOn(!c->isOn());
}

void InviteFacebookItem::Affiche() {
    if (isActive) return;
    isActive = true;
    gameObject().SetActive(true);
}

void InviteFacebookItem::Masque() {
    if (!isActive) return;
    isActive = false;
    gameObject().SetActive(false);
}

// The loading sign goes even when no picture came, or it would stay for good.
void InviteFacebookItem::ImageLoaded(const TexturePtr& texture) {
    if (loading) loading->SetActive(false);
    if (!texture) return;  // no picture: the frame stays empty
    ExtensionsMethods::ChangerTexture(image.get(), texture, true, true);
}

// Equal callbacks are kept once, so adding Toggle twice cannot flip the box twice and leave it
// unchanged.
void InviteFacebookItem::AddClickListener(const Callback& c) {
    if (!c || std::find(callbacks_.begin(), callbacks_.end(), c) != callbacks_.end()) return;
    callbacks_.push_back(c);
}

void InviteFacebookItem::RemoveClickListener(const Callback& c) { std::erase(callbacks_, c); }

void InviteFacebookItem::OnPointerClick(platform::ui::PointerEventData&) {
    // Only the click is blocked; press and release still reach the scroll view, so the list can be
    // dragged from this row.
    if (!clickable) return;
    // A copy: a listener may close the picker and dispose this row.
    const auto copie = callbacks_;
    for (const auto& c : copie)
        if (c) c();
}

void InviteFacebookItem::OnPointerDown(platform::ui::PointerEventData& e) {
    if (auto* s = scrollRect.get()) s->OnPointerDown(e);
}

void InviteFacebookItem::OnPointerUp(platform::ui::PointerEventData& e) {
    if (auto* s = scrollRect.get()) s->OnPointerUp(e);
}

// The callback is withdrawn first, so a late picture cannot reach a row that is going away. The
// delegate is rebuilt from the same method and object to match the one given to LoadImage.
void InviteFacebookItem::lacherImage() {
    if (ami_) ami_->RemoveOnImageLoaded(ImageLoader::OnComplete::bind<&InviteFacebookItem::ImageLoaded>(this));
    if (auto* im = image.get()) {
        auto col = im->color();
        col.a = 0;
        im->setColor(col);
        ExtensionsMethods::DestroyTexture(im);
    }
}

// lacherImage must run before ami_ is reset, because it needs the friend to withdraw the callback.
// The listeners are cleared before the object is destroyed, so none stays bound to the row.
void InviteFacebookItem::Dispose() {
    lacherImage();
    ami_.reset();
    if (auto* c = chkbox.get()) c->onValueChanged().removeAllListeners();
    onValueChanged = {};
    InviteNewFriends = {};
    callbacks_.clear();
    if (auto* b = invite_bouton.get()) b->RemoveClickListeners();
    gameObject().engine().destroy(&gameObject());
}

void InviteFacebookItem::OnDestroy() {
    // Destroyed with its list rather than disposed: the picture goes too.
    lacherImage();
    ami_.reset();
}
