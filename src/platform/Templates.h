#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class GameObject;

// Named factories of object trees (the engine's prefabs). Instantiate builds the
// tree at once; its creator may set fields in the same frame, before Start runs.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    explicit Templates(Engine& engine) : engine_(engine) {}

    void registerTemplate(std::string name, Builder build);
    bool has(std::string_view name) const;
    // Every registered name, in name order (for a walk over every template).
    std::vector<std::string> names() const;
    // Null, with a log line, for an unknown name.
    GameObject* instantiate(std::string_view name, GameObject* parent = nullptr);

private:
    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace platform
