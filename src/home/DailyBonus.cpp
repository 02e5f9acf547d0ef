#include "home/DailyBonus.h"

#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"

namespace tw = platform::tween;
using platform::ui::Transform;

void DailyBonus::Show(platform::Callback clic) {
    onClick = std::move(clic);
    shown_ = true;
    gameObject().SetActive(true);
    auto& t = Transform::of(gameObject());
    tw::kill(&t);
    t.setLocalScale({0, 0, 1});
    tw::scale(t, platform::ui::Vec3{0.55f, 0.6f, 1}, 0.25f);
    UpdateText();
}

void DailyBonus::Hide() {
    shown_ = false;
    tw::kill(&Transform::of(gameObject()));
    gameObject().SetActive(false);
}

void DailyBonus::UpdateText() {
    if (texte) texte->setText(ModelTexte::GetTexte(ModelTexte::DAILY_BONUS).value_or(""));
}

void DailyBonus::OnDestroy() { tw::kill(&Transform::of(gameObject())); }
