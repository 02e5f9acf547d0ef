#include "social/DemandesViesItem.h"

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

namespace {
const std::string kSansId;
std::string libelle(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

DemandesViesItem* DemandesViesItem::GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele,
                                            platform::GameObject& container, OnClick callback) {
    if (!modele) return nullptr;
    DemandesViesItem* item = modele(container);
    if (!item) return nullptr;
    // Named by row, so that a script can tap a given one.
    item->gameObject().setName("DemandesViesItem_" + std::to_string(i));
    auto& rt = platform::ui::RectTransform::of(item->gameObject());
    rt.setLocalScale({1, 1, 1});
    rt.setAnchoredPosition({0, -(static_cast<float>(i) * SPACING + PADDING)});
    item->Init(ami, std::move(callback));
    return item;
}

void DemandesViesItem::Init(const AmiFBPtr& ami, OnClick callback) {
    ami_ = ami;
    onClickAction_ = std::move(callback);
    if (auto* b = bouton.get()) {
        b->SetText(libelle(ModelTexte::POPUP_VIE_DEMANDE_OFFRIR));
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&DemandesViesItem::BoutonClicked>(this));
    }
    if (ami_ && !ami_->nom.empty()) {
        afficherNom();
        return;
    }
    if (auto* t = texte.get()) t->setText("");
    if (ami_)
        FacebookController::GetFBUserDatas(
            ami_->idfb, platform::Delegate<const AmiFBPtr&>::bind<&DemandesViesItem::FBDataReceived>(this));
}

void DemandesViesItem::FBDataReceived(const AmiFBPtr& ami) {
    if (!ami) return;
    lacherImage();
    ami_ = ami;
    if (texte && image) afficherNom();
}

void DemandesViesItem::afficherNom() {
    // Names come from the social network: nothing in them may read as a tag.
    if (auto* t = texte.get()) t->setText(TexteBrut(ami_->nom));
    ami_->LoadImage(ImageLoader::OnComplete::bind<&DemandesViesItem::ImageLoaded>(this));
}

void DemandesViesItem::ImageLoaded(const TexturePtr& texture) {
    if (!texture || !image) return;  // no picture: the frame stays empty
    ExtensionsMethods::ChangerTexture(image.get(), texture, true, true);
}

void DemandesViesItem::BoutonClicked() {
    if (onClickAction_) onClickAction_(*this);
}

void DemandesViesItem::Enable() {
    if (auto* b = bouton.get()) {
        b->setEnabled(true);
        b->SetText(libelle(ModelTexte::POPUP_VIE_DEMANDE_OFFRIR));
    }
}

void DemandesViesItem::Disable() {
    if (auto* b = bouton.get()) {
        b->setEnabled(false);
        b->SetText(libelle(ModelTexte::POPUP_VIE_DEMANDE_OFFERT));
    }
}

const std::string& DemandesViesItem::idfb() const { return ami_ ? ami_->idfb : kSansId; }

void DemandesViesItem::lacherImage() {
    if (ami_) ami_->RemoveOnImageLoaded(ImageLoader::OnComplete::bind<&DemandesViesItem::ImageLoaded>(this));
    if (auto* im = image.get()) {
        auto col = im->color();
        col.a = 0;
        im->setColor(col);
        ExtensionsMethods::DestroyTexture(im);
    }
}

void DemandesViesItem::Dispose() {
    lacherImage();
    ami_.reset();
    if (auto* b = bouton.get()) b->RemoveClickListeners();
    onClickAction_ = {};
    gameObject().engine().destroy(&gameObject());
}

void DemandesViesItem::OnDestroy() {
    // Destroyed with its list rather than disposed: the picture goes too.
    lacherImage();
    ami_.reset();
}
