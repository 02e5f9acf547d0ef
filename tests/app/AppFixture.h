/*
 * Lets a test drive the download code with no network and a disk folder of its own. The HTTP
 * client and the data folder are global settings, which the constructor replaces and the
 * destructor puts back. A test starts a download, then plays the server with repondre or echouer,
 * which answer the latest request and run one frame so the result can be checked at once.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/WWWLoader.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

// A fresh engine, a scratch data folder and a recording HTTP client for the
// downloads; frame() polls the client as the frame loop does.
class AppFixture : public testing_support::EngineFixture {
protected:
    AppFixture() {
        dossier_ = testing_support::ScratchDir("zf-app");
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
        platform::PersistentData::setFolder(dossier_.string());
        http_ = std::make_shared<platform::RecordingHttpClient>();
        WWWLoader::SetHttpClient(http_);
    }
    ~AppFixture() override {
        WWWLoader::SetHttpClient(nullptr);
        platform::PersistentData::resetFolder();
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(dossier_, ec);
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Polled before the frame, so that replies handed over here are in place when the
            // frame runs.
            http_->poll();
            frames(1);
        }
    }
    // Answers the last request with a body (or a network failure).
    void repondre(const std::string& body) {
        platform::HttpResponse r;
        r.outcome = platform::HttpOutcome::Completed;
        r.status = 200;
        r.body = body;
        // A request must have been sent before, since last() is dereferenced directly.
        http_->reply(http_->last()->id, r);
        frame();
    }
    void echouer(const std::string& erreur = "connection refused") {
        platform::HttpResponse r;
        r.outcome = platform::HttpOutcome::Failed;
        r.error = erreur;
        http_->reply(http_->last()->id, r);
        frame();
    }
    // Log lines holding part.
    std::size_t lignes(std::string_view part) {
        std::size_t n = 0;
        // The comparison adds 0 or 1, so a line holding part twice counts once.
        for (const auto& e : log().entries) n += e.line.find(part) != std::string::npos;
        return n;
    }
    std::size_t nbRequetes() const { return http_->requests().size(); }
    std::string racine() const { return dossier_.string(); }
    std::string cache() const { return WWWLoadElement::CacheRoot(); }

    std::shared_ptr<platform::RecordingHttpClient> http_;

private:
    std::filesystem::path dossier_;
};
