/*
 * Adds textured rectangles to a triangle list and sums the area of its triangles.
 */
#include "platform/ui/UiMesh.h"

#include <cmath>

namespace platform::ui {

void UiMesh::addQuad(Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color c) {
    const auto a = addVertex(mn, uvMin, c);
    const auto b = addVertex({mn.x, mx.y}, {uvMin.x, uvMax.y}, c);
    const auto d = addVertex(mx, uvMax, c);
    const auto e = addVertex({mx.x, mn.y}, {uvMax.x, uvMin.y}, c);
    // Both triangles share the diagonal a-d and wind clockwise with y up.
    addTriangle(a, b, d);
    addTriangle(d, e, a);
}

// Half the absolute cross product per triangle, so winding plays no part and overlaps count twice.
// A 2 x 3 quad gives 3 + 3 = 6.
float UiMesh::area() const {
    float s = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        s += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return s;
}

}  // namespace platform::ui
