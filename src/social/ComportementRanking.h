#pragma once
#include <memory>

#include "platform/Callback.h"

struct DataPopUp;

// The cup contest while the match-3 screen is shown, static only: the ranking
// pop-up on request, and the contest's end: the closing request, asked again
// every 10 s behind the closing pop-up until the server has opened the next
// contest, then the last winners (when known) and the cups-reset dialog.
// The flow never closes a pop-up it did not open: it waits while another is
// up, and closes only its own.
class ComportementRanking {
public:
    // The contest's end is looked at this often while the level is shown.
    static constexpr float DELAI_VERIFICATION = 10;
    // The closing request is asked again this long after a reply that still
    // gives a past end.
    static constexpr float DELAI_RELANCE = 10;

    static inline bool Active = false;
    // The ranking pop-up is being opened or is shown.
    static inline bool _rankingIsOpen = false;
    static inline bool _mustShowFinConcoursRanking = false;
    static inline bool _modeFinConcoursRanking = false;
    // Runs once when the contest-end flow ends.
    static inline platform::Callback CheckConcoursCompleteAction;

    // Active, then the contest-end check at once and every 10 s.
    static void Start();
    // Back to idle from any step; a late reply or timer does nothing.
    static void Stop();
    // Starts the contest-end flow when it is due (forced, or the end reached);
    // otherwise runs after. A second call while the flow runs only replaces
    // the callback. A stored end of 0 or less means no contest.
    static void CheckFinConcoursRanking(platform::Callback after, bool force);
    static void AfficherRanking();
    // The closing request's reply.
    static void DoAfficheFinConcoursRanking();

    // There is a contest (a stored end above 0).
    static bool ConcoursEnCours();
    // The closing pop-up has been opened in this flow.
    static bool PopUpFinOuverte() { return popUpFinOuverte_; }
    // The flow waits for a pop-up it did not open to go.
    static bool AttendUnePopUp() { return etapeEnAttente_ != Etape::Aucune; }

    // ShellServices.AfficherRanking.
    static void InstallHooks();
    // The level's contest-end check, and the contest as a flow of the level screen.
    static void InstallLevelHooks();
    static void ResetForTesting();

private:
    enum class Etape { Aucune, OuvrirFin, Bascule };

    static void _verifier();
    static void getDataFinConcours();
    static void _GetDataRankingFacebook(bool success);
    static void _GetFriendsComplete(bool success);
    static void _SendRankingAffiche();
    static void _GetDataRankingComplete();
    static void _RankingClosed();
    static void _ouvrirPopUpFin();
    static void _basculeConcours();
    static void FinConcoursRankingClosed();
    static void InfoCoupesResetClosed();
    static void FlowRankingComplete();
    // Runs step once no pop-up of another flow is shown.
    static void _quandPopUpsLibres(Etape etape);
    static void _surveiller();
    static void armerSurveillance();
    static bool popUpEtrangere();

    static inline bool popUpFinOuverte_ = false;
    static inline Etape etapeEnAttente_ = Etape::Aucune;
    // The winners pop-up, then the cups-reset dialog: a record let go without
    // its close (a forced pop-up over it) goes on as its close would.
    static inline std::weak_ptr<DataPopUp> popUpGagnants_;
    static inline std::weak_ptr<DataPopUp> popUpCoupesReset_;
    static inline bool attenteGagnants_ = false;
    static inline bool attenteCoupesReset_ = false;
};
