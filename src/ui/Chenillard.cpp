#include "ui/Chenillard.h"

#include "foundation/ExtensionsMethods.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void Chenillard::Update() {
    if (lumieres.empty()) return;
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_time < duration) return;
    _time = 0;
    ++frame;
    // A separation below 1 has no pattern to show: every light stays lit.
    const int sep = separation >= 1 ? separation : 1;
    for (std::size_t i = 0; i < lumieres.size(); ++i)
        if (auto* img = lumieres[i].get())
            ExtensionsMethods::SetAlpha(*img, (static_cast<int>(i) + frame) % sep == 0 ? 1.0f : 0.0f);
}
