#pragma once
#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/ComportementsIFramesMobile.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/ViewManager.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "platform/DeviceInfo.h"
#include "platform/RecordingWebView.h"
#include "platform/SavedPreferences.h"
#include "support/EngineFixture.h"

// The shell's boot objects on a manual clock, past the start-up; the exchange
// keeps every request handed to it (none leaves), web pages open in recording
// views and the device's browser only records.
class NavigationFixture : public testing_support::EngineFixture {
protected:
    NavigationFixture() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ViewManager::ResetForTesting();
        ComportementsIFramesMobile::ResetForTesting();
        ShellServices::Reset();
        platform::Device::reset();
        platform::setSavedPreferences(&prefs);
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::OnActionQueued = platform::Callback::lambda([this] {
            remis.push_back(ControllerExternalData::_queue.back().action);
            ControllerExternalData::_queue.pop_back();
        });
        platform::WebView::SetFactory([] { return std::make_unique<platform::RecordingWebView>(); });
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        // The pop-ups of later features show on the dialog's template meanwhile,
        // so their requests can be seen on screen.
        for (KindOfPopup k : {KindOfPopup::ConnectFB, KindOfPopup::MigrationCaverne})
            PopUpTemplates::Register(k, ShellTemplates::DIALOGUE,
                                     [](platform::GameObject& r) { ShellTemplates::BuildDialogue(r, false); });
        GameController::InitCanceled = false;
    }
    ~NavigationFixture() override {
        ControllerExternalData::OnActionQueued = {};
        ControllerExternalData::ResetForTesting();
        platform::WebView::SetFactory({});
        ComportementsIFramesMobile::ResetForTesting();
        ViewManager::ResetForTesting();
        ShellServices::Reset();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        platform::setSavedPreferences(nullptr);
        platform::Device::reset();
    }

    void run(double s, double dt = 0.01) { engine().runFor(s, dt); }
    // Shows a screen and waits until it has started.
    void montrer(Scenes id) {
        GameController::AfficherVue(id);
        ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01));
        run(0.3);
    }
    // The server's answer to the last request: its completion runs.
    void repondre() {
        ASSERT_FALSE(remis.empty());
        remis.back()->callback_empty();
    }
    std::size_t nb(ActionsServeur a) const {
        std::size_t n = 0;
        for (const auto& r : remis) n += r->num_action == a;
        return n;
    }
    static std::string texteAffiche() {
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        return d && d->texte ? *d->texte : "";
    }
    // Log lines holding part.
    std::size_t lignes(std::string_view part) {
        std::size_t n = 0;
        for (const auto& e : log().entries) n += e.line.find(part) != std::string::npos;
        return n;
    }
    static KindOfPopup kindAffiche() {
        return PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide;
    }

    platform::MemoryPreferences prefs;
    std::vector<std::shared_ptr<PHP_Base>> remis;
};
