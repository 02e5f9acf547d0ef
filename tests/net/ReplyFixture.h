/*
 * Gives the net tests one known starting point from which a server reply, written as JSON text,
 * can be applied and its effects read back. The models are static, so the constructor sets them by
 * hand and the destructor undoes part of it for the next test. Dispatch parses the text through J
 * and passes it to ModelPrincipal::UpdateModels; a test then looks at the models or at the vectors
 * filled by the hooks.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/AppsFlyerIntegration.h"
#include "app/ControllerChargement.h"
#include "app/LocaleParser.h"
#include "app/MusicManager.h"
#include "app/SFXManager.h"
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
#include "platform/SavedPreferences.h"
#include "support/EngineFixture.h"

namespace nettest {

// Every model of a fresh start, a memory preferences store, an empty request
// queue with the login done, the frame timer on a hand-driven engine, and the
// hooks the shell would install recording what they are given.
class ReplyFixture : public testing_support::EngineFixture {
protected:
    ReplyFixture() {
        // Installed first, so that whatever a later step reads or saves goes to the memory store.
        platform::setSavedPreferences(&prefs);
        ParamServeur::RestaurerValeursIntegrees();
        LocaleParser::Clear();
        ModelPrincipal::_deltaTime = 0;
        ModelPrincipal::UID_ADD = 0;
        ModelPrincipal::url_google_store.reset();
        ModelPrincipal::force_login_v1 = ModelPrincipal::force_login_v2 = false;
        ModelPrincipal::xml_id = 0;
        ModelPrincipal::Init();
        ModelJoueur::Langue = "fr";
        ModelPartieMatch3::ResetToDefaults();
        // A fixed seed makes the draws repeat from run to run. It follows the reset so that the
        // reset cannot undo it.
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
        // Set after ResetForTesting so that the connected, logged-in state holds whatever the
        // reset leaves. A test about the time before the login turns LoginReady off again itself.
        ControllerExternalData::SetIsDeco(false);
        ControllerExternalData::LoginReady = true;
        // Every request handed to the exchange, in order, whether it left at once or waits.
        ControllerExternalData::OnActionQueued = platform::Callback::lambda(
            [this] { remis.push_back(ControllerExternalData::_queue.back()); });
        AppsFlyerIntegration::OnEvent =
            platform::Delegate<const std::string&>::lambda([this](const std::string& e) { events.push_back(e); });
        ControllerChargement::OnChargerTextes = platform::Delegate<const std::string&, bool>::lambda(
            [this](const std::string& url, bool) { textesDemandes.push_back(url); });
    }
    ~ReplyFixture() override {
        // These lambdas hold the fixture's address, so they have to go before its vectors do.
        AppsFlyerIntegration::OnEvent = {};
        ControllerChargement::OnChargerTextes = {};
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        ControllerExternalData::LoginReady = false;
        ModelPrincipal::Init();
        ModelPartieMatch3::ResetToDefaults();
        // The store is a member and dies after this body, so the global pointer to it is withdrawn
        // here.
        platform::setSavedPreferences(nullptr);
    }

    // Malformed text marks the test as failed but does not stop it: an ASSERT cannot be used in a
    // function that returns a value, so the caller goes on with an empty Json.
    static platform::Json J(const std::string& text) {
        auto j = platform::parseJson(text);
        EXPECT_TRUE(j.has_value()) << text;
        return j ? *j : platform::Json();
    }
    // Goes straight to the models without passing through the request queue, and returns the code
    // UpdateModels gives.
    static std::int32_t Dispatch(ActionsServeur a, const std::string& reply) {
        return ModelPrincipal::UpdateModels(a, J(reply));
    }

    platform::MemoryPreferences prefs;
    // Copied from the back of the queue by the hook, so entries stay readable after the queue is
    // cleared. A test that replaces OnActionQueued no longer fills it.
    std::vector<ControllerExternalData::Envoi> remis;
    std::vector<std::string> events;
    std::vector<std::string> textesDemandes;
};

}  // namespace nettest
