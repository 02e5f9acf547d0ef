/*
 * Shows one gem pack in a shop tile and manages the life of its downloaded picture. UpdateItem may
 * be called repeatedly: texts are rewritten each time, while a picture is requested only when none
 * is loaded, under way or known to have failed for that address. The answer comes to imageRecue,
 * which swaps the glyph for the picture. AnnulerImage withdraws a pending request, on a change of
 * pack and on destruction.
 */
#include "shop/OffreFric.h"

#include <string>

#include "foundation/ExtensionsMethods.h"
#include "net/ModelTexte.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transform.h"
#include "platform/tween/Tweens.h"
#include "shop/ModelPaiements.h"

// With 100 paid gems, 20 normally free and 50 free in promotion, the text shows 120 and then "+30"
// on a second line. A bonus of zero or less adds no line.
std::string OffreFric::TexteGems(const ModelPaiement& p) {
    std::string t = std::to_string(p.Gem()) + "<sprite=5>";
    if (p.GemEnPlus() > 0 && p.is_promo)
        t += "<br><material=\"BubCyrilic_Boutique_txtGemPromo\">+" + std::to_string(p.GemEnPlus()) + "<sprite=5>";
    return t;
}

void OffreFric::UpdateItem(const ModelPaiement& p) {
    if (p.image != _imageUrl) {
        // Another pack in this tile: its picture is asked for afresh.
        AnnulerImage();
        // The pending request is withdrawn before the address changes; its late answer would
        // otherwise be taken for the new pack's picture.
        _imageLoaded = false;
        _imageEchouee.clear();
        _imageUrl = p.image;
        if (auto* img = image_paiement.get()) {
            ExtensionsMethods::DestroyTexture(img);
            img->gameObject().SetActive(false);
        }
        if (auto* g = glyphe.get()) g->SetActive(true);
    }
    if (!_imageLoaded && !_imageLoading && !_imageUrl.empty() && _imageUrl != _imageEchouee) {
        // Set before the request, because imageRecue clears it: an answer arriving during the call
        // would otherwise leave the flag stuck on.
        _imageLoading = true;
        ModelPaiements::LoadImagePaiement(_imageUrl, ImageLoader::OnComplete::bind<&OffreFric::imageRecue>(this));
    }
    if (txt_gems) txt_gems->setText(TexteGems(p));
    if (txt_prix) txt_prix->setText(p.prix);
    if (bandeau_promo) bandeau_promo->SetActive(p.is_promo);
    if (bandeau_promo_txt) bandeau_promo_txt->setText(ModelTexte::GetTexte(ModelTexte::BOUTIQUE_BANDEAU_PROMO).value_or(""));
    const auto fit = platform::AspectRatioKeeper::instance().fit(platform::ui::Screen::width(),
                                                                  platform::ui::Screen::height());
    const float s = fit.notched ? 0.9f : 1.0f;
    platform::ui::Transform::of(gameObject()).setLocalScale({s, s, 1});
    InitialScale = {s, s, 1};
}

void OffreFric::imageRecue(const TexturePtr& texture) {
    _imageLoading = false;
    // A failed download hands a single pixel: the glyph stays.
    if (!texture || texture->width() <= 1 || texture->height() <= 1) {
        // Remembering the failed address stops later UpdateItem calls from asking again; it is
        // forgotten when the tile gets another address.
        _imageEchouee = _imageUrl;
        if (texture) texture->destroy();
        return;
    }
    _imageLoaded = true;
    auto* img = image_paiement.get();
    if (!img) {
        // This method owns the texture it receives, so with no image to take it, it must be
        // destroyed here.
        texture->destroy();
        return;
    }
    img->gameObject().SetActive(true);
    auto c = img->color();
    c.a = 0;
    img->setColor(c);
    ExtensionsMethods::ChangerTexture(img, texture, true, true);
    if (auto* g = glyphe.get()) g->SetActive(false);
}

// The address is kept, so the next UpdateItem for the same pack asks for the picture again.
void OffreFric::AnnulerImage() {
    if (!_imageLoading) return;
    _imageLoading = false;
    ModelPaiements::AnnulerImagePaiement(ImageLoader::OnComplete::bind<&OffreFric::imageRecue>(this));
}

void OffreFric::OnDestroy() {
    // The callback is bound to this tile and must be withdrawn before the tile goes. The image's
    // tween is then stopped before its texture is destroyed.
    AnnulerImage();
    if (auto* img = image_paiement.get()) {
        platform::tween::kill(img);
        ExtensionsMethods::DestroyTexture(img);
    }
}
