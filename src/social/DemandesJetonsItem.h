#pragma once
#include <functional>
#include <string>

#include "app/ImageLoader.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "social/AmiFB.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui
class BoutonBase;

// One row of the token requests pop-up: the asking friend (avatar, name) and
// the button that gives them a token.
class DemandesJetonsItem : public platform::Component {
public:
    // Row pitch and the first row's offset from the top of the list.
    static constexpr float SPACING = 90;
    static constexpr float PADDING = 50;

    using Fabrique = std::function<DemandesJetonsItem*(platform::GameObject& parent)>;

    platform::Ref<platform::ui::RichTextLabel> texte;
    platform::Ref<BoutonBase> bouton;
    platform::Ref<platform::ui::Image> image;
    platform::Delegate<const AmiFBPtr&> onClickAction;

    static DemandesJetonsItem* GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele, platform::GameObject& parent,
                                       platform::Delegate<const AmiFBPtr&> onClick);

    void Init(const AmiFBPtr& ami, platform::Delegate<const AmiFBPtr&> onClick);
    void FBDataReceived(const AmiFBPtr& data);
    void ImageLoaded(const TexturePtr& texture);
    void BoutonClicked();
    void Enable();
    void Disable();
    // Lets go of the friend and its avatar, then destroys the row.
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
