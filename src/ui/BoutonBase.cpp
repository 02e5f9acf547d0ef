/*
 * Runs a kit button: its colour, size, icon, label, blinking and pointer feedback. Until Awake has
 * found all the template's parts, the setters only store what is asked; Awake then applies it.
 * Afterwards the _applied fields record what is on screen, so repeated requests are skipped.
 * Update drives the blinking and delivers a text that arrived before its label. Pointer events
 * change the scale and shadow, and a click goes to the listeners with the button's ID.
 */
#include "ui/BoutonBase.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "ui/UiKitServices.h"

using platform::ui::RectTransform;

// Despite its name, this is the button's own transform, looked up on first use and then kept.
RectTransform* BoutonBase::rectParent() {
    if (!_rectParent) _rectParent = &RectTransform::of(gameObject());
    return _rectParent.get();
}

// If a part is missing, the button stays asleep and keeps storing requests; a later call can still
// complete the setup. Once complete, further calls do nothing.
void BoutonBase::Awake() {
    if (isAwake) return;
    isOver = false;
    initialScale_ = RectTransform::of(gameObject()).localScale();
    if (taille == BoutonColors::UNDEFINED) taille = BoutonColors::MEDIUM;
    // SetColor reads _rectParent directly, so it must be filled before the first colour is
    // applied, or the click zone would not be sized.
    rectParent();
    if (!image || !icon || !text || !click_zone) return;
    if (!texte) texte = text->getComponent<platform::ui::RichTextLabel>();
    // Must come before the three setters, which would otherwise only store their values again.
    isAwake = true;
    setEnabled(_enabled);
    SetColor(color, taille, true);
    SetIcone(icone);
}

void BoutonBase::OnDestroy() {
    isAwake = false;
    listeners_.Clear();
}

void BoutonBase::applyWaitingText() {
    if (_txtWaiting) SetText(*_txtWaiting);
}

// Without a label the text is kept, the last one winning, and Update tries again on each call.
void BoutonBase::SetText(const std::string& value) {
    if (auto* t = texte.get()) {
        t->setText(value);
        // Must follow setText: when called from applyWaitingText, value refers to the string held
        // in _txtWaiting.
        _txtWaiting.reset();
    } else {
        _txtWaiting = value;
    }
}

// With updateButonColor false, an awake button is painted without changing color, its base colour.
// Blinking relies on this to find the base colour again when it stops.
void BoutonBase::SetColor(int newColor, int newTaille, bool updateButonColor) {
    if (!isAwake || !image) {
        color = newColor;
        // A colour asked alone keeps the size the template gave.
        if (newTaille != BoutonColors::UNDEFINED) taille = newTaille;
        return;
    }
    bool changed = false;
    if (newColor != _appliedColor) {
        if (updateButonColor) color = newColor;
        _appliedColor = newColor;
        changed = true;
    }
    if (newTaille != BoutonColors::UNDEFINED && newTaille != _appliedTaille) {
        taille = _appliedTaille = newTaille;
        changed = true;
    }
    if (taille == BoutonColors::UNDEFINED) {
        taille = _appliedTaille = BoutonColors::MEDIUM;
        changed = true;
    }
    if (changed) {
        if (auto* img = image->getComponent<platform::ui::Image>()) {
            BoutonColors::SetButtonColor(gameObject(), *img, newColor, taille, shadowImg.get());
            isShadowOver = false;
        }
    }
    // Done on every awake call, even when nothing changed, so the zone follows the button's
    // current size. Only a tailleZoneDeClick of zero in both directions means the button's own
    // size; {0, 50} would be used as it is.
    if (auto* parent = _rectParent.get()) {
        auto& zone = RectTransform::of(*click_zone);
        const bool own = tailleZoneDeClick.x == 0 && tailleZoneDeClick.y == 0;
        zone.setSizeDelta(own ? parent->rect().size() : tailleZoneDeClick);
    }
}

void BoutonBase::SetNoText(bool value, bool setNow) {
    // The request is kept even when it matches what is laid out, so a later
    // layout shows the last one asked.
    no_text = value;
    // With setNow false the layout waits for the next SetIcone, which notices that no_text differs
    // from _appliedNoText even for the same icon.
    if (setNow && value != _appliedNoText) SetIcone(icone);
}

void BoutonBase::setLabelMargins(float left, float top, float right, float bottom) {
    // Kept without labelPadding, which is added on all four sides only when the offsets are
    // written.
    labelMargins_ = {left, top, right, bottom};
    if (auto* t = text.get())
        ExtensionsMethods::SetOffsets(RectTransform::of(*t), top + labelPadding.y, bottom + labelPadding.y,
                                      left + labelPadding.x, right + labelPadding.x);
}

