// The rewarded-video offer before a new board: a watched video is reported to
// the server and its gems shown, then the board is asked for; a video skipped
// or failed asks for the board at once; the shop instead comes back to the
// offer when it closes.
#include <memory>
#include <string>

#include "app/AnimeGainBonus.h"
#include "app/DataPopUp_Video.h"
#include "app/IronSourceIntegration.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ViewManager.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_VideoM3.h"

using platform::Callback;

void ActionsServeurM3::ShowPopupVideo() {
    auto offre = std::make_shared<DataPopUp_Video>();
    offre->action_video = Callback::bindStatic<&ActionsServeurM3::DoShowVideo>();
    offre->action_boutique = Callback::bindStatic<&ActionsServeurM3::DoShowBoutique>();
    PopUpsManager::InstancierPopUp(offre);
}

void ActionsServeurM3::DoShowVideo() {
    IronSourceIntegration::StartRewarded(
        platform::Delegate<IronSourceRewardedResult>::bindStatic<&ActionsServeurM3::CreerM3ApresVideo>(), "");
}

void ActionsServeurM3::DoShowBoutique() {
    ControllerM3::DeplierMenuAchatVieNonConcluant();
    // The level waits for its board while the shop shows; its close offers the
    // video again, or asks for the board at once once a purchase took the offer away.
    ViewManager::AfficherBoutique(Callback::bindStatic<&ActionsServeurM3::apresBoutiqueVideo>());
}

void ActionsServeurM3::apresBoutiqueVideo() {
    if (creerComplete.isNull()) return;
    ControllerM3::DeplierMenuAchatVieNonConcluant();
    CreerM3(creerComplete);
}

void ActionsServeurM3::CreerM3ApresVideo(IronSourceRewardedResult result) {
    ScreenLoader::ShowOverlay();
    if (result != IronSourceRewardedResult::REWARDED_SUCCESS) {
        DoCreerM3();
        return;
    }
    auto vue = std::make_shared<PHP_VideoM3>();
    vue->callback_empty = Callback::bindStatic<&ActionsServeurM3::AfterVisionnageVideo>();
    // Not sent (no session): the board is still asked for, the level never waits for nothing.
    if (!ControllerExternalData::SendAction(vue)) DoCreerM3();
}

void ActionsServeurM3::AfterVisionnageVideo() {
    if (ModelPartieMatch3::GemParVideo <= 0) {
        DoCreerM3();
        return;
    }
    AnimeGainBonus::StartAnimeGain(nullptr, "+ " + std::to_string(ModelPartieMatch3::GemParVideo),
                                   AnimeGainBonus::TypeGain::GEM, Callback::bindStatic<&ActionsServeurM3::DoCreerM3>(),
                                   SFXManager::SonsSFX::AchatOK);
}
