/*
 * Lists friends in a scrolling picker and returns the ticked ids when it closes. InitListe makes
 * the rows from the request, each row reports its ticks to SelectionChange, and onScrollList keeps
 * just the rows around the view switched on. Sending and the new-friends entry do not act at once:
 * their steps leave a result in liste_invites and SendInvites, or in _mustInviteNewFriends, and
 * OnBeforeClose acts on it. These fields therefore have to be reset between two shows.
 */
#include "social/PopupInvitationsFacebook.h"

#include <algorithm>

#include "app/PopUpTemplates.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Toggle.h"
#include "social/FacebookController.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/FixScrollRect.h"
#include "social/SocialPopUpsArt.h"
#include "ui/SceneBuilding.h"
#include "ui/TriggerItem.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::inset;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

const Color kBrun = rgb(90, 50, 25);

constexpr auto bouton = &SceneBuilding::colouredButton;

// One row: the friend (avatar in its frame, name, tick box) and the new-friends entry.
InviteFacebookItem* ligne(GameObject& parent) {
    GameObject* o = SocialPopUpsArt::ligne(parent, "InviteFacebookItem", {560, 92});
    // The whole row takes the tap that ticks it.
    o->getComponent<platform::ui::Image>()->setRaycastTarget(true);
    // Works with the collider on the ZoneVisible object that Build lays over the view.
    o->addComponent<platform::ui::BoxCollider2D>();

    GameObject* item = stretched(o, "ModeItem");
    auto* avatar = SocialPopUpsArt::avatar(item, 76, {-226, 0});
    // Placed under the avatar's own parent, so it is centred on the picture and not on the row.
    GameObject* chargement = rect(avatar->gameObject().parent(), "Chargement", {72, 72}, {});
    SceneBuilding::addLabel(chargement, "...", 30, SocialPopUpsArt::BRUN, false, "")->setRaycastTarget(false);
    auto* l = SocialPopUpsArt::nom(item, {330, 60}, {-10, 0});
    GameObject* boite = rect(item, "Coche", {56, 56}, {228, 0});
    auto* fond = addImage(boite, "ui/white", rgb(120, 80, 50));
    addImage(rect(boite, "Interieur", {46, 46}, {}), "ui/white", rgb(255, 252, 245))->setRaycastTarget(false);
    auto* marque = addImage(rect(boite, "Marque", {34, 34}, {}), "ui/white", rgb(60, 150, 70));
    marque->setRaycastTarget(false);
    auto* coche = boite->addComponent<platform::ui::Toggle>();
    coche->setTargetGraphic(fond);
    coche->setGraphic(marque);
    // Set without notifying, as a row being built is not a choice made by the player.
    coche->setIsOnWithoutNotify(false);

    GameObject* invite = stretched(o, "ModeInvite");
    BoutonBase* b = bouton(invite, "BoutonInvite", {420, 76}, {}, BoutonColors::BLEU);
    // Each row holds both looks, the friend and the new-friends button, and starts as a friend.
    invite->SetActive(false);

    auto* r = o->addComponent<InviteFacebookItem>();
    auto* t = o->addComponent<PopUps::Utils::TriggerItem>();
    r->modeItem = item;
    r->modeInvite = invite;
    r->invite_bouton = b;
    r->texte = l;
    r->chkbox = coche;
    r->image = avatar;
    r->loading = chargement;
    r->trigger = t;
    return r;
}

}  // namespace

void PopupInvitationsFacebook::Build(GameObject& root) {
    constexpr Vec2 kTaille{660, 900};
    SocialPopUpsArt::Cadre c = SocialPopUpsArt::cadre(root, kTaille, 20, 40);
    GameObject* contenu = SocialPopUpsArt::liste(root, {600, 620}, {0, 10});
    // The zone the rows' triggers look for covers the view.
    GameObject* vue = contenu->parent();
    GameObject* zone = stretched(vue, "ZoneVisible");
    zone->setTag("PapaPool");
    zone->addComponent<platform::ui::BoxCollider2D>();
    auto* s = vue->getComponent<Gesture::FixScrollRect>();

    BoutonBase* tous = bouton(&root, "BoutonSelectAll", {270, 84}, {-150, -kTaille.y / 2 + 72}, BoutonColors::BLEU);
    BoutonBase* envoyer = bouton(&root, "BoutonEnvoyer", {270, 84}, {150, -kTaille.y / 2 + 72}, BoutonColors::VERT);

    auto* p = root.addComponent<PopupInvitationsFacebook>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->boutonClose = c.close;
    p->conteneur = &RectTransform::of(*contenu);
    p->scrollRect = s;
    p->boutonSelectAll = tous;
    p->boutonEnvoyer = envoyer;
    // The maker of rows is stored, not a row: InitListe passes it to GetItem for each entry of the
    // request.
    p->modeleLigne = [](GameObject& parent) { return ligne(parent); };
}

