#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Engine;

// One scene load in progress; progress runs from 0 to 1 and isDone ends it.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

// Named scenes, each a registered function that builds its objects. Scenes load
// one at a time over a few frames; the objects of the previous scene go when the
// new one activates, except those kept across loads.
class SceneManager {
public:
    using Builder = std::function<void()>;
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(std::string name, Builder build);
    bool has(std::string_view name) const;
    // An unknown scene gives a load that is done and failed, with a log line.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneId() const { return activeId_; }
    bool loading() const { return !queue_.empty(); }

    static constexpr int kLoadFrames = 3;  // frames a load takes before it activates

private:
    friend class Engine;
    void tick();
    void activate(SceneLoad& load);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::deque<std::shared_ptr<SceneLoad>> queue_;
    int framesIntoLoad_ = 0;
    std::string activeName_;
    int activeId_ = 0;
    int nextId_ = 1;
};

}  // namespace platform
