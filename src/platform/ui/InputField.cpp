/*
 * Keeps the entered text, filters edits to it and mirrors it into the text component and
 * placeholder. Focus gates the keyboard: a click or selection activates the field, and typed
 * characters or keys then alter the text. User edits end in changed, which refreshes the display
 * and then notifies listeners. The text is stored as UTF-8 but counted, cut and erased in code
 * points, so a multi-byte character is never split.
 */
#include "platform/ui/InputField.h"

#include "platform/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Beyond ASCII, any code point from 0xC0 up counts as a letter, so é (0xE9) passes.
bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; }
}  // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    refreshShown();
}

void InputField::setText(std::string t) {
    setTextWithoutNotify(std::move(t));
    onValueChanged_.invoke(text_);
}

// Applies the limit but not the content filter, which affects typing alone.
void InputField::setTextWithoutNotify(std::string t) {
    auto cps = decodeUtf8(t);
    if (limit_ > 0 && cps.size() > static_cast<std::size_t>(limit_)) cps.resize(limit_);
    text_ = encodeUtf8(cps);
    refreshShown();
}

bool InputField::accepts(char32_t c) const {
    // Must come before the control-character test, which would reject a newline.
    if (c == '\n') return lineType_ == LineType::MultiLineNewline;
    if (c < 0x20) return false;
    switch (contentType_) {
        // Typing appends at the end, so allowing a minus just while the text is empty keeps it in
        // front.
        case ContentType::IntegerNumber: return isDigit(c) || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return isDigit(c) || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
        case ContentType::Pin: return isDigit(c);
        case ContentType::Alphanumeric: return isDigit(c) || isLetter(c);
        case ContentType::Name: return isLetter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress: return c != ' ';
        case ContentType::Standard:
        case ContentType::Password: return true;
    }
    return true;
}

void InputField::typeText(std::string_view utf8) {
    if (!focused_ || readOnly_ || !isInteractable()) return;
    auto cps = decodeUtf8(text_);
    bool any = false;
    for (char32_t c : decodeUtf8(utf8)) {
        if (limit_ > 0 && cps.size() >= static_cast<std::size_t>(limit_)) break;
        if (!accepts(c)) continue;
        cps.push_back(c);
        // Updated inside the loop because accepts reads text_. Typing "1.2.3" in one call into an
        // empty decimal field rejects the second point and leaves "1.23".
        text_ = encodeUtf8(cps);
        any = true;
    }
    // One notification covers the whole batch, and none is sent if nothing was accepted.
    if (any) changed();
}

void InputField::pressKey(std::string_view key) {
    if (!focused_) return;
    if (key == "backspace") {
        if (readOnly_ || text_.empty()) return;
        auto cps = decodeUtf8(text_);
        cps.pop_back();
        text_ = encodeUtf8(cps);
        changed();
    } else if (key == "return") {
        // Goes through typeText so the newline obeys the limit and the read-only flag.
        if (lineType_ == LineType::MultiLineNewline) return typeText("\n");
        deactivateInputField();
    } else if (key == "escape") {
        // Restored before deactivating, so the end-edit listeners receive the original text.
        text_ = original_;
        changed();
        deactivateInputField();
    }
}

void InputField::changed() {
    refreshShown();
    onValueChanged_.invoke(text_);
}

void InputField::refreshShown() {
    if (auto* t = textComponent_.get()) {
        // Masks with one asterisk per code point, not per byte.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->setText(std::string(decodeUtf8(text_).size(), '*'));
        else
            t->setText(text_);
    }
    if (auto* p = placeholder_.get()) p->SetActive(text_.empty());
}

void InputField::activateInputField() {
    if (focused_ || !isActiveAndEnabled() || !isInteractable()) return;
    // Set before selecting, so that if selection calls OnSelect, the nested activation stops at
    // the focus check.
    focused_ = true;
    original_ = text_;
    auto& events = UiSystem::of(gameObject().engine()).events();
    if (events.currentSelected() != &gameObject()) events.setSelected(&gameObject());
}

void InputField::deactivateInputField() {
    // Makes the end-edit event fire once per focus, even when return ends the edit and a deselect
    // follows.
    if (!focused_) return;
    focused_ = false;
    onEndEdit_.invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { activateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    activateInputField();
}

void InputField::OnDeselect() {
    deactivateInputField();
    Selectable::OnDeselect();
}

}  // namespace platform::ui
