/*
 * Shows a friend in a list row, in one or two steps. A friend with a name is displayed at once;
 * one known only by id has the profile requested, and FBDataReceived then swaps in the full friend
 * and displays it. The avatar comes last, through ImageLoaded.
 */
#include "social/LigneAmi.h"

#include "foundation/ExtensionsMethods.h"
#include "home/TexteBrut.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"

namespace {
const std::string kSansId;
}  // namespace

void LigneAmi::Placer(const std::string& nom, int i, float pitch, float haut) {
    // Named by row, so that a script can tap a given one.
    gameObject().setName(nom + "_" + std::to_string(i));
    auto& rt = platform::ui::RectTransform::of(gameObject());
    rt.setLocalScale({1, 1, 1});
    // With a pitch of 100 and a top offset of 50, row 2 is placed at -(2 * 100 + 50) = -250.
    rt.setAnchoredPosition({0, -(static_cast<float>(i) * pitch + haut)});
}

void LigneAmi::MontrerAmi(const AmiFBPtr& ami) {
    ami_ = ami;
    if (ami_ && !ami_->nom.empty()) {
        afficherAmi();
        return;
    }
    // The label is blanked so the template's text does not show while the profile is awaited, or
    // when there is no friend.
    if (auto* t = texte.get()) t->setText("");
    if (ami_)
        FacebookController::GetFBUserDatas(ami_->idfb, platform::Delegate<const AmiFBPtr&>::bind<&LigneAmi::FBDataReceived>(this));
}

void LigneAmi::afficherAmi() {
    if (!ami_) return;
    // Names come from outside: nothing in them may read as a tag.
    if (auto* t = texte.get()) t->setText(TexteBrut(ami_->nom));
    if (image) ami_->LoadImage(ImageLoader::OnComplete::bind<&LigneAmi::ImageLoaded>(this));
}

void LigneAmi::FBDataReceived(const AmiFBPtr& data) {
    if (!data) return;
    // The old friend's callback is withdrawn before ami_ changes; afterwards the row could no
    // longer reach that friend to do it.
    lacherImage();
    ami_ = data;
    if (texte && image) afficherAmi();
}

void LigneAmi::ImageLoaded(const TexturePtr& texture) {
    if (!texture || !image) return;  // no picture: the frame stays empty
    ExtensionsMethods::ChangerTexture(image.get(), texture, true, true);
}

const std::string& LigneAmi::idfb() const { return ami_ ? ami_->idfb : kSansId; }

void LigneAmi::lacherImage() {
    if (ami_) ami_->RemoveOnImageLoaded(ImageLoader::OnComplete::bind<&LigneAmi::ImageLoaded>(this));
    if (auto* im = image.get()) {
        auto col = im->color();
        col.a = 0;
        im->setColor(col);
        ExtensionsMethods::DestroyTexture(im);
    }
}

void LigneAmi::LacherAmi() {
    lacherImage();
    ami_.reset();
}
