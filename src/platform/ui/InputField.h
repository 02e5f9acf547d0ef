#pragma once
#include <string>

#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class TextGraphic;

// A one-line (or multi-line) text entry. A press focuses it; typed text goes
// in at the end, filtered by the content type and cut at the character limit
// (in code points). Return ends a single-line edit, escape puts the text back
// as it was when the edit began. The placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& text() const { return text_; }
    // Sets the text as given (cut at the limit), telling the value listeners.
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int n) { limit_ = n < 0 ? 0 : n; }
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t) { contentType_ = t; refreshShown(); }
    LineType lineType() const { return lineType_; }
    void setLineType(LineType t) { lineType_ = t; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    TextGraphic* textComponent() const { return textComponent_.get(); }
    void setTextComponent(TextGraphic* t) { textComponent_ = t; refreshShown(); }
    GameObject* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(GameObject* p) { placeholder_ = p; refreshShown(); }
    bool isFocused() const { return focused_; }

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void activateInputField();
    void deactivateInputField();

    // Keyboard input while focused (the event system delivers it).
    void typeText(std::string_view utf8);
    void pressKey(std::string_view key);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;

private:
    bool accepts(char32_t c) const;
    void refreshShown();
    void changed();

    std::string text_;
    std::string original_;
    int limit_ = 0;  // 0: no limit
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<TextGraphic> textComponent_;
    Ref<GameObject> placeholder_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace platform::ui
