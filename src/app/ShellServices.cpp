#include "app/ShellServices.h"

#include "foundation/SetTimeout.h"

#include "platform/Log.h"

namespace {
void absent(const char* quoi) {
    platform::logLine(platform::LogLevel::Warning, std::string("[ShellServices] not available: ") + quoi);
}

// Gives each entry something callable, since calling an empty std::function throws
// std::bad_function_call. A new entry in the struct needs its default here too. Entries that stand
// for an action the player would miss log a warning, while queries and plain notifications stay
// silent.
ShellServices defauts() {
    ShellServices s;
    s.ReactiverObjectif = [] { absent("ReactiverObjectif"); };
    s.AchatCoupsSupplementaire = [] { absent("AchatCoupsSupplementaire"); };
    s.ShowNoMoreLife = [](bool) { absent("ShowNoMoreLife"); };
    s.CanPlayButon = [] { return false; };
    s.Replier_Menu_Normal = [] { absent("Replier_Menu_Normal"); };
    s.Play = [] { absent("Play"); };
    s.SaveNow = [] {};  // no level in progress, nothing to save
    s.DesactiveAideContextuelle = [] { return false; };
    // The value is dropped, so the query above goes on answering false even after a call with
    // true.
    s.SetDesactiveAideContextuelle = [](bool) {};
    s.GestionBoutonAide = [](bool) {};
    // The callback is not run here, unlike the gems prompt below: nothing that depends on the shop
    // closing will follow.
    s.AfficherBoutique = [](platform::Callback, bool) { absent("AfficherBoutique"); };
    s.ReAfficherBoutique = [] { absent("ReAfficherBoutique"); };
    s.BoutiqueClosed = [] {};
    // Without the shop installed, whoever waits for the not-enough-gems prompt goes on next frame.
    s.ShowPasAssezGems = [](platform::Callback after, bool) {
        absent("ShowPasAssezGems");
        // Going through the timer lets the caller finish its own work before the callback runs; a
        // null callback schedules nothing.
        if (!after.isNull()) SetTimeout::Add(after, 0);
    };
    s.CallFacebookLogin = [](platform::Delegate<bool> fini) {
        absent("CallFacebookLogin");
        // The failure is answered inside the call itself, so whatever the caller's callback relies
        // on must be set before asking for the login.
        fini(false);
    };
    s.CallFacebookLogout = [] { absent("CallFacebookLogout"); };
    s.FacebookName = [] { return std::string(); };
    s.AfficherRanking = [] { absent("AfficherRanking"); };
    s.AnimeGainGems = [](const std::string&) {};
    s.FromProfilHTMLValide = [](const platform::Json&) {};
    s.EtatCaverne = [] { return std::string(); };
    // Neither the yes nor the no callback is run, so the question stays unanswered.
    s.AfficherPopUpMigration = [](platform::Callback, platform::Callback) { absent("AfficherPopUpMigration"); };
    s.BonusProfil = [] { return std::int32_t{0}; };
    s.MessagesCharges = [] { return false; };
    s.AfficherMessagerie = [] { absent("AfficherMessagerie"); };
    s.PopupsDemarrage = [] { return std::vector<platform::Json>(); };
    s.PromoEnAttente = [] { return false; };
    s.AfficherPromo = [](platform::Callback, bool) { absent("AfficherPromo"); };
    s.AfficherPopUpConnexionFacebook = [](platform::Callback, platform::Callback cancel) {
        absent("AfficherPopUpConnexionFacebook");
        // Counts as a refusal, given before the call returns; the connect callback is never run.
        if (!cancel.isNull()) cancel();
    };
    s.BoutonSocialAffiche = [] { return false; };
    return s;
}
}  // namespace

// Built on the first call, so code that runs during static initialisation can already use it. The
// reference is to the live table: assigning an entry replaces the former function for every later
// caller.
ShellServices& ShellServices::Get() {
    static ShellServices s = defauts();
    return s;
}

// Assigns into the same object, so references obtained from Get stay valid and see the defaults,
// while a copy of an entry taken earlier keeps its old function. An installed function that calls
// this has itself destroyed while still running.
void ShellServices::Reset() { Get() = defauts(); }

