#include "social/DemandesJetonsItem.h"

#include "foundation/ExtensionsMethods.h"
#include "home/TexteBrut.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "ui/BoutonBase.h"

using platform::Callback;
using platform::GameObject;

namespace {
const std::string kSansId;
}  // namespace

DemandesJetonsItem* DemandesJetonsItem::GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele, GameObject& parent,
                                                platform::Delegate<const AmiFBPtr&> onClick) {
    if (!modele) return nullptr;
    DemandesJetonsItem* item = modele(parent);
    if (!item) return nullptr;
    // Named by row, so that a script can tap a given one.
    item->gameObject().setName("DemandesJetonsItem_" + std::to_string(i));
    auto& rt = platform::ui::RectTransform::of(item->gameObject());
    rt.setLocalScale({1, 1, 1});
    rt.setAnchoredPosition({0, -(static_cast<float>(i) * SPACING) - PADDING});
    item->Init(ami, std::move(onClick));
    return item;
}

void DemandesJetonsItem::Init(const AmiFBPtr& ami, platform::Delegate<const AmiFBPtr&> onClick) {
    ami_ = ami;
    onClickAction = std::move(onClick);
    if (auto* b = bouton.get()) {
        b->SetText(ModelTexte::GetTexte(ModelTexte::SOCIAL_DEMANDE_DONNER).value_or(""));
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&DemandesJetonsItem::BoutonClicked>(this));
    }
    if (!ami_) return;
    if (!ami_->nom.empty()) {
        afficherAmi();
        return;
    }
    if (texte) texte->setText("");
    // Bound to the row: an answer after it went only fills the profile cache.
    FacebookController::GetFBUserDatas(ami_->idfb,
                                       platform::Delegate<const AmiFBPtr&>::bind<&DemandesJetonsItem::FBDataReceived>(this));
}

void DemandesJetonsItem::afficherAmi() {
    if (!ami_) return;
    // Names come from outside: nothing in them may read as a tag.
    if (texte) texte->setText(TexteBrut(ami_->nom));
    if (image) ami_->LoadImage(ImageLoader::OnComplete::bind<&DemandesJetonsItem::ImageLoaded>(this));
}

void DemandesJetonsItem::FBDataReceived(const AmiFBPtr& data) {
    if (!data) return;
    ami_ = data;
    if (texte && image) afficherAmi();
}

void DemandesJetonsItem::ImageLoaded(const TexturePtr& texture) {
    if (!texture || !image) return;
    ExtensionsMethods::ChangerTexture(image.get(), texture, true, true);
}

void DemandesJetonsItem::BoutonClicked() {
    // A disabled row waits for the answer time.
    if (bouton && !bouton->enabled()) return;
    if (onClickAction) onClickAction(ami_);
}

void DemandesJetonsItem::Enable() {
    if (auto* b = bouton.get()) b->setEnabled(true);
}

void DemandesJetonsItem::Disable() {
    if (auto* b = bouton.get()) b->setEnabled(false);
}

const std::string& DemandesJetonsItem::idfb() const { return ami_ ? ami_->idfb : kSansId; }

void DemandesJetonsItem::lacherImage() {
    if (ami_) ami_->RemoveOnImageLoaded(ImageLoader::OnComplete::bind<&DemandesJetonsItem::ImageLoaded>(this));
    if (auto* im = image.get()) {
        auto col = im->color();
        col.a = 0;
        im->setColor(col);
        ExtensionsMethods::DestroyTexture(im);
    }
}

void DemandesJetonsItem::Dispose() {
    lacherImage();
    ami_.reset();
    if (auto* b = bouton.get()) b->RemoveClickListeners();
    onClickAction = {};
    gameObject().engine().destroy(&gameObject());
}

void DemandesJetonsItem::OnDestroy() {
    // Destroyed with its pop-up rather than disposed: the picture goes too.
    lacherImage();
    ami_.reset();
    onClickAction = {};
}
