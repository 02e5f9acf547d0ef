/*
 * Keeps one page of winners and its totals in static fields. LireService converts the reply first,
 * then queues a single write that replaces them together. Readers take copies through At, while
 * pictures go through one shared loader in which the callback identifies the request to remove.
 */
#include "cave/ModelPreCaverne.h"

#include "app/ImagesLoader.h"
#include "foundation/ExtensionsDico.h"

using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

void ModelPreCaverne::LireService(const platform::Json& service, EcrituresDifferees& w) {
    const platform::Json* d = ExtensionsDico::GetDictionary(&service, "datas");
    if (!d) return;
    // One page size is taken off the server's value, so a missing "startActu" gives 0 and twice
    // COUNT_BY_REQUEST gives COUNT_BY_REQUEST.
    const std::int32_t s = ExtensionsDico::GetInt(d, "startActu", COUNT_BY_REQUEST) - COUNT_BY_REQUEST;
    const std::int32_t t = ExtensionsDico::GetInt(d, "total", 0);
    const float p = ExtensionsDico::GetFloat(d, "prix_total", 0.0f);
    std::optional<std::vector<ModelGagnant>> liste;
    if (const platform::Json* l = ExtensionsDico::GetList(d, "data")) {
        liste.emplace();
        liste->reserve(l->size());
        // An element that is not an object keeps its place as an empty winner,
        // so the indexes of the others stay those the server counted.
        for (const auto& e : *l) liste->push_back(ModelGagnant::FromObject(e).value_or(ModelGagnant{}));
    }
    // The old winners are disposed of before they are replaced, which cancels their picture
    // requests. A "datas" without "data" leaves no list at all. The captured list is moved out, so
    // this write can serve only once.
    w.Ajouter([s, t, p, liste = std::move(liste)]() mutable {
        start = s;
        total = t;
        prix_total = p;
        if (liste_gagnants)
            for (auto& g : *liste_gagnants) g.Dispose();
        liste_gagnants = std::move(liste);
    });
}

void ModelPreCaverne::FromService(const platform::Json& service) { EcrituresDifferees::Prendre(service, &LireService); }

std::optional<ModelGagnant> ModelPreCaverne::At(int index) {
    if (index < 0 || index >= Count()) return std::nullopt;
    ModelGagnant g = (*liste_gagnants)[static_cast<std::size_t>(index)];
    // The copy drops the callback; otherwise cancelling on the copy would cancel the request made
    // by the stored winner.
    g._onImageLoaded = {};
    return g;
}

ImagesLoader& ModelPreCaverne::imgloader() {
    // Lives for the run, as the downloads it holds may finish at any time.
    static ImagesLoader* pool = new ImagesLoader(FILES_IMAGES);
    return *pool;
}

void ModelPreCaverne::LoadImage(const std::string& url, ImageLoader::OnComplete onComplete) {
    // An earlier request under the same callback is removed first, so the new address replaces it.
    imgloader().Remove(onComplete);
    imgloader().AddToLoad(url, std::move(onComplete), {}, false, false, true);
}

void ModelPreCaverne::CancelLoad(const ImageLoader::OnComplete& onComplete) { imgloader().Remove(onComplete); }

void ModelPreCaverne::Reset() {
    start = total = 0;
    prix_total = 0;
    // Requests are cancelled while the winners still hold the callbacks that identify them.
    if (liste_gagnants)
        for (auto& g : *liste_gagnants) g.Dispose();
    liste_gagnants.reset();
}
