#pragma once
#include <cstdint>

namespace platform::ui {

// The bits the interface layer's base components set in Component::kinds, so
// that the frame's passes (layout, draw order, raycasts, group alpha) pass
// over the many objects that hold none of them with one test.
namespace ComponentKind {
inline constexpr std::uint32_t Canvas = 1u << 0;
inline constexpr std::uint32_t Graphic = 1u << 1;
inline constexpr std::uint32_t CanvasGroup = 1u << 2;
inline constexpr std::uint32_t LayoutGroup = 1u << 3;
inline constexpr std::uint32_t ContentSizeFitter = 1u << 4;
inline constexpr std::uint32_t AspectRatioFitter = 1u << 5;
inline constexpr std::uint32_t RectMask2D = 1u << 6;
inline constexpr std::uint32_t Shadow = 1u << 7;
// What the layout pass runs.
inline constexpr std::uint32_t Layout = Canvas | LayoutGroup | ContentSizeFitter | AspectRatioFitter;
}  // namespace ComponentKind

}  // namespace platform::ui
