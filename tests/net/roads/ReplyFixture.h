#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boot/AppBoot.h"
#include "net/AppsFlyerIntegration.h"
#include "app/ControllerChargement.h"
#include "app/LocaleParser.h"
#include "app/MusicManager.h"
#include "app/SFXManager.h"
#include "app/WWWLoader.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "net/ControllerExternalData.h"
#include "net/FromMatch3.h"
#include "net/FromSyncGameCenter.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "platform/Json.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "platform/SavedPreferences.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace nettest {

// Every model of a fresh start, a memory preferences store, an empty request
// queue with the login done, the frame timer on a hand-driven engine, and the
// hooks the shell would install recording what they are given.
class ReplyFixture : public testing_support::EngineFixture {
protected:
    ReplyFixture() {
        platform::setSavedPreferences(&prefs);
        ParamServeur::RestaurerValeursIntegrees();
        // The features' readers, as the game's boot registers them.
        AppBoot::InstallReplyReaders();
        LocaleParser::ResetForTesting();
        ControllerChargement::ResetForTesting();
        // Text files are asked through the download cache: a scratch folder and
        // a recording client that never answers.
        dossier_ = testing_support::ScratchDir("zf-net");
        std::filesystem::remove_all(dossier_);
        platform::PersistentData::setFolder(dossier_.string());
        WWWLoader::SetHttpClient(http_);
        ModelPrincipal::_deltaTime = 0;
        ModelPrincipal::UID_ADD = 0;
        ModelPrincipal::url_google_store.reset();
        ModelPrincipal::force_login_v1 = ModelPrincipal::force_login_v2 = false;
        ModelPrincipal::xml_id = 0;
        ModelPrincipal::Init();
        ModelJoueur::Langue = "fr";
        ModelPartieMatch3::ResetToDefaults();
        ModelPartieMatch3::_random.emplace(99);
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelObjectifM3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        FromMatch3::ResultServiceLight = 1;
        FromSyncGameCenter::Reset();
        SFXManager::SetVolume(1);
        MusicManager::SetVolume(1);
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::SetIsDeco(false);
        ControllerExternalData::LoginReady = true;
        // Every request handed to the exchange, in order, whether it left at once or waits.
        ControllerExternalData::OnActionQueued = platform::Callback::lambda(
            [this] { remis.push_back(ControllerExternalData::_queue.back()); });
        AppsFlyerIntegration::OnEvent =
            platform::Delegate<const std::string&>::lambda([this](const std::string& e) { events.push_back(e); });
    }
    ~ReplyFixture() override {
        AppsFlyerIntegration::OnEvent = {};
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        LocaleParser::ResetForTesting();
        ControllerChargement::ResetForTesting();
        WWWLoader::SetHttpClient(nullptr);
        platform::PersistentData::resetFolder();
        std::error_code ec;
        std::filesystem::remove_all(dossier_, ec);
        ControllerExternalData::LoginReady = false;
        ModelPrincipal::Init();
        ModelPartieMatch3::ResetToDefaults();
        platform::setSavedPreferences(nullptr);
    }

    static platform::Json J(const std::string& text) {
        auto j = platform::parseJson(text);
        EXPECT_TRUE(j.has_value()) << text;
        return j ? *j : platform::Json();
    }
    static std::int32_t Dispatch(ActionsServeur a, const std::string& reply) {
        return ModelPrincipal::UpdateModels(a, J(reply));
    }

    platform::MemoryPreferences prefs;
    std::vector<ControllerExternalData::Envoi> remis;
    std::vector<std::string> events;
    // The text files asked for, without the server's base URL.
    std::vector<std::string> textesDemandes() const {
        std::vector<std::string> v;
        for (const auto& r : http_->requests()) {
            std::string url = r.request.url;
            if (url.starts_with(ParamServeur::URL_BASE)) url.erase(0, ParamServeur::URL_BASE.size());
            v.push_back(url);
        }
        return v;
    }
    std::shared_ptr<platform::RecordingHttpClient> http_ = std::make_shared<platform::RecordingHttpClient>();
    std::filesystem::path dossier_;
};

}  // namespace nettest
