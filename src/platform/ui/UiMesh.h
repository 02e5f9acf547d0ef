#pragma once
#include <cstdint>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

// Triangles a graphic draws, in its rect transform's local space; uv in 0..1
// texture coordinates (v up).
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    void clear() {
        vertices.clear();
        indices.clear();
    }
    // A rectangle with its uv rectangle, as two triangles.
    void addQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c);
    std::uint32_t addVertex(Vec2 p, Vec2 uv, Color c) {
        vertices.push_back({p, uv, c});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Sum of the triangles' areas (tests read fill amounts from it).
    float area() const;
};

}  // namespace platform::ui
