/*
 * Turns a click position into a link index, then into the link's id and text for the listeners.
 * When no listener was called, the id goes to the AfficheLink service if one is set. A click off
 * the label, off its links, or with no label found in Awake does nothing.
 */
#include "ui/TexteLinks.h"

#include <algorithm>
#include <exception>

#include "platform/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKitServices.h"

void TexteLinks::Awake() {
    m_TextComponent = gameObject().getComponent<platform::ui::RichTextLabel>();
    chooseCamera();
}

void TexteLinks::chooseCamera() {
    // Labels are interface texts: the nearest canvas decides the camera.
    m_Canvas = platform::ui::Canvas::of(gameObject());
    // An overlay canvas is drawn straight onto the screen and needs no camera. Without a canvas
    // the last choice stands.
    if (auto* c = m_Canvas.get())
        m_Camera = c->renderMode() == platform::ui::Canvas::RenderMode::ScreenSpaceOverlay ? nullptr
                                                                                         : platform::ui::Camera::main();
}

void TexteLinks::AddOnLinkClicked(const OnLinkClicked& onLink) { OnLinkClickedCallbacks.add(onLink); }

void TexteLinks::RemoveOnLinkClicked(const OnLinkClicked& onLink) { OnLinkClickedCallbacks.remove(onLink); }

void TexteLinks::OnPointerClick(platform::ui::PointerEventData& eventData) {
    // Chosen again at each click, so a new canvas, render mode or main camera since Awake is taken
    // into account.
    chooseCamera();
    auto* label = m_TextComponent.get();
    if (!label) return;
    // Where the click happened: a touch moves no mouse before it taps.
    const platform::ui::Vec2 pos = eventData.position;
    if (!label->rectTransform().containsScreenPoint(pos)) return;
    int index = -1;
    try {
        index = label->linkAtScreenPoint(pos);
    } catch (const std::exception&) {
        return;  // a failing lookup ignores the click
    }
    if (index < 0) return;
    const platform::RichTextLink* link = label->link(static_cast<std::size_t>(index));
    if (!link) return;
    m_selectedLink = index;
    // Copies, so a listener that changes the label's text cannot alter the strings while other
    // listeners still read them.
    const std::string id = link->id, text = link->text;
    const bool called = OnLinkClickedCallbacks.invoke(id, text) > 0;
    if (!called)
        if (auto& open = UiKitServices::Get().AfficheLink) open(id);
    // The index is set only around the calls, so SelectedLink gives -1 outside them.
    m_selectedLink = -1;
}
