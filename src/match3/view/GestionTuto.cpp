/*
 * Runs the in-level help as a small state machine. LanceCourant starts the current instance, which
 * blocks the board and the buttons, composes its texts and shows the first panel. A request to go
 * on comes through the static SwapRequested flag, which Update hands to ContinueAnim; iAnimEncour
 * then picks the next step, until DisableAll gives input back. The third panel arrives through a
 * timer, because the menu may have to unfold first.
 */
#include "match3/view/GestionTuto.h"

#include "app/EtatConcours.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/ClaquezIci.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedPreferences.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"

using platform::Callback;
using platform::tween::Ease;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }
// The search resumes after the inserted text, so a par that contains cle is not replaced again.
// cle must not be empty: it would match at every position and the loop would not end.
void remplacer(std::string& t, const std::string& cle, const std::string& par) {
    for (auto at = t.find(cle); at != std::string::npos; at = t.find(cle, at + par.size())) t.replace(at, cle.size(), par);
}
// An end already past counts as 0, not as a negative time.
std::string duree(std::int32_t fin) {
    return Texte::ToCoCTime(std::max<std::int32_t>(0, ModelPrincipal::GetTempsRestantTo(fin)), 2);
}
void ecrire(const platform::Ref<platform::ui::RichTextLabel>& l, const std::string& t) {
    if (auto* x = l.get()) x->setText(t);
}
}  // namespace

void GestionTuto::Awake() {
    Courant = this;
    AnimTutoEnCours = false;
    SwapRequested = false;
}

// The timers are bound to this object, so they go before it does. The statics are reset only while
// Courant is still this instance, since a newer one may have taken them over in its Awake.
void GestionTuto::OnDestroy() {
    for (Callback c : {Callback::bind<&GestionTuto::Step3>(this), Callback::bind<&GestionTuto::Step2etdemi>(this)})
        SetTimeout::Remove(c);
    if (Courant.get() == this) {
        Courant = nullptr;
        // A help cut by leaving the screen leaves the next board free.
        if (AnimTutoEnCours) BoardState::PlayingTuto = false;
        AnimTutoEnCours = false;
        SwapRequested = false;
    }
}

void GestionTuto::LanceCourant() {
    if (auto* g = Courant.get()) g->LanceMoiMonAnimPourLeTuto();
}

// Does nothing while a help is running, so a second press neither restarts it nor counts again
// under CleVu.
void GestionTuto::LanceMoiMonAnimPourLeTuto() {
    if (AnimTutoEnCours) return;
    auto& prefs = platform::savedPreferences();
    // Two openings at level 3 and one at level 5 store 1 + 1 + 2 = 4.
    prefs.SetInt(CleVu, prefs.GetInt(CleVu, 0) + (ModelPartieMatch3::niveau > 4 ? 2 : 1));
    if (auto* c = MonClaquage.get()) c->Step3();
    // Despite its name, true when the menu was already unfolded at launch. It is read before
    // Step2etdemi can unfold the menu, because DisableAll needs the starting state.
    HaveToDeplierMenu = MenuDefilantVertical::bDeplie;
    BoardState::PlayingTuto = true;
    Match3ViewElements::TouchController(false);
    ControllerM3::DesactiveButtons();
    ComposeTextes();
    if (Cible) Cible->SetActive(true);
    AnimTutoEnCours = true;
    iAnimEncour = 1;
    DelaiActuel = 0;
    Step1();
}

// Composed at launch, so the remaining times stay those of the opening while the panels show. Both
// harvest texts are prepared, and Step2 picks one when it runs.
void GestionTuto::ComposeTextes() {
    const std::string champis = std::to_string(ModelObjectifM3::champi);
    const std::string minutes = std::to_string(ModelChampisM3::destruction / 60);
    TexteCollecteOK = texte(2252);
    remplacer(TexteCollecteOK, "{champis}", champis);
    remplacer(TexteCollecteOK, "{tmp_champignon}", minutes);
    TexteCollectePasOK = texte(2253);
    remplacer(TexteCollectePasOK, "{champis}", champis);
    remplacer(TexteCollectePasOK, "{tmp_champignon}", minutes);
    remplacer(TexteCollectePasOK, "{temps}", duree(ModelChampisM3::next_actif));
    TexteBonus = texte(2254);
    TexteTirelire = texte(2255) + "<br><br><br>" + texte(ModelTexte::MATCH3_INFO_TIRELIRE_JOUEUR());
    TexteRanking = texte(2256);
    remplacer(TexteRanking, "{temps}", duree(EtatConcours::Fin()));
}

void GestionTuto::Update() {
    DelaiActuel += static_cast<float>(gameObject().engine().time().deltaTime);
    if (SwapRequested) ContinueAnim();
}

