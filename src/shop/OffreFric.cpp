#include "shop/OffreFric.h"

#include <string>

#include "net/ModelTexte.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transform.h"

std::string OffreFric::TexteGems(const ModelPaiement& p) {
    std::string t = std::to_string(p.Gem()) + "<sprite=5>";
    if (p.GemEnPlus() > 0 && p.is_promo)
        t += "<br><material=\"BubCyrilic_Boutique_txtGemPromo\">+" + std::to_string(p.GemEnPlus()) + "<sprite=5>";
    return t;
}

void OffreFric::UpdateItem(const ModelPaiement& p) {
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
