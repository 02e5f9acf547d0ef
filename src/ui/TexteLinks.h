#pragma once
#include <string>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/ListenerList.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RichTextLabel.h"

namespace platform::ui {
class Camera;
class Canvas;
}  // namespace platform::ui

// Makes the links of a rich text clickable: a click on a link calls the
// registered listeners with the link's id and visible text, or, with none,
// hands the id to the navigation facade.
class TexteLinks : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    using OnLinkClicked = platform::Delegate<const std::string&, const std::string&>;

    void AddOnLinkClicked(const OnLinkClicked& onLink);
    void RemoveOnLinkClicked(const OnLinkClicked& onLink);
    void RemoveAllOnLinkClicked() { OnLinkClickedCallbacks.clear(); }

    void OnPointerClick(platform::ui::PointerEventData& e) override;
    int SelectedLink() const { return m_selectedLink; }

protected:
    void Awake() override;

private:
    void chooseCamera();
    platform::Ref<platform::ui::RichTextLabel> m_TextComponent;
    platform::Ref<platform::ui::Canvas> m_Canvas;
    platform::Ref<platform::ui::Camera> m_Camera;
    int m_selectedLink = -1;
    platform::ListenerList<const std::string&, const std::string&> OnLinkClickedCallbacks;
};
