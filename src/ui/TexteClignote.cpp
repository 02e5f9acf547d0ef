/*
 * Adds up frame time and swaps the colour once the current delay has passed. _actu starts false,
 * so the first wait lasts delai2 and ends on color1.
 */
#include "ui/TexteClignote.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void TexteClignote::Awake() {
    texte = gameObject().getComponent<platform::ui::RichTextLabel>();
    _delaiActu = _actu ? delai1 : delai2;
}

void TexteClignote::Update() {
    _timer += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_timer < _delaiActu) return;
    _timer = 0;
    change();
}

void TexteClignote::change() {
    auto* t = texte.get();
    if (!t) return;
    _actu = !_actu;
    t->setColor((_actu ? color1 : color2).toColor());
    _delaiActu = _actu ? delai1 : delai2;
}