void PopupInvitationsFacebook::Register() {
    PopUpTemplates::Register<DataPopup_InvitationsFacebook>(KindOfPopup::InvitationFacebook, TEMPLATE,
                                                            [](platform::GameObject& r) { Build(r); });
}

void PopupInvitationsFacebook::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    params_invites = std::dynamic_pointer_cast<DataPopup_InvitationsFacebook>(request);
    // With a null or foreign request the picker opens on an empty list instead of failing.
    if (!params_invites) {
        params_invites = std::make_shared<DataPopup_InvitationsFacebook>();
        request = params_invites;
    }
    InitListe();
    if (auto* s = scrollRect.get()) {
        const auto ecoute = platform::Delegate<platform::ui::Vec2>::bind<&PopupInvitationsFacebook::onScrollList>(this);
        // Taken off before it is added, so showing the pop-up again leaves a single listener.
        s->onValueChanged().removeListener(ecoute);
        s->onValueChanged().addListener(ecoute);
    }
    PopUpStandard::InitialisationAffichage(request);
    // Leftovers of an earlier show would make OnBeforeClose open the dialog or send ids nobody
    // ticked this time.
    _mustInviteNewFriends = false;
    liste_invites.clear();
    if (auto* b = boutonSelectAll.get()) b->setEnabled(true);
    // UpdateView switches this button on, so it is switched off after the base call; the first
    // tick enables it through SelectionChange.
    if (auto* b = boutonEnvoyer.get()) b->setEnabled(false);
}

void PopupInvitationsFacebook::InitListe() {
    // Rows of an earlier show go first, otherwise the new ones would be added behind them.
    disposeRows();
    _startActu = _endActu = 0;
    auto* content = conteneur.get();
    if (!content || !params_invites) return;
    int i = 0;
    for (const auto& ami : params_invites->liste_amis) {
        InviteFacebookItem* item = InviteFacebookItem::GetItem(
            ami, i, modeleLigne, content->gameObject(), Callback::bind<&PopupInvitationsFacebook::SelectionChange>(this),
            Callback::bind<&PopupInvitationsFacebook::InviteNewFriends>(this), scrollRect.get());
        if (item) list_items.emplace_back(item);
        ++i;
    }
    // Back to the top of the list; x is left as it was.
    content->setAnchoredPosition({content->anchoredPosition().x, 0});
    // 100 units a row plus 200 spare: 5 rows give 700. onScrollList divides by the same 100, so
    // the two must change together.
    content->setSizeDelta({content->sizeDelta().x, static_cast<float>(list_items.size()) * 100 + 200});
}

void PopupInvitationsFacebook::UpdateView() {
    if (params_invites) {
        if (titre) titre->setText(params_invites->titre);
        if (auto* b = boutonEnvoyer.get()) {
            b->setEnabled(true);
            b->SetText(texte(ModelTexte::POPUP_FB_INVITE_SEND));
            b->RemoveClickListeners();
            b->AddClickListener(Callback::bind<&PopupInvitationsFacebook::EnvoyerInvites>(this));
        }
        if (auto* b = boutonSelectAll.get()) {
            b->SetText(texte(ModelTexte::POPUP_FB_INVITE_SELECT));
            b->RemoveClickListeners();
            b->AddClickListener(Callback::bind<&PopupInvitationsFacebook::SelectAll>(this));
        }
    }
    PopUpStandard::UpdateView();
}

// Sets both buttons from the number of ticked rows. With 5 rows, 0 ticked leaves only select-all
// on, 3 leaves both on and 5 leaves only send on. An empty list switches both off, since 0 < 0 is
// false.
void PopupInvitationsFacebook::SelectionChange() {
    if (ignoreSelectionChange) return;
    const auto n = std::count_if(list_items.begin(), list_items.end(),
                                 [](const platform::Ref<InviteFacebookItem>& r) { return r && r->Selected(); });
    if (auto* b = boutonSelectAll.get()) b->setEnabled(n < static_cast<long>(list_items.size()));
    if (auto* b = boutonEnvoyer.get()) b->setEnabled(n > 0);
}

