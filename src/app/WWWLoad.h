#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/WWWLoadElement.h"
#include "platform/HttpClient.h"
#include "platform/Trackable.h"

// One running download through the disk cache: a valid cached copy is read from
// the device, anything else comes from the network (and is saved when asked).
// A failed network attempt (or a failed cache write) is repeated at once, four
// attempts in all; an unreadable cached copy is deleted and fetched again
// without counting. The load keeps itself alive until it ends or is disposed.
class WWWLoad : public platform::Trackable {
public:
    static constexpr int MAX_RETRY = 4;

    bool IsLoading = false;
    bool IsDone = false;
    float Progress = 0;
    std::unique_ptr<WWWLoadElement> fileToLoad;

    // Stores the element and runs the first attempt within the call: a preload of
    // a valid copy has completed when this returns.
    static std::shared_ptr<WWWLoad> Lancer(std::unique_ptr<WWWLoadElement> fileToLoad);

    // Stops the current attempt; no callback of this download is called again.
    void Dispose();
    bool Termine() const { return !fileToLoad; }

    explicit WWWLoad(std::unique_ptr<WWWLoadElement> fileToLoad);
    ~WWWLoad() override;

private:
    void _doLoad();
    void onHttp(const platform::HttpResponse& reponse);
    void lireCopie();
    void onCopieLue(const std::optional<std::string>& corps);
    void reussite(std::string corps, bool depuisCache);
    void _onError(bool reseau, const std::string& erreur);
    void arreterTentative(bool pendantDestruction = false);
    void liberer();

    std::shared_ptr<WWWLoad> self_;
    platform::HttpRequestId requete_ = 0;
    bool lectureEnAttente_ = false;
};
