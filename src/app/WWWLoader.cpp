/*
 * Holds the shared HTTP client and starts loads whose failures come back through onComplete as
 * null.
 */
#include "app/WWWLoader.h"

#include "foundation/Logger.h"

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::shared_ptr<platform::HttpClient>& client() {
    static std::shared_ptr<platform::HttpClient> c;
    return c;
}
}  // namespace

void WWWLoader::SetHttpClient(std::shared_ptr<platform::HttpClient> c) { client() = std::move(c); }
platform::HttpClient* WWWLoader::Client() { return client().get(); }

std::shared_ptr<WWWLoad> WWWLoader::Load(const std::string& url, OnComplete onComplete, OnProgress onProgress,
                                         bool save_to_disk, bool force_reload, bool for_preload) {
    // The lambda keeps its own copies of url and onComplete.
    auto onError = WWWLoadElement::OnError::lambda([url, onComplete](const std::string& erreur) {
        Logger::LogError("Erreur chargement du fichier", url, erreur);
        onComplete(nullptr);
    });
    return WWWLoad::Lancer(std::make_unique<WWWLoadElement>(url, onComplete, std::move(onError), std::move(onProgress),
                                                            save_to_disk, force_reload, for_preload));
}