void PopupInvitationsFacebook::SelectAll() {
    // Holds back the recount that each row's change would ask for; one call after the loop does it
    // for the whole list.
    ignoreSelectionChange = true;
    for (auto& r : list_items)
        if (r) r->SetSelected(true);
    ignoreSelectionChange = false;
    SelectionChange();
}

void PopupInvitationsFacebook::EnvoyerInvites() {
    // Without a SendInvites in the request there is nobody to send to, so the click does nothing.
    // The step below empties it, which also stops a second click.
    if (!params_invites || !params_invites->SendInvites) return;
    Callback etape = Callback::lambda([this] {
        // The delegate moves from the request to the pop-up, where OnBeforeClose looks for it.
        SendInvites = std::move(params_invites->SendInvites);
        params_invites->SendInvites = {};
        liste_invites.clear();
        // Ids are joined by commas without one at the front, as in "11,22,33". With nothing ticked
        // the text stays empty and OnBeforeClose sends nothing.
        for (const auto& r : list_items)
            if (r && r->Selected()) liste_invites += (liste_invites.empty() ? "" : ",") + r->idfb();
        // The answer goes out through OnBeforeClose, so the request's own onClose is dropped here
        // and in InviteNewFriends.
        params_invites->onClose = {};
    });
    Repondre(etape, true);
}

void PopupInvitationsFacebook::InviteNewFriends() {
    if (!params_invites) return;
    Callback etape = Callback::lambda([this] {
        _mustInviteNewFriends = true;
        params_invites->onClose = {};
    });
    Repondre(etape, true);
}

// Runs one outcome at most: the new-friends dialog comes before the ticked ids, and a plain close
// finds neither.
void PopupInvitationsFacebook::OnBeforeClose() {
    if (_mustInviteNewFriends) {
        _mustInviteNewFriends = false;
        FacebookController::InviteNewFriends();
    } else if (!liste_invites.empty() && SendInvites) {
        // Delegate and ids are moved to locals before the call, so the callback may close or reset
        // the pop-up without touching what it is using, and a second pass sends nothing.
        auto envoi = std::move(SendInvites);
        SendInvites = {};
        const std::string ids = liste_invites;
        envoi(ids);
    }
    PopUpStandard::OnBeforeClose();
}

// Computes the window of rows to keep on, from 3 above the scroll position to 16 below it. With 50
// rows and y = 1234, q is 12 and the window is 9 to 28.
void PopupInvitationsFacebook::onScrollList(platform::ui::Vec2) {
    const int n = static_cast<int>(list_items.size());
    if (n == 0 || !conteneur) return;
    const int q = static_cast<int>(conteneur->anchoredPosition().y) / 100;
    // The early return on an empty list keeps the upper bound n - 1 from falling below 0, which
    // std::clamp does not allow.
    const int last = std::clamp(q + 16, 0, n - 1);
    // Pulled past the end the first row shown stays within the list.
    const int first = std::clamp(q - 3, 0, last);
    if (first == _startActu && last == _endActu) return;
    // Only the span covering the old and new windows is walked. Going from 0-16 to 9-28 visits
    // rows 0 to 28, hides 0 to 8 and shows the rest.
    const int de = std::min(first, _startActu);
    const int a = std::min(std::max(last, _endActu), n - 1);
    for (int i = de; i <= a; ++i) {
        auto* item = list_items[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        if (i < first || i > last)
            item->Masque();
        else
            item->Affiche();
    }
    _startActu = first;
    _endActu = last;
}

void PopupInvitationsFacebook::disposeRows() {
    // A row may already have been destroyed with its parent, hence the test before Dispose.
    for (auto& r : list_items)
        if (auto* item = r.get()) item->Dispose();
    list_items.clear();
}

void PopupInvitationsFacebook::DisposePopup() {
    if (auto* s = scrollRect.get()) s->onValueChanged().removeAllListeners();
    liste_invites.clear();
    SendInvites = {};
    params_invites.reset();
    disposeRows();
    PopUpStandard::DisposePopup();
}
