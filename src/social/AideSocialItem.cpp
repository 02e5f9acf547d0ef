/*
 * Paints one help row from a pay-table entry: the symbol number picks both the reel drawing and
 * the inline tag, and the count decides how many of the three slots show. Unused slots are made
 * transparent rather than removed, so the same row can be filled again with another entry. An
 * unknown symbol gives no sprite and an empty tag.
 */
#include "social/AideSocialItem.h"

#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelSocial.h"

void AideSocialItem::SetSlot(const ModelParamSpin& row) {
    const auto sprite = GetSprite(row.ico);
    // The two pigs share one drawing, each in its own colour as on the reels.
    platform::ui::Color teinte = platform::ui::Color::white();
    if (row.ico == ModelSocial::PHP_COCHON_ROSE) teinte = {1.f, 0.72f, 0.85f, 1.f};
    if (row.ico == ModelSocial::PHP_COCHON_DORE) teinte = {1.f, 0.8f, 0.15f, 1.f};
    const platform::Ref<platform::ui::Image>* slots[] = {&slot1, &slot2, &slot3};
    for (int k = 0; k < 3; ++k) {
        auto* im = slots[k]->get();
        if (!im) continue;
        im->setSprite(sprite);
        im->setPreserveAspect(true);
        auto c = teinte;
        // Slot k shows once the count reaches k + 1: a count of 2 gives alphas 1, 1 and 0.
        c.a = row.num >= k + 1 ? 1.f : 0.f;
        im->setColor(c);
    }
    if (auto* t = texte.get()) t->setText(row.GetGainString() + GetSpriteIcon(row.ico));
}

std::shared_ptr<platform::ui::Sprite> AideSocialItem::GetSprite(std::int32_t symbol) const {
    switch (symbol) {
        case ModelSocial::PHP_GEM: return ico_gem;
        case ModelSocial::PHP_CHAMPI: return ico_champi;
        case ModelSocial::PHP_JETON: return ico_jeton;
        case ModelSocial::PHP_COCHON_ROSE: return ico_tirelire;
        case ModelSocial::PHP_COCHON_DORE: return ico_tirelire_gold;
        default: return nullptr;
    }
}

std::string AideSocialItem::GetSpriteIcon(std::int32_t symbol) {
    switch (symbol) {
        case ModelSocial::PHP_GEM: return "<sprite=2>";
        case ModelSocial::PHP_CHAMPI: return "<sprite=0>";
        case ModelSocial::PHP_JETON: return "<sprite=3>";
        // Both pigs use one tag, so the text does not tell them apart; only the slots' tint does.
        case ModelSocial::PHP_COCHON_ROSE:
        case ModelSocial::PHP_COCHON_DORE: return "<sprite=1>";
        default: return "";
    }
}
