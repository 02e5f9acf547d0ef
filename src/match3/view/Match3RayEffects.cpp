#include "match3/view/Match3RayEffects.h"

#include "foundation/SetTimeout.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/AnimFXSuper.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;

namespace {
// A beam stands one cell long when it appears, then grows.
constexpr float kStartScale = 0.2f;
constexpr float kSparksLife = 1.0f;
}  // namespace

Color Match3RayEffects::BeamColour(int sprite) {
    // Gold for the mushroom and the bands, then the piece colours (blue,
    // yellow, green, pink, orange), brightened to read as light.
    static const Color table[] = {{1.0f, 0.95f, 0.6f}, {0.45f, 0.7f, 1.0f},  {1.0f, 0.92f, 0.35f},
                                  {0.55f, 0.95f, 0.5f}, {1.0f, 0.6f, 0.85f}, {1.0f, 0.68f, 0.3f}};
    return sprite >= 0 && sprite < 6 ? table[sprite] : table[0];
}

void Match3RayEffects::SpawnRay(const RayObject& ray) {
    GameObject* layer = Layer.get();
    if (!layer) return;
    auto& templates = layer->engine().templates();
    // The rules place a ray 10 units in from its cell's corner; the ray layer
    // shares the piece stock's origin, so the cell's centre is the piece's place.
    const auto origin = CreationTableau::GetPositionPiece(0, 0);
    const float x = ray.x - 10 + origin.x, y = ray.y + 10 + origin.y;
    if (GameObject* beam = templates.instantiate(BeamTemplate, layer)) {
        auto& r = RectTransform::of(*beam);
        r.setAnchoredPosition3D({x, y, 0});
        r.setLocalEulerAngles({0, 0, ray.rotationZ});
        r.setLocalScale({ray.positiveScale ? kStartScale : -kStartScale, 1, 1});
        if (auto* img = beam->getComponent<platform::ui::Image>()) img->setColor(BeamColour(ray.sprite));
        auto* fx = beam->getOrAddComponent<AnimFXSuper>();
        fx->PositiveScale = ray.positiveScale;
        fx->ParentFX = layer;
        fx->SetCarac(ray.i, ray.j, ray.sens, ray.banded ? 0 : ray.sprite, ray.banded);
    }
    if (GameObject* sparks = templates.instantiate(SparksTemplate, layer)) {
        // From the cell's centre along the ray, whichever way the beam turns.
        RectTransform::of(*sparks).setAnchoredPosition3D({x, y, 0});
        if (auto* p = sparks->getComponent<platform::ui::ParticleSystem>()) {
            static constexpr float kDirection[4] = {0, 180, 90, 270};
            p->shape.direction = ray.sens >= 0 && ray.sens < 4 ? kDirection[ray.sens] : 0;
            const Color c = BeamColour(ray.sprite);
            p->main.startColorA = c;
            p->main.startColorB = Color::white();
            p->Play();
        }
        SetTimeout::Add(platform::Callback::lambda(&RectTransform::of(*sparks),
                                                   [sparks] { sparks->engine().destroy(sparks); }),
                        kSparksLife);
    }
}
