#pragma once
#include <string>

#include "app/ImageLoader.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "social/AmiFB.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui

// A list row that shows a friend: the name as plain text and the avatar in its
// frame, the profile asked for when the friend is known only by id. The rows
// of the lives requests, the token requests and the received tokens are ones.
class LigneAmi : public platform::Component {
public:
    // --- set on the template
    platform::Ref<platform::ui::RichTextLabel> texte;
    platform::Ref<platform::ui::Image> image;

    void FBDataReceived(const AmiFBPtr& data);
    void ImageLoaded(const TexturePtr& texture);

    const std::string& idfb() const;
    const AmiFBPtr& ami() const { return ami_; }

protected:
    // Names the row by its place and puts it there, pitch apart under the top.
    void Placer(const std::string& nom, int i, float pitch, float haut);
    // Shows the friend, or asks for the profile first (bound to the row: an
    // answer after it went only fills the profile cache).
    void MontrerAmi(const AmiFBPtr& ami);
    // Lets go of the friend and the avatar's picture.
    void LacherAmi();
    // Destroyed with its list rather than disposed: the picture goes too.
    void OnDestroy() override { LacherAmi(); }

private:
    void afficherAmi();
    void lacherImage();
    AmiFBPtr ami_;
};
