/*
 * Spreads picture downloads over a fixed number of queues, each created when it is first needed.
 * An addition goes to the one queue that GetBestLoader picks. The pool keeps no record of that
 * choice, so a removal is passed to each existing queue.
 */
#include "app/ImagesLoader.h"

// At least one slot, even for 0 or -3, so that loaders.front() exists.
ImagesLoader::ImagesLoader(int maxLoadings) { loaders.resize(static_cast<std::size_t>(maxLoadings > 0 ? maxLoadings : 1)); }

ImagesLoader::~ImagesLoader() {
    for (auto& l : loaders)
        if (l) l->Dispose();
}

ImageLoader& ImagesLoader::GetBestLoader() {
    int best = 9999;
    ImageLoader* choisi = nullptr;
    int vides = 0;
    for (auto& l : loaders) {
        if (!l) {
            ++vides;
            continue;
        }
        if (!l->IsLoading) return *l;
        // Strictly fewer: of two queues with equal counts, the earlier slot is kept.
        if (l->InQueue() < best) {
            best = l->InQueue();
            choisi = l.get();
        }
    }
    if (vides > 0) {
        // The number of empty slots gives the index: a pool of 3 fills slot 2, then 1, then 0.
        auto& slot = loaders[static_cast<std::size_t>(vides - 1)];
        // A pool whose slot at that index is taken falls back to the first empty one.
        if (slot) {
            for (auto& l : loaders)
                if (!l) {
                    l = std::make_unique<ImageLoader>();
                    return *l;
                }
        }
        slot = std::make_unique<ImageLoader>();
        return *slot;
    }
    if (choisi) return *choisi;
    return *loaders.front();
}

void ImagesLoader::AddToLoad(const std::string& url, ImageLoader::OnComplete onComplete,
                             platform::Delegate<float> onProgress, bool saveToDisk, bool forceReload, bool autoStart) {
    GetBestLoader().AddToLoad(url, std::move(onComplete), std::move(onProgress), saveToDisk, forceReload, autoStart,
                              false);
}

void ImagesLoader::Remove(const std::string& url) {
    for (auto& l : loaders)
        if (l) l->Remove(url);
}
void ImagesLoader::Remove(const ImageLoader::OnComplete& onComplete) {
    for (auto& l : loaders)
        if (l) l->Remove(onComplete);
}
void ImagesLoader::Remove(const platform::Delegate<float>& onProgress) {
    for (auto& l : loaders)
        if (l) l->Remove(onProgress);
}
