#pragma once
#include <memory>
#include <string>

#include "app/DataPopUp.h"
#include "social/ModelFBFeed.h"

// The share preview: the post shown, and what runs once it has hidden after
// the share button (DoFeed) or the other one (CancelFeed).
struct DataPopup_FeedFacebook : DataPopUp {
    DataPopup_FeedFacebook() {
        ID = KindOfPopup::FacebookFeed;
        son = SFXManager::SonsSFX::PopupFeed;
    }
    std::string titre;
    platform::Callback CancelFeed;
    platform::Callback DoFeed;

    // Without an answer its owner hears the close button; an answer waiting
    // for the close runs now, as no close will come.
    void Abandonner() override {
        if (DoFeed || CancelFeed) {
            platform::Callback annuler = std::move(CancelFeed);
            CancelFeed = {};
            DoFeed = {};
            if (annuler) annuler();
        } else if (onClose) {
            platform::Callback suite = std::move(onClose);
            onClose = {};
            suite();
        }
    }
    std::shared_ptr<ModelFBFeed> feedData = std::make_shared<ModelFBFeed>();
};
