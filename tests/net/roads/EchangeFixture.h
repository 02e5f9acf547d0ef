#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "net/ControllerExternalData.h"
#include "net/Formulaire.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/SavedPreferences.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace nettest {

// The exchange against a real HTTP server on 127.0.0.1: real sockets, the
// engine's clock driven by hand, so long time-out ladders take milliseconds.
// The site root is the server; every action posts to "/a<slot>", the ping is
// "/ping" (answered by default), reports go to "/report". The shell's hooks
// record what they are given.
class EchangeFixture : public testing_support::EngineFixture {
protected:
    using S = testing_support::LoopbackServer;

    EchangeFixture() {
        platform::setSavedPreferences(&prefs);
        Settings::SetAutoriserHttpLoopback(true);
        ParamServeur::RestaurerValeursIntegrees();
        ParamServeur::SetURLBase(server.url("/"));
        ParamServeur::URL_PING = server.url("/ping");
        for (std::size_t i = 0; i < ParamServeur::ACTIONS_URLS.size(); ++i)
            ParamServeur::ACTIONS_URLS[i] = "a" + std::to_string(i);
        ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(ActionsServeur::DECO)].clear();
        ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(ActionsServeur::ERROR_LOGGER_2)] = server.url("/report");
        http = std::make_shared<platform::CurlHttpClient>();
        platform::installHttpPolling(engine(), http);
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::SetHttpClient(http);
        ControllerExternalData::ModeInit = false;
        ControllerExternalData::LoginReady = true;
        // The features' reply readers, as the game's boot registers them.
        AppBoot::InstallReplyReaders();
        ModelPrincipal::Init();
        ModelJoueur::IDJoueur = 4242;
        server.setDefault("/ping", S::reply("ok"));

        ShellEchange::ResetGameFromError =
            platform::Delegate<std::int32_t>::lambda([this](std::int32_t c) { resets.push_back(c); });
        ShellEchange::AfficheErrReseau = platform::Callback::lambda([this] {
            ++overlayShown;
            overlayOn = true;
        });
        ShellEchange::MasqueErrReseau = platform::Callback::lambda([this] { overlayOn = false; });
        ShellEchange::InstancierPopUp = platform::Delegate<const ShellEchange::Dialogue&>::lambda(
            [this](const ShellEchange::Dialogue& d) { dialogs.push_back(d); });
        ShellEchange::no_joueur_login = [] { return 77; };
    }

    ~EchangeFixture() override {
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::SetHttpClient(nullptr);
        ControllerExternalData::LoginReady = false;
        ShellEchange::Reinitialiser();
        Settings::SetAutoriserHttpLoopback(false);
        ParamServeur::RestaurerValeursIntegrees();
        ModelPrincipal::Init();
        platform::setSavedPreferences(nullptr);
    }

    static std::string path(ActionsServeur a) { return "/a" + std::to_string(static_cast<int>(a)); }

    // One frame of dt seconds, after waiting (briefly, on real events) for the
    // sockets: the client's transfers, else the server's thread.
    void frame(double dt) {
        if (http->inFlight() > 0) http->waitForActivity(2);
        else server.waitForChange(1);
        engine().step(dt);
    }
    // Frames of dt until cond holds; bounded.
    bool pumpUntil(const std::function<bool()>& cond, double dt = 0, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            frame(dt);
        }
        return cond();
    }
    // Advances the game clock by `seconds` in frames of dt, the sockets served.
    void advance(double seconds, double dt = 0.25) {
        for (double t = 0; t + 1e-9 < seconds; t += dt) frame(dt);
    }
    // Lets every answer already on its way arrive, without game time.
    void settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) frame(0);
    }

    // A request whose callbacks log their order.
    std::shared_ptr<PHP_Base> request(ActionsServeur a, const std::string& name) {
        auto r = std::make_shared<PHP_Base>(a);
        r->callback_data = platform::Delegate<const platform::Json&>::lambda(
            [this, name](const platform::Json&) { calls.push_back(name + ":data"); });
        r->callback_empty = platform::Callback::lambda([this, name] { calls.push_back(name + ":empty"); });
        return r;
    }

    static std::vector<Formulaire::Champ> form(const S::Seen& s) { return Formulaire::DecodeURL(s.body); }
    static std::string field(const S::Seen& s, const std::string& name) {
        for (const auto& c : form(s))
            if (c.nom == name) return c.valeur;
        return "<absent>";
    }
    // A plain POPUP_NOTIFS reply echoing the request's id.
    static S::Behaviour echoNotif(const std::string& extra = "") {
        return S::computed([extra](const S::Seen& s) {
            return "{\"fonctions_notif\":{\"xml_id\":" + field(s, "xml_id") + "}" + extra + "}";
        });
    }

    platform::MemoryPreferences prefs;
    S server;
    std::shared_ptr<platform::CurlHttpClient> http;
    std::vector<std::int32_t> resets;
    std::vector<ShellEchange::Dialogue> dialogs;
    std::vector<std::string> calls;
    int overlayShown = 0;
    bool overlayOn = false;
};

}  // namespace nettest
