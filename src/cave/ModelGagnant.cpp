/*
 * Reads a winner from JSON and manages its picture request through one stored callback, which both
 * receives the texture and identifies the request to cancel.
 */
#include "cave/ModelGagnant.h"

#include "cave/ModelPreCaverne.h"
#include "foundation/ExtensionsDico.h"

using Utilities::ExtensionsDico;

std::optional<ModelGagnant> ModelGagnant::FromObject(const platform::Json& data) {
    if (!data.is_object()) return std::nullopt;
    ModelGagnant g;
    g.name = ExtensionsDico::GetString(&data, "name", "");
    g.url = ExtensionsDico::GetString(&data, "url", "");
    g.id_gagnant = ExtensionsDico::GetInt(&data, "id_gagnant", 0);
    g.prix = ExtensionsDico::GetFloat(&data, "prix", 0.0f);
    return g;
}

void ModelGagnant::LoadImage(ImageLoader::OnComplete onComplete) {
    CancelLoadImage();
    _onImageLoaded = std::move(onComplete);
    if (!url.empty() && _onImageLoaded) ModelPreCaverne::LoadImage(url, _onImageLoaded);
}

void ModelGagnant::LoadImageComplete(const TexturePtr& texture) {
    // The member is cleared before the call, so a callback that starts another LoadImage on this
    // winner does not have its new registration wiped afterwards.
    auto cb = std::move(_onImageLoaded);
    _onImageLoaded = {};
    if (cb) cb(texture);
}

void ModelGagnant::CancelLoadImage() {
    if (_onImageLoaded) ModelPreCaverne::CancelLoad(_onImageLoaded);
    _onImageLoaded = {};
}
