#pragma once
#include <functional>
#include <string>

#include "app/ImageLoader.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "social/AmiFB.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui

// One row of the received-tokens pop-up: the friend who sent a token.
class JetonsRecusItem : public platform::Component {
public:
    static constexpr float SPACING = 100;
    static constexpr float PADDING = 50;

    using Fabrique = std::function<JetonsRecusItem*(platform::GameObject& parent)>;

    platform::Ref<platform::ui::RichTextLabel> texte;
    platform::Ref<platform::ui::Image> image;

    static JetonsRecusItem* GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele, platform::GameObject& parent);

    void Init(const AmiFBPtr& ami);
    void FBDataReceived(const AmiFBPtr& data);
    void ImageLoaded(const TexturePtr& texture);
    void Dispose();

    const std::string& idfb() const;
    const AmiFBPtr& ami() const { return ami_; }

protected:
    void OnDestroy() override;

private:
    void afficherAmi();
    void lacherImage();
    AmiFBPtr ami_;
};
