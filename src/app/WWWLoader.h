#pragma once
#include <memory>
#include <string>

#include "app/WWWLoad.h"
#include "platform/HttpClient.h"

// Builds the downloads of the queues. Whatever the outcome, the caller hears of
// the end through onComplete alone: a download on success, null after the
// attempts failed (logged as "Erreur chargement du fichier").
class WWWLoader {
public:
    using OnComplete = WWWLoadElement::OnComplete;
    using OnProgress = WWWLoadElement::OnProgress;

    // A transfer that does not finish within this fails like a network error,
    // so a stalled connection cannot hold a loading screen for ever.
    static constexpr double DELAI_MAX_SECONDES = 90;

    static std::shared_ptr<WWWLoad> Load(const std::string& url, OnComplete onComplete, OnProgress onProgress,
                                         bool save_to_disk, bool force_reload, bool for_preload);

    // The HTTP client every download goes through (polled by the frame loop).
    static void SetHttpClient(std::shared_ptr<platform::HttpClient> client);
    static platform::HttpClient* Client();
};
