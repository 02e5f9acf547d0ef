/*
 * Binds one orientation's objects to the models and to the controller. The constructor finds each
 * object by path and connects the buttons and the countdown; Update then copies the models into
 * the labels, while the Set methods write a value given by the caller, which may differ from the
 * model's. Each reference may be null, so each use is guarded and a missing object only loses its
 * own part of the display.
 */
#include "social/SocialViewElements.h"

#include <string>

#include "app/ViewManager.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Texte.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/AspectRatioKeeper.h"
#include "social/BoutonSpin.h"
#include "social/ModelSocial.h"
#include "social/SocialController.h"
#include "ui/BoutonBase.h"
#include "ui/ButtonSimple.h"
#include "ui/Infobulle.h"
#include "ui/Tirelire.h"
#include "ui/TitreChenillard.h"
#include "ui/UIMovieClip.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Vec2;

namespace {

// An unknown id gives an empty text.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Null both when the path leads nowhere and when the object lacks the component.
template <class T>
T* trouve(GameObject& root, const std::string& chemin) {
    GameObject* o = root.findChild(chemin);
    return o ? o->getComponent<T>() : nullptr;
}

// The halves stand for centred anchors and a centred pivot, so the result is the centre of o in
// the space of parent. Without an object the result is a default Vec2.
Vec2 cible(GameObject* o, GameObject& parent) {
    if (!o) return {};
    return ExtensionsMethods::GetPosInOtherParent(*o, parent, 0.5f, 0.5f, 0.5f, 0.5f);
}

}  // namespace

SocialViewElements::SocialViewElements(GameObject& root, int orientation) : orientation_(orientation) {
    // The counters sit in the top corners in portrait, in the side tab in landscape.
    const bool paysage = orientation == 1;
    // In landscape both prefixes name the same tab; in portrait the mushrooms are in the left
    // group and the gems in the right one. The machine's paths are the same in both trees.
    const std::string gauche = paysage ? "languette/languette/" : "infos_gauche/";
    const std::string droite = paysage ? "languette/languette/" : "infos_droite/";
    tirelire = trouve<Tirelire>(root, paysage ? "languette/languette/Tirelire" : "Tirelire");
    texte_champis = trouve<platform::ui::RichTextLabel>(root, gauche + "encart_champis/txt_compteur");
    texte_gems = trouve<platform::ui::RichTextLabel>(root, droite + "encart_gems/txt_compteur");
    bouton_gems = trouve<BoutonBase>(root, droite + "encart_gems/bouton_gems");
    ico_champis = root.findChild(gauche + "encart_champis/icone");
    ico_gems = root.findChild(droite + "encart_gems/icone");
    timerChampis = trouve<ElementsCommuns::Timer>(root, gauche + "Timer_Champis");
    infoChampi = trouve<Infobulle>(root, gauche + "Info_Champis");
    texte_jetons = trouve<platform::ui::RichTextLabel>(root, "machine/machine_base/fond/texte_jetons");
    bouton_home = trouve<BoutonBase>(root, "Bouton_Home");
    bouton_aide = trouve<BoutonBase>(root, "Bouton_Aide");
    bouton_jetons = trouve<BoutonBase>(root, "machine/machine_base/fond/Bouton_Jetons");
    bouton_spin = trouve<ButtonSimple>(root, "machine/machine_bas/fond/BoutonSpin");
    light_1 = trouve<UIMovieClip>(root, "machine/machine_base/fond/lumiere_1");
    light_2 = trouve<UIMovieClip>(root, "machine/machine_base/fond/lumiere_2");
    light_3 = trouve<UIMovieClip>(root, "machine/machine_base/fond/lumiere_3");
    light_bas = trouve<UIMovieClip>(root, "machine/machine_bas/fond/light_bas");
    titre = trouve<TitreChenillard>(root, "machine/machine_base/Titre_Chenillard");
    ico_jetons = root.findChild("machine/machine_base/fond/logo_jeton");

    if (auto* b = bouton_gems.get()) b->AddClickListener(Callback::lambda(b, [] { ViewManager::AfficherBoutique(); }));
    if (auto* b = bouton_home.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::AfficherHome>());
    if (auto* b = bouton_aide.get()) b->AddClickListener(Callback::bindStatic<&SocialController::AfficheAideSocial>());
    if (auto* b = bouton_jetons.get())
        b->AddClickListener(Callback::bindStatic<&SocialController::AfficheDemandeJetons>());
    if (auto* b = bouton_spin.get()) b->AddClickListener(Callback::bindStatic<&SocialController::SpinClick>());
    // The harvested mushrooms dying: a poll at once.
    if (auto* t = timerChampis.get()) t->OnTimerComplete = Callback::bindStatic<&SocialController::Maj>();
}

// Empty when no mushroom is held or no end is due. The duration is in seconds and the division
// drops the rest: 5400 gives 90 minutes, 3599 gives 59. Each {minutes} mark is replaced, and the
// search resumes after the inserted number.
std::string SocialViewElements::TexteInfoChampis(std::int32_t quantite, std::int32_t next_mort, std::int32_t destruction) {
    if (quantite <= 0 || next_mort <= 0) return "";
    std::string s = texte(TEXTE_INFO_CHAMPIS);
    const std::string marque = "{minutes}";
    const std::string minutes = std::to_string(destruction / 60);
    for (auto p = s.find(marque); p != std::string::npos; p = s.find(marque, p + minutes.size()))
        s.replace(p, marque.size(), minutes);
    return s;
}

// Returns next_mort itself while time remains before it, and 0 when it is unset or already past.
long long SocialViewElements::FinChampis(std::int32_t next_mort) {
    return next_mort > 0 && ModelPrincipal::GetTempsRestantTo(next_mort) > 0 ? next_mort : 0;
}

