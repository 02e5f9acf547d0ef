#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseLoaderItem.h"
#include "app/WWWLoader.h"
#include "foundation/SetTimeout.h"
#include "platform/Callback.h"
#include "platform/Trackable.h"

// A serial download queue: one file at a time through the disk cache, in queue
// order, with the run's overall progress. Each kind of queue turns the finished
// download into its own result (_handleLoaded). A callback may add, remove,
// clear or dispose the queue, but the queue object itself must outlive the call
// (owners drop a disposed queue later, not from inside its callbacks).
template <class Item>
class BaseLoader : public platform::Trackable {
public:
    platform::Callback allLoaded;
    platform::Delegate<float> allProgress;
    std::deque<Item> queue;
    int toLoad = 0;
    int loadActu = 1;
    bool IsLoading = false;
    std::optional<Item> itemActu;
    bool IsDone = false;
    float Progress = 0;
    float ProgressActu = 0;
    std::vector<float> progressByItem;
    std::shared_ptr<WWWLoad> loaderActu;

    explicit BaseLoader(platform::Callback allLoaded_ = {}, platform::Delegate<float> allProgress_ = {})
        : allLoaded(std::move(allLoaded_)), allProgress(std::move(allProgress_)) {}
    BaseLoader(const BaseLoader&) = delete;
    BaseLoader& operator=(const BaseLoader&) = delete;
    // A pending delayed start dies with the queue (its callback is bound to it).
    ~BaseLoader() override {
        if (loaderActu) loaderActu->Dispose();
    }

    int InQueue() const { return disposed_ ? 0 : static_cast<int>(queue.size()); }
    bool Disposed() const { return disposed_; }

    void Start() {
        if (IsLoading || loaderActu) return;
        loadActu = 1;
        if (queue.empty()) return;
        Item it = std::move(queue.front());
        queue.pop_front();
        _load(std::move(it));
    }

    // Moves the last waiting item of that URL to the front.
    void Prioritize(const std::string& url) {
        if (disposed_) return;
        for (std::size_t i = queue.size(); i-- > 0;) {
            if (queue[i].url != url) continue;
            Item it = std::move(queue[i]);
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            queue.push_front(std::move(it));
            return;
        }
    }

    void Clear() {
        if (disposed_) return;
        stopActive();
        queue.clear();
        progressByItem.clear();
        toLoad = 0;
        loadActu = 1;
        IsLoading = false;
        IsDone = false;
        Progress = 0;
        ProgressActu = 0;
    }

    void Dispose() {
        stopActive();
        queue.clear();
        progressByItem.clear();
        disposed_ = true;
        IsLoading = true;  // never idle again, so a pool never picks it
        allLoaded = {};
        allProgress = {};
        SetTimeout::Remove(platform::Callback::bind<&BaseLoader::Start>(this));
    }

    void Remove(const std::string& url) {
        removeWhere([&](const Item& it) { return it.url == url; });
    }
    void Remove(const platform::Delegate<float>& onProgress) {
        removeWhere([&](const Item& it) { return it.onProgress == onProgress; });
    }

protected:
    virtual void _handleLoaded(const WWWDownload* download) = 0;
    // Drops the completion callback of the item being downloaded.
    virtual void dropCompletion(Item& item) = 0;

    static Item newItem(const std::string& url, platform::Delegate<float> onProgress, bool saveToDisk,
                        bool forceReload, bool forPreload) {
        Item it;
        it.url = url;
        it.forceLoading = forceReload;
        it.forPreload = forPreload;
        it.saveToDisk = saveToDisk;
        it.onProgress = std::move(onProgress);
        return it;
    }

    void add(Item item, bool autoStart, bool delayedStart) {
        if (disposed_) return;
        queue.push_back(std::move(item));
        progressByItem.push_back(0);
        ++toLoad;
        if (!autoStart) return;
        if (delayedStart)
            SetTimeout::Add(platform::Callback::bind<&BaseLoader::Start>(this), 0.01f);
        else
            Start();
    }

    // The current item is kept (its download goes on, unheard); waiting ones go.
    template <class Pred>
    void removeWhere(Pred selects) {
        if (disposed_) return;
        if (itemActu && IsLoading && selects(*itemActu)) {
            itemActu->onProgress = {};
            dropCompletion(*itemActu);
        }
        for (std::size_t i = queue.size(); i-- > 0;)
            if (selects(queue[i])) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    }

private:
    void stopActive() {
        ++generation_;
        if (auto l = std::move(loaderActu)) l->Dispose();
    }

    void _load(Item it) {
        IsLoading = true;
        IsDone = false;
        Progress = 0;
        itemActu = std::move(it);
        const unsigned long gen = ++generation_;
        const Item& cur = *itemActu;
        auto load = WWWLoader::Load(cur.url, WWWLoadElement::OnComplete::bind<&BaseLoader::_onComplete>(this),
                                    platform::Delegate<float>::bind<&BaseLoader::_onProgress>(this), cur.saveToDisk,
                                    cur.forceLoading, cur.forPreload);
        // A cached preload has already completed (and maybe started the next item).
        if (gen == generation_ && !load->Termine()) loaderActu = std::move(load);
    }

    void _onProgress(float p) {
        ProgressActu = p;
        const int idx = loadActu - 1;
        if (idx >= 0 && idx < static_cast<int>(progressByItem.size())) {
            progressByItem[static_cast<std::size_t>(idx)] = p;
            float sum = 0;
            for (int i = 0; i <= idx; ++i) sum += progressByItem[static_cast<std::size_t>(i)];
            Progress = toLoad > 0 ? sum / static_cast<float>(toLoad) : p;
        } else {
            Progress = p;
        }
        if (itemActu) {
            auto cb = itemActu->onProgress;
            cb(ProgressActu);
        }
        auto all = allProgress;
        all(Progress);
    }

    void _onComplete(const WWWDownload* download) {
        const unsigned long gen = generation_;
        _handleLoaded(download);
        if (disposed_ || gen != generation_) return;
        ProgressActu = 1;
        const int idx = loadActu - 1;
        if (idx >= 0 && idx < static_cast<int>(progressByItem.size())) progressByItem[static_cast<std::size_t>(idx)] = 1;
        if (auto l = std::move(loaderActu)) l->Dispose();
        if (queue.empty()) {
            IsLoading = false;
            IsDone = true;
            Progress = 1;
            ProgressActu = 1;
            toLoad = 0;
            auto all = allProgress;
            all(1.f);
            if (disposed_) return;
            auto done = allLoaded;
            done();
            return;
        }
        ++loadActu;
        Item next = std::move(queue.front());
        queue.pop_front();
        _load(std::move(next));
    }

    bool disposed_ = false;
    unsigned long generation_ = 0;
};