// The reference set is a separate object, built once and never assigned to, so installing a
// feature cannot alter what its entry is compared with. The live table is read again at each call,
// so the report shows the state at that moment. The list is written by hand: an entry added to the
// struct is absent from the report until it has its line here, with the same field on both sides
// of the comparison.
platform::HookStates ShellServices::Hooks() {
    const ShellServices& s = Get();
    static const ShellServices d = defauts();
    return {
        {"ShellServices.ReactiverObjectif", platform::atDefault(s.ReactiverObjectif, d.ReactiverObjectif)},
        {"ShellServices.AchatCoupsSupplementaire",
         platform::atDefault(s.AchatCoupsSupplementaire, d.AchatCoupsSupplementaire)},
        {"ShellServices.ShowNoMoreLife", platform::atDefault(s.ShowNoMoreLife, d.ShowNoMoreLife)},
        {"ShellServices.CanPlayButon", platform::atDefault(s.CanPlayButon, d.CanPlayButon)},
        {"ShellServices.Replier_Menu_Normal", platform::atDefault(s.Replier_Menu_Normal, d.Replier_Menu_Normal)},
        {"ShellServices.Play", platform::atDefault(s.Play, d.Play)},
        {"ShellServices.SaveNow", platform::atDefault(s.SaveNow, d.SaveNow)},
        {"ShellServices.DesactiveAideContextuelle",
         platform::atDefault(s.DesactiveAideContextuelle, d.DesactiveAideContextuelle)},
        {"ShellServices.SetDesactiveAideContextuelle",
         platform::atDefault(s.SetDesactiveAideContextuelle, d.SetDesactiveAideContextuelle)},
        {"ShellServices.GestionBoutonAide", platform::atDefault(s.GestionBoutonAide, d.GestionBoutonAide)},
        {"ShellServices.AfficherBoutique", platform::atDefault(s.AfficherBoutique, d.AfficherBoutique)},
        {"ShellServices.ReAfficherBoutique", platform::atDefault(s.ReAfficherBoutique, d.ReAfficherBoutique)},
        {"ShellServices.BoutiqueClosed", platform::atDefault(s.BoutiqueClosed, d.BoutiqueClosed)},
        {"ShellServices.ShowPasAssezGems", platform::atDefault(s.ShowPasAssezGems, d.ShowPasAssezGems)},
        {"ShellServices.CallFacebookLogin", platform::atDefault(s.CallFacebookLogin, d.CallFacebookLogin)},
        {"ShellServices.CallFacebookLogout", platform::atDefault(s.CallFacebookLogout, d.CallFacebookLogout)},
        {"ShellServices.FacebookName", platform::atDefault(s.FacebookName, d.FacebookName)},
        {"ShellServices.AfficherRanking", platform::atDefault(s.AfficherRanking, d.AfficherRanking)},
        {"ShellServices.AnimeGainGems", platform::atDefault(s.AnimeGainGems, d.AnimeGainGems)},
        {"ShellServices.FromProfilHTMLValide", platform::atDefault(s.FromProfilHTMLValide, d.FromProfilHTMLValide)},
        {"ShellServices.EtatCaverne", platform::atDefault(s.EtatCaverne, d.EtatCaverne)},
        {"ShellServices.AfficherPopUpMigration", platform::atDefault(s.AfficherPopUpMigration, d.AfficherPopUpMigration)},
        {"ShellServices.BonusProfil", platform::atDefault(s.BonusProfil, d.BonusProfil)},
        {"ShellServices.MessagesCharges", platform::atDefault(s.MessagesCharges, d.MessagesCharges)},
        {"ShellServices.AfficherMessagerie", platform::atDefault(s.AfficherMessagerie, d.AfficherMessagerie)},
        {"ShellServices.PopupsDemarrage", platform::atDefault(s.PopupsDemarrage, d.PopupsDemarrage)},
        {"ShellServices.PromoEnAttente", platform::atDefault(s.PromoEnAttente, d.PromoEnAttente)},
        {"ShellServices.AfficherPromo", platform::atDefault(s.AfficherPromo, d.AfficherPromo)},
        {"ShellServices.AfficherPopUpConnexionFacebook", platform::atDefault(s.AfficherPopUpConnexionFacebook, d.AfficherPopUpConnexionFacebook)},
        {"ShellServices.BoutonSocialAffiche", platform::atDefault(s.BoutonSocialAffiche, d.BoutonSocialAffiche)},
    };
}