void BoutonBase::SetIcone(int newIcone) {
    if (!isAwake || !icon || !texte) {
        icone = newIcone;
        return;
    }
    if (newIcone == _appliedIcone && no_text == _appliedNoText) return;
    icone = _appliedIcone = newIcone;
    _appliedNoText = no_text;
    text->SetActive(!no_text);
    // Without an icon, the label gets the button's whole area, less its padding.
    if (newIcone == BoutonIcones::NONE) {
        icon->SetActive(false);
        setLabelMargins(0, 0, 0, 0);
        return;
    }
    icon->SetActive(true);
    // Before the icon table is published the template's icon stays.
    if (auto* img = icon->getComponent<platform::ui::Image>())
        if (auto sprite = BoutonIcones::GetButtonIcone(newIcone)) img->setSprite(std::move(sprite));
    const auto size = rectParent()->rect().size();
    const float W = size.x, H = size.y;
    // For a 300 by 84 button with icon margins of 5 and a maximum of 64, both sides come to 64.
    // The icon's centre is then at x = 37, or 263 when on the right, and the label gives up 64 + 5
    // + 5 - 10 = 64 units on that side.
    const float iconW = std::min(W - icon_margin_left - icon_margin_right, static_cast<float>(icon_max_size));
    const float iconH = std::min(H - icon_margin_top - icon_margin_bottom, static_cast<float>(icon_max_size));
    auto& ir = RectTransform::of(*icon);
    ir.setSizeDelta({iconW, iconH});
    float x = W / 2;
    if (!no_text) x = iconeADroite ? W - (iconH / 2 + icon_margin_left) : iconH / 2 + icon_margin_left;
    ir.setAnchoredPosition({x, 0});
    const float wide = iconH + icon_margin_left + icon_margin_right - 10;
    if (iconeADroite)
        setLabelMargins(10, 0, wide, 0);
    else
        setLabelMargins(wide, 0, 10, 0);
}

void BoutonBase::SetClignote(bool value) {
    // Asking again for the current state does not restart the blinking.
    if (value == _mustClignote) return;
    if (value) {
        // A list of colours already present is kept; the default alternates the base colour with
        // red.
        if (_clignoteColors.empty()) _clignoteColors = {color, BoutonColors::ROUGE};
        _mustClignote = true;
    } else {
        _mustClignote = false;
        if (!_clignoteColors.empty()) SetColor(color, BoutonColors::UNDEFINED, true);
    }
}

void BoutonBase::Update() {
    rectParent();
    if (_mustClignote && !_clignoteColors.empty()) {
        _clignoteTime += gameObject().engine().time().deltaTime;
        // Blinks 1.2 times faster under the pointer: a speed of 0.6 becomes a period of 0.5.
        const double period = isOver ? static_cast<double>(_clignoteSpeed) / 1.2 : static_cast<double>(_clignoteSpeed);
        if (_clignoteTime >= period) {
            _clignoteTime = 0;
            _clignoteFrame = (_clignoteFrame + 1) % static_cast<int>(_clignoteColors.size());
            SetColor(_clignoteColors[static_cast<std::size_t>(_clignoteFrame)], BoutonColors::UNDEFINED, false);
        }
    }
    applyWaitingText();
}

// The flag is stored in every case, and OnPointerClick checks it itself, so a disabled button
// dispatches no click even if its Button component was not updated.
void BoutonBase::setEnabled(bool value) {
    _enabled = value;
    if (!isAwake || !gameObject().activeInHierarchy()) return;
    try {
        if (auto* b = gameObject().getComponent<platform::ui::Button>()) b->setInteractable(value);
    } catch (const std::exception& e) {
        Logger::LogError("erreur enable bouton", e.what());
    }
}

void BoutonBase::setScaleFactor(float f) {
    // Relative to the scale read in Awake, so successive states do not multiply: going from 1.02
    // to 0.98 gives 0.98 of the original.
    RectTransform::of(gameObject()).setLocalScale(initialScale_ * f);
}

// Extends the shadow by one unit at the bottom and right, or takes that unit back. The
// isShadowOver test keeps the moves paired, so the shadow cannot drift.
void BoutonBase::shadowOver(bool over) {
    auto* s = shadow.get();
    if (!s || over == isShadowOver) return;
    const float d = over ? 1.0f : -1.0f;
    s->setOffsetMin({s->offsetMin().x, s->offsetMin().y - d});
    s->setOffsetMax({s->offsetMax().x + d, s->offsetMax().y});
    isShadowOver = over;
}

void BoutonBase::OnPointerEnter(platform::ui::PointerEventData&) {
    if (!isAwake || isOver) return;
    isOver = true;
    setScaleFactor(1.02f);
    shadowOver(true);
    if (auto& f = UiKitServices::Get().ShowHandCursor) f();
}

void BoutonBase::OnPointerExit(platform::ui::PointerEventData&) {
    if (!isAwake || !isOver) return;
    isOver = false;
    setScaleFactor(1);
    shadowOver(false);
    if (auto& f = UiKitServices::Get().RemoveHandCursor) f();
}

// Does not check _enabled, so a disabled button still shows the press.
void BoutonBase::OnPointerDown(platform::ui::PointerEventData&) {
    if (!isAwake) return;
    setScaleFactor(0.98f);
    shadowOver(false);
}

void BoutonBase::OnPointerUp(platform::ui::PointerEventData&) {
    if (!isAwake) return;
    // Returns to the hovered look if the pointer is still over the button, otherwise to rest.
    setScaleFactor(isOver ? 1.02f : 1.0f);
    shadowOver(isOver);
}

void BoutonBase::OnPointerClick(platform::ui::PointerEventData&) {
    if (!isAwake || !_enabled) return;
    listeners_.Dispatch(ID);
}
