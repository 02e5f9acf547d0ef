#pragma once
#include <string>

#include "platform/Callback.h"

// One queued file; each kind of queue adds its completion callback.
struct BaseLoaderItem {
    int nbRetry = 0;  // retries are counted per download, not here
    std::string url;
    bool forceLoading = false;
    bool forPreload = false;
    bool saveToDisk = false;
    platform::Delegate<float> onProgress;
};
