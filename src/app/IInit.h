#pragma once
#include <string>

#include "platform/Callback.h"
#include "platform/Trackable.h"

// A device login flow: what follows the INIT reply up to the first screen,
// and the device's page and store operations.
class IInit : public platform::Trackable {
public:
    enum class Version { V1, V2 };
    virtual ~IInit() = default;
    virtual Version version() const = 0;

    // Stops the flow: no login request may leave any more.
    virtual void Cancel() = 0;
    // Prepares a new start-up.
    virtual void Preinit() = 0;
    // The INIT reply has been handled: the login sequence starts.
    virtual void OnInitComplete() = 0;
    virtual void DatasFromExternal() {}
    // Starts the next step, or sends the login request when all are done.
    virtual void DoLogin() = 0;
    // The login reply and the texts are ready.
    virtual void LoginComplete() = 0;
    virtual void CheckEtatJeu() = 0;
    virtual void ChangeBackground(int, int) {}
    // The in-app web view's pages and the store page: the same for every flow.
    virtual void AfficheIFrame(const std::string& url, int width, int height);
    virtual void CloseIFrame(bool clear);
    virtual void AfficheProfil();
    virtual void OpenMyAppInStore(bool forRating);
    virtual void AfficheEcrireMessage(platform::Callback onClose);
};

// The in-app web view's page operations, as the web pages install them.
class IPagesWeb {
public:
    virtual ~IPagesWeb() = default;
    virtual void AfficheIFrame(const std::string& url, int width, int height) = 0;
    virtual void CloseIFrame(bool clear) = 0;
    virtual void AfficheProfil() = 0;
    virtual void AfficheEcrireMessage(platform::Callback onClose) = 0;
};
