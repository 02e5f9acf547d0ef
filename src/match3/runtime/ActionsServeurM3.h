#pragma once
#include "app/IronSourceRewardedResult.h"
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Callback.h"

class PHP_Base;
class PHP_Match3_SauveLight;

// The level's requests to the game server (refresh, new board, saves) and
// its grouped autosave: after each settled move the level is prepared as a
// light save and sent at once or after a quiet period, so fast play makes few
// requests. Every light save keeps its own record and its reply settles only
// that request, so a save prepared while another is in flight is never lost.
class ActionsServeurM3 {
public:
    // Seconds after the last immediate autosave beyond which the next one is
    // sent at once; kept within 1 to 30.
    static std::int32_t FORCE_SAVE_TIME() { return force_save_time_; }
    static void SetFORCE_SAVE_TIME(std::int32_t s) { force_save_time_ = std::clamp(s, 1, 30); }
    // Debounce delay of the grouped autosave; kept within 1 to 30.
    static std::int32_t GROUP_SAVE_TIME() { return group_save_time_; }
    static void SetGROUP_SAVE_TIME(std::int32_t s) { group_save_time_ = std::clamp(s, 1, 30); }
    // The level reply's part that sets both times (its "temps_max" and
    // "temps_min"); registered by the boot.
    static void RegisterReplyPart();

    // Prepares a light save of the level as it stands; sent now when forced
    // (or when the last immediate send is older than FORCE_SAVE_TIME), else
    // GROUP_SAVE_TIME seconds after the last request. Nothing when the level
    // may not be saved (`after` then runs at once).
    static void AutoSaveM3(bool forceNow, platform::Callback after = {});
    // Sends the prepared light save now (the home and cave buttons).
    static void SaveNow();
    // The same, from the grouped-save timer and the screen's unload. When the
    // level may not be saved nothing is sent and the autosave's continuation
    // runs anyway: it does not mean "saved".
    static void SaveNowForce();
    // Drops the prepared light save and its timer.
    static void CancelAutoSaveM3();
    // At every start and restart of the game: the prepared save, the
    // continuations and the level's plan to save go, so nothing of an old
    // session is saved into the new one.
    static void Clear();

    // Refreshes the level ("affiche"); waits for the light saves that are
    // in flight or about to leave, so the reply reflects them. Each call's
    // continuation runs once, in the order of the calls.
    static void MajM3(platform::Callback after);
    // Asks for a new board ("creer"); the continuation runs on its reply.
    static void CreerM3(platform::Callback after);

    // Claims the harvest objective with the level's score; the continuation
    // gets whether the server granted it.
    static void GainObjectifM3(platform::Delegate<bool> after);

    // The win save ("sauve" with a "gagne" record) behind the overlay; the
    // continuation gets the next level (niv_affiche, else the current one)
    // and the reply's share flag.
    static void SaveWinM3(platform::Delegate<int, int> after);
    // The loss save ("perdu" record) behind the overlay; the next level.
    static void SauvePerduM3(platform::Delegate<int> after);
    // The player accepts the loss ("perdu"); no continuation.
    static void ValidePerduM3();
    // The purchases: each continuation gets whether the server allowed it.
    static void AchatCoupsM3(platform::Delegate<bool> after);
    static void AchatVieM3(platform::Delegate<bool> after);
    static void ReactivationObjectifM3(platform::Delegate<bool> after);
    static void AchatComplementM3(platform::Delegate<bool> after);

    // The light saves handed to the exchange and not answered yet (tests).
    static std::size_t SavesEnVol() { return enVol_.size(); }
    static bool SavePrete() { return _vars_save != nullptr; }
    static bool MajWaiting() { return !majEnAttente_.empty(); }
    static bool AchatEnVol(int kind) { return kind >= 0 && kind < 4 && achatEnVol_[kind]; }

    // Back to the values of a fresh run.
    static void ResetToDefaults();

private:
    struct EnVol {
        std::shared_ptr<PHP_Base> requete;
        std::string record;
        bool secours = false;  // the full save sent after a refused light one
    };
    static void AutoSaveComplete(const PHP_Base* requete);
    static void envoyer(std::shared_ptr<PHP_Base> requete, std::string record, bool secours);
    static void envoyerMaj(platform::Callback after);
    static void MajComplete(std::uint64_t numero);
    static void CreerComplete();
    static void DoCreerM3();
    // The rewarded-video offer before a new board (ActionsServeurM3Video.cpp).
    static void ShowPopupVideo();
    static void DoShowVideo();
    static void DoShowBoutique();
    static void CreerM3ApresVideo(IronSourceRewardedResult result);
    static void AfterVisionnageVideo();
    static void apresBoutiqueVideo();
    static void lancerMajEnAttente();
    static void GainObjectifComplete();
    static void SaveWinComplete();
    static void SauvePerduComplete();
    static void AchatComplete(int kind);
    static void AchatCoupsComplete() { AchatComplete(0); }
    static void AchatVieComplete() { AchatComplete(1); }
    static void ReactivationComplete() { AchatComplete(2); }
    static void AchatComplementComplete() { AchatComplete(3); }
    static void achat(int kind, const char* cas, platform::Delegate<bool> after, int prix, platform::Callback fin);

    static inline std::int32_t force_save_time_ = 28;
    static inline std::int32_t group_save_time_ = 20;
    static inline int _lastSave = -1;
    static inline platform::Callback onSaveComplete{};
    // The prepared light save, not yet handed over.
    static inline std::shared_ptr<PHP_Match3_SauveLight> _vars_save{};
    static inline std::vector<EnVol> enVol_{};
    // Refreshes waiting for the saves to settle, and refreshes sent, in order.
    static inline std::vector<platform::Callback> majEnAttente_{};
    static inline std::vector<std::pair<std::uint64_t, platform::Callback>> majEnvoyees_{};
    static inline std::uint64_t numeroMaj_ = 0;
    static inline platform::Callback creerComplete{};
    static inline platform::Delegate<bool> onGainObjectifComplete{};
    static inline platform::Delegate<int, int> saveWinComplete{};
    static inline platform::Delegate<int> onSauvePerduComplete{};
    // Achat_Coups, Achat_Vie, Reactiver_Objectif, Achat_Complement_Objectif.
    static inline platform::Delegate<bool> onAchatComplete[4]{};
    static inline int coutAchat_[4]{};
    // The purchase of each kind handed to the exchange and not answered yet.
    static inline bool achatEnVol_[4]{};
    static inline int SaveWinLevel = 0;
    static inline int SaveLooseLevel = 0;
};
