#include "app/ShellServices.h"

#include "home/ModelProfil.h"
#include "platform/Log.h"

namespace {
void absent(const char* quoi) {
    platform::logLine(platform::LogLevel::Warning, std::string("[ShellServices] not available: ") + quoi);
}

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
    s.SetDesactiveAideContextuelle = [](bool) {};
    s.GestionBoutonAide = [](bool) {};
    s.AfficherBoutique = [](platform::Callback, bool) { absent("AfficherBoutique"); };
    s.ReAfficherBoutique = [] { absent("ReAfficherBoutique"); };
    s.BoutiqueClosed = [] {};
    s.ShowPasAssezGems = [](platform::Callback, bool) { absent("ShowPasAssezGems"); };
    s.CallFacebookLogin = [](platform::Delegate<bool> fini) {
        absent("CallFacebookLogin");
        fini(false);
    };
    s.AfficherRanking = [] { absent("AfficherRanking"); };
    s.AnimeGainGems = [](const std::string&) {};
    s.FromProfilHTMLValide = &ModelProfil::FromProfilHTMLValide;
    return s;
}
}  // namespace

ShellServices& ShellServices::Get() {
    static ShellServices s = defauts();
    return s;
}

void ShellServices::Reset() { Get() = defauts(); }
