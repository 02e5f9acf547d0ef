/*
 * Turns a sprite, a tint and a rect into mesh quads and triangles. buildMesh first takes the
 * aspect-fitted rect and the sprite's texture coordinates, then picks a plain quad, a nine-slice
 * grid or a partial fill. The fill code works in a unit square and maps each point into both the
 * rect and the texture area, so position and texture stay in step. The sprite is read through
 * activeSprite, guarded by hasSprite, and nothing is cached between calls.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {
// With a multiplier of 1, a sprite of this density draws one pixel per canvas unit.
constexpr float kReferencePpu = 100;

Vec2 mapPoint(Rect r, Vec2 n) { return {r.x + r.width * n.x, r.y + r.height * n.y}; }

// Farthest point of the unit square from c along the direction of angle a.
Vec2 rayToSquare(Vec2 c, float a) {
    // Near-zero components are skipped because the cosine of 90 degrees comes out as a tiny
    // non-zero float. From the corner (0, 0) straight up, that residue would give t = 0 and
    // collapse the ray onto its start; skipping it leaves t = 1 and the point (0, 1).
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-7f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-7f) t = std::min(t, -c.x / dx);
    if (dy > 1e-7f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-7f) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}
}  // namespace

// An override that is destroyed or has no texture falls through to the plain sprite, which is
// returned unchecked and may be null, so callers test hasSprite before using the result.
const std::shared_ptr<Sprite>& Image::activeSprite() const {
    return overrideSprite_ && !overrideSprite_->destroyed() && overrideSprite_->texture() ? overrideSprite_ : sprite_;
}

bool Image::hasSprite() const {
    const auto& s = activeSprite();
    return s && !s->destroyed() && s->texture();
}

std::shared_ptr<Texture> Image::mainTexture() const { return hasSprite() ? activeSprite()->texture() : nullptr; }

Vec2 Image::preferredSize() const {
    if (!hasSprite()) return {0, 0};
    // A sprite of 200 pixels per unit with multiplier 1 gives k = 2, so 64 pixels become 32 canvas
    // units.
    const float k = activeSprite()->pixelsPerUnit() / kReferencePpu * ppuMultiplier_;
    return activeSprite()->rect().size() / k;
}

void Image::setNativeSize() {
    if (!hasSprite()) return;
    auto& rt = rectTransform();
    // Bringing the anchors together makes the size delta the full size rather than an addition to
    // the span between them.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(preferredSize());
}

Rect Image::drawingRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect_ || !hasSprite() || r.width <= 0 || r.height <= 0) return r;
    const Vec2 ss = activeSprite()->rect().size();
    if (ss.x <= 0 || ss.y <= 0) return r;
    const float spriteRatio = ss.x / ss.y, rectRatio = r.width / r.height;
    const Vec2 pivot = rectTransform().pivot();
    // A 200 by 100 sprite in a 100 by 100 rect has ratio 2 against 1, so the height drops to 50.
    // The spare 50 is shared out by the pivot: at pivot 0.5 the drawn rect moves up 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::buildMesh(UiMesh& out) const {
    out.clear();
    const Color c = drawColor();
    const Rect r = drawingRect();
    const Rect uv = hasSprite() ? activeSprite()->uvRect() : Rect{0, 0, 1, 1};
    switch (type_) {
        case Type::Sliced:
            // Without a sprite or a border there is nothing to slice, and the plain quad below is
            // used.
            if (hasSprite() && !activeSprite()->border().empty()) return buildSliced(out, r, uv, c);
            break;
        case Type::Filled: return buildFilled(out, r, uv, c);
        case Type::Simple:
        case Type::Tiled: break;  // tiles draw stretched
    }
    out.addQuad(r.min(), r.max(), uv.min(), uv.max(), c);
}

// Needs a live sprite, since it is dereferenced unchecked; buildMesh tests that before calling.
void Image::buildSliced(UiMesh& out, Rect r, Rect uv, Color c) const {
    const SpriteBorder b = activeSprite()->border();
    const Rect sr = activeSprite()->rect();
    const float k = activeSprite()->pixelsPerUnit() / kReferencePpu * ppuMultiplier_;
    // Borders in canvas units, shrunk in proportion when the rect is smaller.
    float l = b.left / k, rr = b.right / k, bo = b.bottom / k, t = b.top / k;
    // Borders of 20 and 40 in a width of 30 are scaled by 0.5 to 10 and 20. The two inner edges
    // then meet and the middle column has no width, instead of the borders overlapping.
    if (l + rr > r.width && l + rr > 0) {
        const float s = r.width / (l + rr);
        l *= s;
        rr *= s;
    }
    if (bo + t > r.height && bo + t > 0) {
        const float s = r.height / (bo + t);
        bo *= s;
        t *= s;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
    // Texture cuts use the unscaled pixel borders as shares of the sprite's size, so a shrunk
    // border still shows its whole strip of texture.
    const float us[4] = {uv.x, uv.x + uv.width * (b.left / sr.width), uv.xMax() - uv.width * (b.right / sr.width),
                         uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * (b.bottom / sr.height),
                         uv.yMax() - uv.height * (b.top / sr.height), uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            // Drops cells emptied by a zero border or by the shrinking above.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            out.addQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void Image::buildFilled(UiMesh& out, Rect r, Rect uv, Color c) const {
    const float f = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vec2 n0{0, 0}, n1{1, 1};
        if (fillMethod_ == FillMethod::Horizontal) {
            // Filling 0.25 from the right gives x from 0.75 to 1. The texture is cropped by the
            // same range, so the picture is revealed rather than squeezed.
            if (fillOrigin_ == OriginRight) n0.x = 1 - f; else n1.x = f;
        } else {
            if (fillOrigin_ == OriginTop) n0.y = 1 - f; else n1.y = f;
        }
        out.addQuad(mapPoint(r, n0), mapPoint(r, n1), mapPoint(uv, n0), mapPoint(uv, n1), c);
        return;
    }
    // A complete fill covers the whole square whatever the origin, so one quad replaces the wedge.
    if (f >= 1) {
        out.addQuad(r.min(), r.max(), uv.min(), uv.max(), c);
        return;
    }
    // A wedge in the unit square, fanned from its centre point.
    static constexpr float kBase90[4] = {90, 0, -90, 180}, kBase180[4] = {180, 90, 0, -90},
                           kBase360[4] = {-90, 0, 90, 180};
    // Indexed by origin, as are the base angles above; a corner for 90 degrees, an edge's middle
    // for 180.
    static constexpr Vec2 kCenter90[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr Vec2 kCenter180[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Keeps any stored origin inside the four-entry tables.
    const int o = std::clamp(fillOrigin_, 0, 3);
    float range, base;
    Vec2 centre;
    switch (fillMethod_) {
        case FillMethod::Radial90: range = 90; base = kBase90[o]; centre = kCenter90[o]; break;
        case FillMethod::Radial180: range = 180; base = kBase180[o]; centre = kCenter180[o]; break;
        default: range = 360; base = kBase360[o]; centre = {0.5f, 0.5f}; break;
    }
    // Clockwise covers [base - f*range, base]; the other way [base - range, base - range + f*range].
    const float a0 = fillClockwise_ ? base - f * range : base - range;
    // Angles grow counter-clockwise from the positive x axis. For Radial90 at origin 0 with f =
    // 0.5, clockwise gives 45 to 90 degrees and the other way 0 to 45.
    const float a1 = a0 + f * range;
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    std::vector<Vec2> pts;
    pts.push_back(rayToSquare(centre, a0 * kDeg));
    // Corners strictly inside the sweep, in angle order from a0.
    std::vector<std::pair<float, Vec2>> corners;
    // Each corner within the sweep must become a fan point, or the triangle between its neighbours
    // would cut that corner off.
    for (Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 d = k - centre;
        // For Radial90 one corner is the centre itself and has no direction.
        if (d.length() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) / kDeg;
        while (a < a0) a += 360;
        while (a >= a0 + 360) a -= 360;
        // A corner lying on either limit is left out because the end rays already supply that
        // point.
        if (a > a0 + 1e-4f && a < a1 - 1e-4f) corners.emplace_back(a, k);
    }
    // The loop meets corners in a fixed order, while the sweep can start at any angle; unsorted
    // points would make the triangles overlap.
    std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [a, k] : corners) pts.push_back(k);
    pts.push_back(rayToSquare(centre, a1 * kDeg));
    // Neighbouring triangles share the centre and the previous rim vertex. Angles are measured in
    // the unit square, so on a wide rect the 45-degree ray from a corner still reaches the
    // opposite corner.
    const auto ci = out.addVertex(mapPoint(r, centre), mapPoint(uv, centre), c);
    std::uint32_t prev = out.addVertex(mapPoint(r, pts[0]), mapPoint(uv, pts[0]), c);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const auto cur = out.addVertex(mapPoint(r, pts[i]), mapPoint(uv, pts[i]), c);
        out.addTriangle(ci, prev, cur);
        prev = cur;
    }
}

}  // namespace platform::ui