void GestionTuto::ContinueAnim() {
    // Cleared before the delay test, so a tap that comes too early is dropped instead of being
    // kept for later.
    SwapRequested = false;
    if (!(DelaiActuel > DelaiMinimalSwap)) return;
    switch (iAnimEncour) {
        case 1: DelaiActuel = 0; Step2(); break;
        // iAnimEncour stays 2 until the timer runs Step3, so the delay has to cover that wait too.
        // With the menu already open, the panel comes at 0.25 s and a tap counts after 0.55 s;
        // otherwise it comes at 0.75 s and the start at -0.65 holds taps back until 1.2 s.
        case 2: DelaiActuel = HaveToDeplierMenu ? 0 : -0.65f; Step2etdemi(); break;
        case 3: DelaiActuel = 0; Step4(); break;
        case 4: DelaiActuel = 0; DisableAll(); break;
        default: break;
    }
}

void GestionTuto::Step1() {
    ecrire(txtTuto2, TexteBonus);
    // The number is an index in MesGameobjets, not the step: step 1 shows panel 1 and step 2 shows
    // panel 0.
    EnableOnDisableOthers(1);
}

void GestionTuto::Step2() {
    ecrire(txtTuto1, ModelChampisM3::actif ? TexteCollecteOK : TexteCollectePasOK);
    EnableOnDisableOthers(0);
    iAnimEncour = 2;
}

void GestionTuto::Step2etdemi() {
    DisableAllGO();
    if (HaveToDeplierMenu) {
        // Longer than the 0.15 s fold of DisableAllGO, so the old panel is gone before the next
        // one grows.
        SetTimeout::Add(Callback::bind<&GestionTuto::Step3>(this), 0.25f);
    } else {
        // The piggy-bank panel points into the menu: unfold it first.
        ControllerM3::Deplier_Menu_Pour_Action_Rapide(0, false, false);
        SetTimeout::Add(Callback::bind<&GestionTuto::Step3>(this), 0.75f);
    }
}

void GestionTuto::Step3() {
    ecrire(txtTuto3, TexteTirelire);
    EnableOnDisableOthers(2);
    iAnimEncour = 3;
}

void GestionTuto::Step4() {
    ecrire(txtTuto4, TexteRanking);
    EnableOnDisableOthers(3);
    iAnimEncour = 4;
}

void GestionTuto::DisableAll() {
    BoardState::PlayingTuto = false;
    Match3ViewElements::TouchController(true);
    // Folds the menu back only if it was folded at launch; one that was open before the help stays
    // open.
    if (ModelPartieMatch3::autorise && !HaveToDeplierMenu && MenuDefilantVertical::bDeplie)
        if (auto* m = MenuDefilantVertical::Current()) m->GestionMenu();
    DisableAllGO();
    if (Cible) Cible->SetActive(false);
    AnimTutoEnCours = false;
    SwapRequested = false;
    ControllerM3::ActiveButtons();
}

void GestionTuto::EnableOnDisableOthers(int ID) {
    if (ID < 0 || ID >= static_cast<int>(MesGameobjets.size())) return;
    for (int i = 0; i < static_cast<int>(MesGameobjets.size()); ++i) {
        platform::GameObject* o = MesGameobjets[static_cast<std::size_t>(i)].get();
        auto* t = o ? o->transformOrNull() : nullptr;
        if (!t) continue;
        if (i == ID) {
            // Stops a fold still running on this panel, which would work against the new growth.
            // The delay below leaves the others their 0.15 s to fold, so the panel is at full size
            // after 0.3 s.
            platform::tween::kill(t);
            t->setLocalScale({0, 0, 1});
            o->SetActive(true);
            platform::tween::scale(*t, 1, 0.15f).setEase(Ease::OutBack).setDelay(0.15f);
        } else if (t->localScale().x > 0.5f) {
            // A panel at half size or less counts as folded and gets no new tween.
            platform::tween::scale(*t, 0, 0.15f).setEase(Ease::InBack).onComplete(
                Callback::lambda(o, [o] { o->SetActive(false); }));
        }
    }
}

void GestionTuto::DisableAllGO() {
    for (auto& r : MesGameobjets) {
        platform::GameObject* o = r.get();
        auto* t = o ? o->transformOrNull() : nullptr;
        if (!t) continue;
        platform::tween::scale(*t, 0, 0.15f).setEase(Ease::InBack).onComplete(
            Callback::lambda(o, [o] { o->SetActive(false); }));
    }
}

// Gives -1 in the gap between two panels, when none is above half size.
int GestionTuto::PanneauMontre() const {
    for (std::size_t i = 0; i < MesGameobjets.size(); ++i)
        if (auto* o = MesGameobjets[i].get())
            if (o->activeSelf() && o->transformOrNull() && o->transformOrNull()->localScale().x > 0.5f)
                return static_cast<int>(i);
    return -1;
}
