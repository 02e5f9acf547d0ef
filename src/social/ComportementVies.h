#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Callback.h"

struct DataPopUp;

// The lives that friends exchange with the player while the match-3 screen is
// shown, static only: the poll of received lives every 30 s while the lives
// differ from their maximum, the good news with its hearts, the friends who
// asked for lives (whom the player may answer) and the picker that asks them.
class ComportementVies {
public:
    static constexpr float DELAI_POLL = 30;
    static constexpr float DELAI_FIN_COEURS = 0.5f;

    static inline bool Active = false;
    // The lives the last good news showed.
    static inline int NbVies = 0;

    // Active, the poll 30 s later (a second call only moves it).
    static void Start();
    // Inactive, the poll cancelled, both flows' continuations dropped.
    static void Stop();
    // The good news for the lives received, then after; at once without any.
    // While its pop-up is up, a further call adds its lives to it and keeps
    // the first continuation.
    static void ViesRecues(platform::Callback after);
    // The friends who asked for lives, whom the player may answer, then after.
    static void ViesDemande(platform::Callback after);
    // The friend picker, to ask friends for lives.
    static void DemanderDesVies();

    // The requests pop-up's answer: the chosen ids joined by ",", or none.
    static void _SendVies(const std::optional<std::string>& ids);

    // A flow waits on its pop-up, or on its request.
    static bool FluxVieRecueOuvert() { return vieRecueOuvert_; }
    static bool FluxVieDemandeOuvert() { return vieDemandeOuvert_; }

    static void ResetForTesting();
    // The level's entries into these flows, and the flows as one of the level
    // screen's; at start-up.
    static void InstallLevelHooks();

private:
    static void _GetViesRecues();
    static void _GetViesRecuesOK();
    static void EffetGainVieStart();
    static void EffetGainVieComplete();
    static void _ViesSent();
    static void _FeedAmiSincereComplete(bool success);
    static void _FlowVieDemandeComplete();
    static void DemandeViesComplete(bool success);
    // A pop-up let go without its close (a forced pop-up, a reset, a kind
    // nobody registered) ends its flow as a close with nothing chosen would.
    static void _SurveillerPopUps();
    static void surveiller();

    static inline platform::Callback _afterVieRecue;
    static inline platform::Callback _afterVieDemande;
    static inline bool vieRecueOuvert_ = false;
    static inline bool vieDemandeOuvert_ = false;
    static inline bool pollEnVol_ = false;
    // The flow's pop-up has not answered yet.
    static inline bool attenteVieRecue_ = false;
    static inline bool attenteVieDemande_ = false;
    static inline std::weak_ptr<DataPopUp> popUpVieRecue_;
    static inline std::weak_ptr<DataPopUp> popUpVieDemande_;
};
