#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "boot/AppBoot.h"
#include "net/Settings.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

// The game's boot on a test engine of its own, its data in a scratch folder
// and its requests kept by a recording client (none leaves); the tear-down
// undoes the boot.
class AppBootFixture : public testing_support::EngineFixture {
protected:
    explicit AppBootFixture(const std::string& dossier = "zf-appboot") {
        AppBoot::ResetForTesting();
        dossier_ = testing_support::ScratchDir(dossier);
        std::filesystem::remove_all(dossier_);
    }
    ~AppBootFixture() override {
        AppBoot::Shutdown();
        AppBoot::ResetForTesting();
        Settings::SetAutoriserHttpLoopback(false);
        platform::PersistentData::resetFolder();
        std::error_code ec;
        std::filesystem::remove_all(dossier_, ec);
    }
    bool boot(const std::string& url, std::string* error) {
        AppBoot::Options o;
        o.serverUrl = url;
        o.dataDir = dossier_.string();
        return AppBoot::Build(engine(), o, http_, error);
    }

    std::shared_ptr<platform::RecordingHttpClient> http_ = std::make_shared<platform::RecordingHttpClient>();
    std::filesystem::path dossier_;
};
