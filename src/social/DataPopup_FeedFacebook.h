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

    // Without an answer its owner hears the close button.
    void Abandonner() override { AbandonnerQuestion(DoFeed, CancelFeed); }
    std::shared_ptr<ModelFBFeed> feedData = std::make_shared<ModelFBFeed>();
};
