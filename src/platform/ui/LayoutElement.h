#pragma once
#include "platform/Component.h"

namespace platform::ui {

// Sizes a layout group uses for this object in place of the ones its graphic or
// group would give; a negative value leaves that one as it is.
class LayoutElement : public Component {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool v) { ignoreLayout_ = v; }
    float minWidth() const { return minWidth_; }
    void setMinWidth(float v) { minWidth_ = v; }
    float minHeight() const { return minHeight_; }
    void setMinHeight(float v) { minHeight_ = v; }
    float preferredWidth() const { return preferredWidth_; }
    void setPreferredWidth(float v) { preferredWidth_ = v; }
    float preferredHeight() const { return preferredHeight_; }
    void setPreferredHeight(float v) { preferredHeight_ = v; }
    float flexibleWidth() const { return flexibleWidth_; }
    void setFlexibleWidth(float v) { flexibleWidth_ = v; }
    float flexibleHeight() const { return flexibleHeight_; }
    void setFlexibleHeight(float v) { flexibleHeight_ = v; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

}  // namespace platform::ui
