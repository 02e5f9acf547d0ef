/*
 * Runs one download from the choice between cache and network to the final callback. Each attempt
 * starts in _doLoad and ends in reussite, in _onError, or directly there for a preload whose copy
 * is valid; _onError either starts another attempt or reports the failure. The load holds a shared
 * pointer to itself from Lancer until liberer, so methods that call user callbacks first take a
 * local copy of that pointer. A callback may dispose the load, which is why fileToLoad is tested
 * again after control comes back.
 */
#include "app/WWWLoad.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/WWWLoader.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "net/Settings.h"
#include "platform/Engine.h"

namespace fs = std::filesystem;

namespace {

// Deletes a cache folder; false when it is still there afterwards.
bool supprimerDossier(const std::string& dossier) {
    std::error_code ec;
    // An empty path or a folder that does not exist counts as deleted. After remove_all the folder
    // is looked up again, so the answer depends on what is left and not on the error code.
    if (dossier.empty() || !fs::exists(dossier, ec)) return true;
    fs::remove_all(dossier, ec);
    return !fs::exists(dossier, ec);
}

// The whole body goes to a temporary file outside every file's folder and is
// renamed into place, so a partial write never passes for a good copy and a
// download deleting a shared folder cannot cut another one's write short.
bool ecrireCopie(const std::string& dossier, const std::string& chemin, const std::string& corps) {
    std::error_code ec;
    const fs::path tmpDir = fs::path(WWWLoadElement::CacheRoot()) / "~tmp";
    fs::create_directories(tmpDir, ec);
    if (ec) return false;
    // The counter gives each write of this process its own temporary name: w1.part, then w2.part.
    // A leftover from an earlier run is truncated when its name comes round again.
    static unsigned long long numero = 0;
    const fs::path tmp = tmpDir / ("w" + std::to_string(++numero) + ".part");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(corps.data(), static_cast<std::streamsize>(corps.size()));
        // Closing before the test flushes the buffer, so a full disk shows up here and not after
        // the rename.
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::create_directories(dossier, ec);
    if (!ec) fs::rename(tmp, chemin, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// Nullopt means the file could not be opened or read. An empty file is a successful read and gives
// an empty body.
std::optional<std::string> lireFichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

}  // namespace

WWWLoad::WWWLoad(std::unique_ptr<WWWLoadElement> f) : fileToLoad(std::move(f)) {}

WWWLoad::~WWWLoad() { arreterTentative(true); }

// self_ is set before _doLoad because the attempt can end inside that call. A null element gives a
// load that is already Termine() and calls nobody.
std::shared_ptr<WWWLoad> WWWLoad::Lancer(std::unique_ptr<WWWLoadElement> f) {
    auto load = std::make_shared<WWWLoad>(std::move(f));
    if (!load->fileToLoad) return load;
    load->self_ = load;
    load->_doLoad();
    return load;
}

// Also runs between two attempts, so an old answer cannot arrive during the next one. When the
// client has already been removed, the request number is just forgotten.
void WWWLoad::arreterTentative(bool pendantDestruction) {
    if (requete_) {
        if (auto* c = WWWLoader::Client()) c->abort(requete_);
        requete_ = 0;
    }
    // A pending read is bound to this load and dies with it anyway.
    if (lectureEnAttente_ && !pendantDestruction)
        SetTimeout::Remove(platform::Callback::bind<&WWWLoad::lireCopie>(this));
    lectureEnAttente_ = false;
}

void WWWLoad::liberer() {
    arreterTentative();
    if (fileToLoad) fileToLoad->Dispose();
    fileToLoad.reset();
    IsLoading = false;
    // The last owner may be this self-reference: drop it last.
    auto garde = std::move(self_);
}

// The local copy keeps the object alive until liberer has returned, even when self_ was its last
// owner.
void WWWLoad::Dispose() {
    auto garde = self_;
    liberer();
}

// Runs one attempt and is called again for each retry, so it resets the progress state itself.
// Changes made to the element, such as force_reload or cacheable, carry over to the next attempt.
void WWWLoad::_doLoad() {
    if (!fileToLoad) return;
    WWWLoadElement& e = *fileToLoad;
    IsLoading = true;
    IsDone = false;
    Progress = 0;
    if (!e.urlValide) {
        // Nothing to ask the network for: give up at once.
        e.nb_retry = MAX_RETRY - 1;
        // The count was just set to 3, so _onError raises it to 4 and reports the failure without
        // a retry.
        _onError(true, "not an absolute URL: " + e.url);
        return;
    }
    bool utiliser = false;
    if (e.cacheable) {
        std::error_code ec;
        const bool dossier = fs::is_directory(e.fileFolder, ec);
        const bool valide = dossier && WWWLoadElement::CopieValide(e.filePath, e.version);
        // Example: the folder holds 1.png and name_E2.png is asked for, whose copy would be 2.png.
        // The folder exists without a valid copy, so it is deleted with the old version in it.
        // Without a folder, utiliser simply stays false.
        if ((dossier && !valide) || e.force_reload) {
            // A folder that cannot be deleted is no cache: fetch without saving.
            if (!supprimerDossier(e.fileFolder)) e.cacheable = false;
        } else {
            utiliser = valide;
        }
    }
    if (utiliser && e.for_preload) {
        // The callbacks are copied because onProgress may dispose the load and empty the element.
        // The cached body is not read: onComplete receives null although the copy is there.
        auto garde = self_;
        auto onProgress = e.onProgress;
        auto onComplete = e.onComplete;
        onProgress(1.f);
        if (fileToLoad) onComplete(nullptr);
        IsDone = true;
        liberer();
        return;
    }
    if (utiliser) {
        if (platform::Engine::currentOrNull()) {
            // Read on the next frame, as a transfer would answer.
            lectureEnAttente_ = true;
            SetTimeout::Add(platform::Callback::bind<&WWWLoad::lireCopie>(this), 0.f);
        } else {
            // Without an engine there is no next frame to wait for, so the copy is read and
            // delivered inside this call.
            onCopieLue(lireFichier(e.filePath));
        }
        return;
    }
    auto* client = WWWLoader::Client();
    if (!client) {
        _onError(true, "no HTTP client");
        return;
    }
    platform::HttpRequest req;
    req.url = e.url;
    req.timeouts.totalSeconds = WWWLoader::DELAI_MAX_SECONDES;
    req.maxBodyBytes = Settings::TAILLE_MAX_TELECHARGEMENT;
    // The number is kept so that arreterTentative can abort the transfer.
    requete_ = client->send(std::move(req), platform::HttpCompletion::bind<&WWWLoad::onHttp>(this));
}

void WWWLoad::lireCopie() {
    // Cleared first, since the timer has fired and there is nothing left to remove.
    lectureEnAttente_ = false;
    if (!fileToLoad) return;
    onCopieLue(lireFichier(fileToLoad->filePath));
}

void WWWLoad::onCopieLue(const std::optional<std::string>& corps) {
    if (!fileToLoad) return;
    if (!corps) {
        _onError(false, "cannot read the cached copy");
        return;
    }
    reussite(*corps, true);
}

void WWWLoad::onHttp(const platform::HttpResponse& reponse) {
    // The transfer is over, so a retry must not abort this number.
    requete_ = 0;
    if (!fileToLoad) return;
    if (!reponse.ok()) {
        std::string erreur = reponse.error;
        if (reponse.outcome == platform::HttpOutcome::Completed) erreur = "HTTP " + std::to_string(reponse.status);
        if (reponse.outcome == platform::HttpOutcome::TimedOut && erreur.empty()) erreur = "timed out";
        _onError(true, erreur);
        return;
    }
    WWWLoadElement& e = *fileToLoad;
    // The copy is written before the receiver is told. When the write fails, the body is dropped
    // and the attempt counts as a network failure.
    if (e.save_to_disk && e.cacheable && !ecrireCopie(e.fileFolder, e.filePath, reponse.body)) {
        _onError(true, "");
        return;
    }
    reussite(reponse.body, false);
}

void WWWLoad::reussite(std::string corps, bool depuisCache) {
    // d lives on this stack frame, so the pointer given to onComplete is valid during that call
    // alone. The delegate is copied because the receiver may dispose the load while it runs.
    auto garde = self_;
    Progress = 1;
    IsDone = true;
    WWWDownload d{fileToLoad->url, std::move(corps), depuisCache};
    auto onComplete = fileToLoad->onComplete;
    onComplete(&d);
    liberer();
}

void WWWLoad::_onError(bool reseau, const std::string& erreur) {
    WWWLoadElement& e = *fileToLoad;
    Logger::LogError(e.libelleErreur, reseau, e.url);
    if (reseau) {
        ++e.nb_retry;
        // With MAX_RETRY at 4, counts 1, 2 and 3 start another attempt and count 4 calls onError.
        if (e.nb_retry > MAX_RETRY - 1) {
            auto garde = self_;
            IsDone = true;
            auto onError = e.onError;
            onError(erreur);
            liberer();
            return;
        }
    } else {
        // force_reload stops the next attempt from choosing the same unreadable copy, so this
        // uncounted branch cannot repeat for ever, even when the folder resists deletion.
        if (!supprimerDossier(e.fileFolder)) e.cacheable = false;
        e.force_reload = true;
    }
    arreterTentative();
    _doLoad();
}
