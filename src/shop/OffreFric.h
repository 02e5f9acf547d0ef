#pragma once
#include <memory>
#include <string>

#include "app/ImageLoader.h"

#include "platform/Ref.h"
#include "shop/ModelPaiement.h"
#include "ui/ButtonSimple.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui

// A gem-pack tile of the shop: its gems (with the promotion's bonus), its
// store price and the promotion band, and the pack's picture from the server
// (a gem glyph stands in until it has come, and for good when it never does).
// Its button id is its index.
class OffreFric : public ButtonSimple {
public:
    platform::Ref<platform::ui::RichTextLabel> txt_gems, txt_prix, bandeau_promo_txt;
    platform::Ref<platform::GameObject> bandeau_promo, glyphe;
    platform::Ref<platform::ui::Image> image_paiement;
    bool _imageLoaded = false, _imageLoading = false;

    void UpdateItem(const ModelPaiement& p);
    // The tile's gems text of a pack.
    static std::string TexteGems(const ModelPaiement& p);
    // Drops the picture asked for and not come yet: the panel has hidden.
    void AnnulerImage();

protected:
    void OnDestroy() override;

private:
    void imageRecue(const TexturePtr& texture);
    // The address asked for, and one that gave no picture (not asked again
    // while the panel shows).
    std::string _imageUrl, _imageEchouee;
};