void SocialViewElements::setChampisTimer() {
    if (auto* t = timerChampis.get()) t->SetTimeEnd(FinChampis(ModelChampisM3::next_mort));
}

// Safe to repeat, as it only copies the current model values. The tokens read as held over
// maximum: 3 held of 5 gives 3/5.
void SocialViewElements::Update() {
    if (auto* t = tirelire.get()) t->SetTirelire(ModelJoueur::Tirelire);
    if (auto* t = texte_gems.get()) t->setText(Texte::ToSpacedString(ModelJoueur::NbGems, 0));
    if (auto* t = texte_champis.get()) t->setText(Texte::ToSpacedString(ModelChampisM3::quantite, 0));
    if (auto* t = texte_jetons.get())
        t->setText(Texte::ToSpacedString(ModelSocial::NbJetons(), 0) + "/" + Texte::ToSpacedString(ModelSocial::max_jetons, 0));
    if (auto* t = titre.get()) {
        t->SetTitre(texte(TEXTE_TITRE));
        t->SetTitre2(texte(TEXTE_TITRE_2));
    }
    if (auto* b = bouton_jetons.get()) b->SetText(texte(TEXTE_DEMANDER_JETONS));
    setChampisTimer();
    if (auto* i = infoChampi.get())
        i->SetText(TexteInfoChampis(ModelChampisM3::quantite, ModelChampisM3::next_mort, ModelChampisM3::destruction));
    // While the buttons are disabled, clickable is false and a refresh leaves the blinking as it
    // is.
    if (auto* b = bouton_spin.get(); b && b->clickable) SetBoutonSpinClignote();
    // On a notched screen the piggy bank shrinks: at 0.8 its width goes from 290 to 232.
    if (auto* t = tirelire.get(); t && platform::AspectRatioKeeper::instance().current().notched)
        t->SetScale(ECHELLE_TIRELIRE_ENCOCHE);
}

// The component is looked up at the first call and kept. The button blinks only while at least one
// token is held.
void SocialViewElements::SetBoutonSpinClignote() {
    if (!bouton_spin_clignote)
        if (auto* b = bouton_spin.get()) bouton_spin_clignote = b->gameObject().getComponent<BoutonSpin>();
    if (auto* c = bouton_spin_clignote.get()) c->SetClignote(ModelSocial::NbJetons() > 0);
}

// Four buttons are switched through setEnabled, but the spin button through its clickable flag,
// which Update reads too.
void SocialViewElements::setBoutons(bool actifs) {
    for (auto* b : {bouton_gems.get(), bouton_home.get(), bouton_aide.get(), bouton_jetons.get()})
        if (b) b->setEnabled(actifs);
    if (auto* b = bouton_spin.get()) b->clickable = actifs;
}

// The blinking is brought up to date first, since Update no longer touches it once the spin button
// is not clickable.
void SocialViewElements::DisableBoutons() {
    SetBoutonSpinClignote();
    setBoutons(false);
}

void SocialViewElements::EnableBoutons() {
    setBoutons(true);
    SetBoutonSpinClignote();
}

// The number comes from the caller, but the countdown still follows the model's next_mort.
void SocialViewElements::SetChampis(std::int32_t value) {
    if (auto* t = texte_champis.get()) t->setText(Texte::ToSpacedString(value, 0));
    setChampisTimer();
}

void SocialViewElements::SetGems(std::int32_t value) {
    if (auto* t = texte_gems.get()) t->setText(Texte::ToSpacedString(value, 0));
}

void SocialViewElements::SetJetons(std::int32_t value) {
    if (auto* t = texte_jetons.get()) t->setText(Texte::ToSpacedString(value, 0));
}

void SocialViewElements::SetTirelire(std::int32_t value) {
    if (auto* t = tirelire.get()) t->SetTirelire(value);
}

void SocialViewElements::StartLights() {
    if (auto* t = titre.get()) t->StartLights(1);
    if (auto* l = light_1.get()) l->Play(0);
    if (auto* l = light_2.get()) l->Play(1);
    if (auto* l = light_3.get()) l->Play(0);
    // The bottom light is bounded to frames 1 to 8, the coloured ones, so its loop does not pass
    // through the resting disc at frame 0.
    if (auto* l = light_bas.get()) {
        l->SetStartFrame(1);
        l->SetEndFrame(8);
        l->Play(1);
    }
}

// The lamps stop on frame 0, their resting light, and the bottom one has its range brought back to
// that single frame. The title is not stopped: it is started again with another argument.
void SocialViewElements::StopLights() {
    if (auto* t = titre.get()) t->StartLights(9);
    for (auto* l : {light_1.get(), light_2.get(), light_3.get()})
        if (l) l->Stop(0);
    if (auto* l = light_bas.get()) {
        l->SetStartFrame(0);
        l->SetEndFrame(0);
        l->Stop(0);
    }
}

// These four give the gain animation its targets, measured at the moment of the call, so
// SocialView asks again after each change of layout.
Vec2 SocialViewElements::GetTChampis(GameObject& parent) const { return cible(ico_champis.get(), parent); }
Vec2 SocialViewElements::GetTTirelire(GameObject& parent) const {
    // No icon is kept for the piggy bank, so the target is the centre of its whole insert.
    return cible(tirelire ? &tirelire->gameObject() : nullptr, parent);
}
Vec2 SocialViewElements::GetTGems(GameObject& parent) const { return cible(ico_gems.get(), parent); }
Vec2 SocialViewElements::GetTJetons(GameObject& parent) const { return cible(ico_jetons.get(), parent); }
