/*
 * Keeps builder functions by name and, on request, creates a root object and runs the matching
 * builder on it under the engine's guard.
 */
#include "platform/Templates.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

// Registering a name again replaces its builder.
void Templates::registerTemplate(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }

bool Templates::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> Templates::names() const {
    std::vector<std::string> out;
    out.reserve(builders_.size());
    for (const auto& [name, build] : builders_) out.push_back(name);
    return out;
}

GameObject* Templates::instantiate(std::string_view name, GameObject* parent) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        logLine(LogLevel::Error, "__Zanfora__ [Templates] unknown template " + std::string(name));
        return nullptr;
    }
    GameObject* root = engine_.createObject(std::string(name), parent);
    // The result is read back from keep once the builder has run, not from the raw root pointer.
    Ref<GameObject> keep(root);
    engine_.guarded("template builder", [&] { it->second(*root); });
    return keep.get();
}

}  // namespace platform
