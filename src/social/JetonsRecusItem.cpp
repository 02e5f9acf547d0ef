#include "social/JetonsRecusItem.h"

#include "foundation/ExtensionsMethods.h"
#include "home/TexteBrut.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"

using platform::GameObject;

namespace {
const std::string kSansId;
}  // namespace

JetonsRecusItem* JetonsRecusItem::GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele, GameObject& parent) {
    if (!modele) return nullptr;
    JetonsRecusItem* item = modele(parent);
    if (!item) return nullptr;
    // Named by row, so that a script can tap a given one.
    item->gameObject().setName("JetonsRecusItem_" + std::to_string(i));
    auto& rt = platform::ui::RectTransform::of(item->gameObject());
    rt.setLocalScale({1, 1, 1});
    rt.setAnchoredPosition({0, -(static_cast<float>(i) * SPACING) - PADDING});
    item->Init(ami);
    return item;
}

void JetonsRecusItem::Init(const AmiFBPtr& ami) {
    ami_ = ami;
    if (!ami_) return;
    if (!ami_->nom.empty()) {
        afficherAmi();
        return;
    }
    if (texte) texte->setText("");
    // Bound to the row: an answer after it went only fills the profile cache.
    FacebookController::GetFBUserDatas(ami_->idfb,
                                       platform::Delegate<const AmiFBPtr&>::bind<&JetonsRecusItem::FBDataReceived>(this));
}

void JetonsRecusItem::afficherAmi() {
    if (!ami_) return;
    // Names come from outside: nothing in them may read as a tag.
    if (texte) texte->setText(TexteBrut(ami_->nom));
    if (image) ami_->LoadImage(ImageLoader::OnComplete::bind<&JetonsRecusItem::ImageLoaded>(this));
}

void JetonsRecusItem::FBDataReceived(const AmiFBPtr& data) {
    if (!data) return;
    ami_ = data;
    if (texte && image) afficherAmi();
}

void JetonsRecusItem::ImageLoaded(const TexturePtr& texture) {
    if (!texture || !image) return;
    ExtensionsMethods::ChangerTexture(image.get(), texture, true, true);
}

const std::string& JetonsRecusItem::idfb() const { return ami_ ? ami_->idfb : kSansId; }

void JetonsRecusItem::lacherImage() {
    if (ami_) ami_->RemoveOnImageLoaded(ImageLoader::OnComplete::bind<&JetonsRecusItem::ImageLoaded>(this));
    if (auto* im = image.get()) {
        auto col = im->color();
        col.a = 0;
        im->setColor(col);
        ExtensionsMethods::DestroyTexture(im);
    }
}

void JetonsRecusItem::Dispose() {
    lacherImage();
    ami_.reset();
    gameObject().engine().destroy(&gameObject());
}

void JetonsRecusItem::OnDestroy() {
    // Destroyed with its pop-up rather than disposed: the picture goes too.
    lacherImage();
    ami_.reset();
}
