/*
 * Gives tests of the home models an empty scratch folder, a recording HTTP client and known image
 * addresses. SetUp puts these into process-wide statics and TearDown takes them out again, so
 * tests do not see each other's files or timers. Avancer moves time and Now reads it.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/WWWLoader.h"
#include "foundation/SetTimeout.h"
#include "net/ModelPrincipal.h"
#include "net/ParamServeur.h"
#include "platform/Clock.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "support/ScratchDir.h"

namespace hometest {

// A server clock that starts at a set second and follows the timer service's
// game clock, so promotion ends and their timers agree; downloads go to a
// recording client that answers only when told.
class HomeModelsFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t T0 = 1'700'000'000;

    void SetUp() override {
        dossier_ = testing_support::ScratchDir("zf-home");
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
        platform::PersistentData::setFolder(dossier_.string());
        http_ = std::make_shared<platform::RecordingHttpClient>();
        WWWLoader::SetHttpClient(http_);
        SetTimeout::ResetForTesting();
        ModelPrincipal::Init();
        platform::Clock::setSeconds(T0);
        // Zeroed after Init so that Now() starts exactly at T0.
        ModelPrincipal::_deltaTime = 0;
        ParamServeur::URL_IMAGES_NOTIFS = "https://img.example/notifs/";
        ParamServeur::URL_IMAGES_NOTIFS_SD = "https://img.example/notifs_sd/";
    }
    void TearDown() override {
        ModelPrincipal::Init();
        platform::Clock::useSystem();
        SetTimeout::ResetForTesting();
        WWWLoader::SetHttpClient(nullptr);
        platform::PersistentData::resetFolder();
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be deleted does not fail the
        // test.
        std::filesystem::remove_all(dossier_, ec);
    }
    std::shared_ptr<platform::RecordingHttpClient> http_;
    std::filesystem::path dossier_;
    static std::int32_t Now() { return ModelPrincipal::GetTimeStamp(); }
    static void Avancer(double secondes) {
        // Goes in quarter seconds, so a duration is rounded up to the next one: 0.3 runs two
        // steps. The clock moves before the timers, so a timer that fires reads the time it was
        // due.
        for (double t = 0; t < secondes; t += 0.25) {
            platform::Clock::advance(std::chrono::duration<double>(0.25));
            SetTimeout::Step(0.25);
        }
    }
};

}  // namespace hometest
