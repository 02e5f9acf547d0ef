/*
 * Queues scene loads and completes them one at a time as tick is called. The load at the front
 * waits for kLoadFrames ticks, then the old scene's roots are destroyed and the registered builder
 * runs. Callers follow it through the shared SceneLoad they were handed.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

void SceneManager::registerScene(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }

bool SceneManager::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::move(name);
    if (!has(load->name)) {
        logLine(LogLevel::Error, "__Zanfora__ [SceneManager] unknown scene " + load->name);
        load->isDone = load->failed = true;
        return load;
    }
    if (queue_.empty()) framesIntoLoad_ = 0;
    queue_.push_back(load);
    return load;
}

void SceneManager::tick() {
    if (queue_.empty()) return;
    auto load = queue_.front();
    ++framesIntoLoad_;
    if (framesIntoLoad_ < kLoadFrames) {
        // With kLoadFrames at 3, the first two ticks report 0.3 and 0.6; the third activates and
        // sets 1.
        load->progress = 0.9f * framesIntoLoad_ / kLoadFrames;
        return;
    }
    // Popped before activation, so the builder may queue another load without disturbing this one.
    queue_.pop_front();
    framesIntoLoad_ = 0;
    activate(*load);
}

void SceneManager::activate(SceneLoad& load) {
    const int old = activeId_;
    engine_.destroySceneRoots(old);
    activeId_ = nextId_++;
    activeName_ = load.name;
    auto it = builders_.find(load.name);
    engine_.guarded("scene builder", [&] { it->second(); });
    load.progress = 1;
    load.isDone = true;
}

}  // namespace platform
