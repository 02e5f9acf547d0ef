#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

// A graphic that shows a text. The text renderer's labels derive from it; the
// widgets (input field, dropdown) write their texts through it.
class TextGraphic : public Graphic {
public:
    const std::string& text() const { return text_; }
    virtual void setText(std::string t) { text_ = std::move(t); }
    // Draws nothing by itself: the text renderer lays the glyphs out.
    void buildMesh(UiMesh& out) const override { out.clear(); }

private:
    std::string text_;
};

}  // namespace platform::ui
