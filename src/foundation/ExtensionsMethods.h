#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Array2D.h"
#include "platform/ui/Vector.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Transform;
class RectTransform;
class Texture;
}  // namespace platform::ui

// One-line changes of a screen object: one coordinate, one colour channel or
// one size at a time, keeping every other component. Stateless.
class ExtensionsMethods {
public:
    using Image = platform::ui::Image;
    using Transform = platform::ui::Transform;
    using RectTransform = platform::ui::RectTransform;
    using Vec2 = platform::ui::Vec2;

    static void SetAlpha(Image& image, float alpha);
    static void SetAlphaNulle(Image& image);
    static void SetScale(Transform& t, float v);
    static void SetLocalX(Transform& t, float x);
    static void SetLocalY(Transform& t, float y);
    static void SetLocalZ(RectTransform& t, float z);
    static void NullifyZ(RectTransform& t);
    static void NullifyZAndScaleTo1(RectTransform& t);
    static void SetAnchoredX(RectTransform& t, float x);
    static void SetAnchoredY(RectTransform& t, float y);
    static void SetScale_Anchored_AndNullify(RectTransform& t, float scale, float x, float y);
    static void SetWidth(RectTransform& t, float w);
    static void SetHeight(RectTransform& t, float h);
    static float GetWidth(const RectTransform& t);
    static float GetHeight(const RectTransform& t);
    // Right and top are distances measured inward from the right and top anchors.
    static void SetLeft(RectTransform& t, float v);
    static void SetBottom(RectTransform& t, float v);
    static void SetRight(RectTransform& t, float v);
    static void SetTop(RectTransform& t, float v);
    static void SetOffsets(RectTransform& t, float top, float bottom, float left, float right);

    // Releases the image's picture (texture and sprite at once) and clears it.
    static void DestroyTexture(Image* image);
    // Shows a downloaded texture as a whole-texture sprite, optionally fading it
    // in and destroying the picture shown before (never the same texture).
    static void ChangerTexture(Image* image, const std::shared_ptr<platform::ui::Texture>& texture, bool fade,
                               bool destroyPrevious);
    // The anchored position the object would have under another parent with the
    // given lower anchor and pivot; the object is left where it was.
    static Vec2 GetPosInOtherParent(platform::GameObject& object, platform::GameObject& parent, float anchorX,
                                    float anchorY, float pivotX, float pivotY);

    template <class T>
    static std::vector<std::vector<T>> ToJaggedArray(const Array2D<T>& source) {
        std::vector<std::vector<T>> out(source.rows());
        for (std::size_t r = 0; r < source.rows(); ++r) {
            out[r].reserve(source.cols());
            for (std::size_t c = 0; c < source.cols(); ++c) out[r].push_back(source(r, c));
        }
        return out;
    }

    // Runs the action on each element in order; a failure goes on to the caller.
    template <class Range, class F>
    static void ForEach(Range&& sequence, F&& action) {
        for (auto&& item : sequence) action(item);
    }
};
