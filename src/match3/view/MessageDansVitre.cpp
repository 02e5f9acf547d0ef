/*
 * Keeps the level, round, moves and remaining-cells labels in step with the level model. The fixed
 * step refreshes the cell count first, then serves one request flag per pass, so a flag left over
 * waits for the next pass. At zero moves the display blinks through two timed callbacks that
 * schedule each other. Labels and flags are class-wide, but the timers bind to an instance, which
 * is why courant_ records the live panel.
 */
#include "match3/view/MessageDansVitre.h"

#include <cmath>
#include <string>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "match3/view/JaugeJellies.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/Transform.h"

using platform::Callback;
namespace ui = platform::ui;

namespace {
void echelle(ui::Graphic* g, float s) {
    if (g)
        if (auto* t = g->gameObject().transformOrNull()) t->setLocalScale({s, s, 1});
}
// Changes the opacity alone, so a red or white tint already set survives.
void alpha(ui::Graphic* g, float a) {
    if (!g) return;
    ui::Color c = g->color();
    c.a = a;
    g->setColor(c);
}
void couleur(ui::Graphic* g, ui::Color c) {
    if (g) g->setColor(c);
}
// Callers test the result with !(n >= 0), which refuses NaN as well as negative counts.
float restantes() {
    // The board's own count: the gauge's copy reads no pink cell until its
    // first animation, which would show the whole board still to colour.
    if (JellyGestion::IsInitialized)
        if (const int n = JellyGestion::CombienDeCasesRestantesAColorier(); n != JellyGestion::NoBoardCount)
            return static_cast<float>(n);
    return JaugeJellies::TotalCases - JaugeJellies::valuePink;
}
}  // namespace

void MessageDansVitre::ResetFlags() {
    // HideMsg is a reference to LevelLinks::HideMsg, so this reset also clears the flag seen
    // there.
    DontShowTexte = true;
    ReactiveMesCoups = false;
    HideMsg = false;
    ShowMsg = false;
    // No valid count equals -1, so the next fixed step is bound to rewrite the label.
    ActualTauxJelly = -1;
}

void MessageDansVitre::Awake() { courant_ = this; }

// Both blink callbacks hold this instance and must be cancelled before it goes. courant_ is
// cleared only if it still points here, so a newer panel that has already registered keeps its
// place.
void MessageDansVitre::OnDestroy() {
    SetTimeout::Remove(Callback::bind<&MessageDansVitre::clignoteBlanc>(this));
    SetTimeout::Remove(Callback::bind<&MessageDansVitre::clignoteRouge>(this));
    if (courant_.get() == this) courant_ = nullptr;
}

std::string MessageDansVitre::TexteTauxJelly() {
    const float n = restantes();
    if (!(n >= 0)) return "0";
    return std::to_string(static_cast<long long>(std::lround(n)));
}

void MessageDansVitre::Actualise_Mes_Textes_Des_Que_Ca_Change() {
    const float n = restantes();
    if (!(n >= 0)) {
        if (TauxJelly) TauxJelly->setText("0");
        return;
    }
    if (n != ActualTauxJelly) {
        if (TauxJelly) TauxJelly->setText(TexteTauxJelly());
        ActualTauxJelly = n;
    }
}

void MessageDansVitre::FixedUpdate() {
    Actualise_Mes_Textes_Des_Que_Ca_Change();
    // The moves refresh returns early, leaving a pending hide or show for the next step. If both
    // of those are set, the hide runs first and the show one step later.
    if (ReactiveMesCoups) {
        ReactiveMesCoups = false;
        GestionIconeetcoups();
        return;
    }
    if (HideMsg) {
        // Hiding here works by scale while DontShowTexte works by opacity, so ShowMsg alone does
        // not reveal graphics whose alpha is 0.
        echelle(IconCoups.get(), 0);
        echelle(CoupsRestants.get(), 0);
        HideMsg = false;
    } else if (ShowMsg) {
        echelle(IconCoups.get(), 1);
        echelle(CoupsRestants.get(), 1);
        ShowMsg = false;
    }
}

void MessageDansVitre::GestionIconeetcoups() {
    if (DontShowTexte) {
        alpha(CoupsRestants.get(), 0);
        alpha(IconCoups.get(), 0);
        return;
    }
    alpha(CoupsRestants.get(), 1);
    alpha(IconCoups.get(), 1);
    if (CoupsRestants) CoupsRestants->setText(std::to_string(std::max(0, ModelPartieMatch3::Move())));
    if (ModelPartieMatch3::Move() <= 0) {
        // The blinking belongs to the panel's component; none without it.
        if (auto* m = courant_.get()) {
            // Both pending steps are dropped before blinking restarts; otherwise repeated calls
            // would leave several chains running at once.
            SetTimeout::Remove(Callback::bind<&MessageDansVitre::clignoteRouge>(m));
            SetTimeout::Remove(Callback::bind<&MessageDansVitre::clignoteBlanc>(m));
            m->ClignoteMonMove(false);
        }
    } else {
        couleur(CoupsRestants.get(), ui::Color::white());
        couleur(IconCoups.get(), ui::Color::white());
    }
}

// Draws one face and schedules the other 0.15 s later, so a full white and red cycle takes 0.3 s.
// The chain ends when a call returns without scheduling: moves are back, the display is hidden, or
// a graphic is unset.
void MessageDansVitre::ClignoteMonMove(bool Red) {
    if (!IconCoups || !CoupsRestants) return;
    if (ModelPartieMatch3::Move() > 0) {
        couleur(CoupsRestants.get(), ui::Color::white());
        couleur(IconCoups.get(), ui::Color::white());
        return;
    }
    if (DontShowTexte) return;
    if (!Red) {
        CoupsRestants->setText("0");
        couleur(CoupsRestants.get(), ui::Color::white());
        couleur(IconCoups.get(), ui::Color::white());
        SetTimeout::Add(Callback::bind<&MessageDansVitre::clignoteRouge>(this), 0.15f);
    } else {
        CoupsRestants->setText(ZeroRouge);
        couleur(CoupsRestants.get(), {1, 0, 0, 1});
        couleur(IconCoups.get(), {1, 0, 0, 1});
        SetTimeout::Add(Callback::bind<&MessageDansVitre::clignoteBlanc>(this), 0.15f);
    }
}

void MessageDansVitre::UpdateMesTextes() {
    const int niveau = ModelPartieMatch3::niveau;
    if (Lvl) {
        std::string t = ModelTexte::GetTexte(1358).value_or(std::string());
        const std::string cle = "{niveau}";
        // Only the first placeholder is replaced; a text without one is shown unchanged.
        if (auto at = t.find(cle); at != std::string::npos) t.replace(at, cle.size(), std::to_string(niveau));
        Lvl->setText(t);
    }
    if (Avancement) {
        const int R = ModelPartieMatch3::GetRoundMax(niveau);
        const std::string r = std::to_string(ModelPartieMatch3::round);
        // Round 2 of 3 reads "2/3"; with no positive maximum it reads just "2".
        Avancement->setText(R <= 0 ? r : r + "/" + std::to_string(R));
    }
    GestionIconeetcoups();
    if (TauxJelly) TauxJelly->setText(TexteTauxJelly());
}
