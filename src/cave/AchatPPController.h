#pragma once
#include <memory>
#include <optional>

#include "cave/AchatPPVue.h"

// The PP exchange's actions: buying an offer, the ladder's renewal when its
// countdown ends, and the crowns information that leads to the shop.
class AchatPPController {
public:
    static constexpr int TEXTE_PAS_ASSEZ_COURONNES = 2066;
    static constexpr int TEXTE_PAS_ASSEZ_TIRELIRE = 2067;
    static constexpr int TEXTE_INFO_COURONNES_TITRE = 2068;
    static constexpr int TEXTE_INFO_COURONNES = 2069;
    static constexpr int TEXTE_INFO_COURONNES_BOUTON = 2070;
    static constexpr int TEXTE_VOIR_COURONNES = 2076;
    // At most this many gift sprites fly per purchase.
    static constexpr int KDO_MAX = 30;

    // The screen when it wakes, with its life token.
    static void Init(AchatPPVue* vue, std::weak_ptr<const void> vivant);
    static void Stop() {}

    static void ItemClicked(int index);
    static void AfficheInfoCouronnes();
    static void TimerComplete();

    // The seconds from the purchase reply to the controls coming back.
    static float DureeAnimation(int sprites) { return sprites * 0.018f + 0.35f; }
    // The ladder's x that shows the last bought offer: none when no offer or
    // the last one is bought, or past the fourth.
    static std::optional<float> PositionRecentrage();
    // An offer on sale whose prices mean nothing: the server-error dialog,
    // once per reply (the caller stops what it was doing).
    static void SignalerEtatImpossible();

    static bool ActionEnCours() { return _actionEnCours; }
    static int ItemAchat() { return _itemAchat; }
    static void Reset();

    // Completion steps.
    static void AchatComplete();
    static void FinAnimation();
    static void RenouvellementComplete();

private:
    static AchatPPVue* Vue();
    static void AfficherBoutique();

    static inline AchatPPVue* vue_ = nullptr;
    static inline std::weak_ptr<const void> vivant_;
    static inline bool _actionEnCours = false;
    static inline int _itemAchat = -1;
    static inline int _ppAchat = 0;
    static inline bool renouvellementEnAttente_ = false;
    static inline bool erreurSignalee_ = false;
};
