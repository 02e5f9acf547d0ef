#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "social/GainSpin.h"
#include "social/SocialVue.h"

// The social hub's logic: the 10 s poll while the hub is shown, and the slot
// machine's spin (a token spent on the phone at once, the reels stopping on
// the server's draw, then each gain flying to its counter, one at a time).
class SocialController {
public:
    static constexpr float DELAI_MAJ = 10.f;

    // The hub screen when it is created; `vivant` is its life token, so a
    // reply that comes after the screen went reaches nothing.
    static void Init(SocialVue* vue, std::weak_ptr<const void> vivant);
    static void Start();
    // The poll and its end (refresh unless a spin runs, then the next poll).
    static void Maj();
    static void MajComplete();
    // When the hub screen goes: the reels stop, the polls end.
    static void Reset();

    static void SpinClick();
    static void _retourSpin();
    // The third reel stopped.
    static void SpinEnd();
    static void LanceAnimeGain(const GainSpin& gain, bool last, std::int32_t i);
    static void AnimeGainComplete(std::int32_t i);
    static void AllAnimGainsComplete();

    static void AfficheDemandeJetons();
    static void AfficheAideSocial();
    static void _showNoMoreJetons();
    static void _checkDemandes();

    // Friends' token requests: one answer per opening of their pop-up.
    static void affichePopupDemande();
    // The answer: a friend's id, or "" when the pop-up closed unanswered.
    static void _envoyerJeton(const std::string& idfb);
    static void _envoyerJetonsComplete();
    static void _envoyerJetonsComplete2();
    // Tokens friends sent: shown, then collected with one button.
    static void affichePopupReception();
    static void _recevoirJetons();
    static void RecevoirJetonDataReceived();
    static void _recevoirJetonsComplete();

    static bool IsSpinning() { return _isSpinning; }
    static SocialVue* Vue();

    static inline bool _hasPopupDemande = false;
    static inline bool _popupDemandeDismissed = false;
    static inline bool _firstPopupDemande = true;
    static inline std::int32_t _jetonsAvantDemande = 0;
    static inline bool _hasPopupReception = false;

private:
    static void RazDrapeaux();
    // A token pop-up closed by force for good: nothing waits for it any more.
    static void abandonDemande();
    static void abandonReception();

    static inline SocialVue* vue_ = nullptr;
    static inline std::weak_ptr<const void> vivant_;
    static inline bool _isSpinning = false;
};
