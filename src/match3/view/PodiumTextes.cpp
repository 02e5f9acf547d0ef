#include "match3/view/PodiumTextes.h"

#include <string>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelObjectifM3.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::tween::Ease;

namespace {

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

// Characters, not bytes: the width follows what the player reads.
std::size_t caracteres(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void remplacer(std::string& s, const std::string& de, const std::string& par) {
    for (std::size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + par.size())) s.replace(i, de.size(), par);
}

}  // namespace

void PodiumTextes::Start() {
    if (auto* m = Message.get()) {
        MessageRect = m->getComponent<platform::ui::RectTransform>();
        MessageTxt = m->getComponent<platform::ui::RichTextLabel>();
    }
    if (auto* m = Montant.get()) {
        MontantRect = m->getComponent<platform::ui::RectTransform>();
        MontantTxt = m->getComponent<platform::ui::RichTextLabel>();
    }
    if (auto* t = MessageTxt.get()) t->setText(texte(2349));
    _textCas = !_textCas;
    SetTimeout::Add(Callback::bind<&PodiumTextes::DefilementTexte>(this), _initialDelai);
    reinitPlacement();
}

void PodiumTextes::OnDestroy() { arreter(); }

void PodiumTextes::arreter() {
    for (auto c : {Callback::bind<&PodiumTextes::DefilementTexte>(this), Callback::bind<&PodiumTextes::FXLueur>(this),
                   Callback::bind<&PodiumTextes::pulse>(this), Callback::bind<&PodiumTextes::pulseRetour>(this),
                   Callback::bind<&PodiumTextes::pulseFin>(this)})
        SetTimeout::Remove(c);
}

void PodiumTextes::reinitPlacement() {
    if (auto* r = MessageRect.get()) r->setAnchoredPosition({DepartMessage, r->anchoredPosition().y});
    if (auto* r = MontantRect.get()) r->setAnchoredPosition({0, r->anchoredPosition().y});
    if (auto* t = MontantTxt.get()) {
        auto c = t->color();
        c.a = 0;
        t->setColor(c);
    }
    _iterationActuelle = 0;
}

void PodiumTextes::ReinitialisationAffichage() {
    arreter();
    reinitPlacement();
    DefilementTexte();
}

void PodiumTextes::DefilementTexte() {
    auto* r = MessageRect.get();
    if (!r) return;
    std::string m = texte(_textCas ? 2349 : 2350);
    remplacer(m, "{objectif_champi}", std::to_string(ModelObjectifM3::champi));
    if (auto* t = MessageTxt.get()) t->setText(m);
    _textCas = !_textCas;
    const float n = static_cast<float>(caracteres(m));
    const float largeur = n * SizeCharacter;
    const float d = (n + 10) * _defilementLetter;
    platform::tween::anchorPosX(*r, _distanceSup - largeur, d).setEase(Ease::Linear);
    SetTimeout::Add(Callback::bind<&PodiumTextes::FXLueur>(this), 0.88f * d);
    SetTimeout::Add(Callback::bind<&PodiumTextes::pulse>(this), d);
}

void PodiumTextes::FXLueur() {
    auto* l = Lueur.get();
    if (!l) return;
    l->setAnchoredPosition({DepartLueur, l->anchoredPosition().y});
    platform::tween::anchorPosX(*l, ArriveeLueur, _timeTravelLueur);
}

void PodiumTextes::pulse() {
    auto* t = MontantTxt.get();
    auto* r = MontantRect.get();
    if (!t || !r) return;
    auto c = t->color();
    c.a = 1;
    t->setColor(c);
    r->setLocalScale({1.1f, 1.1f, 1});
    SetTimeout::Add(Callback::bind<&PodiumTextes::pulseRetour>(this), _timeAffMontant);
}

void PodiumTextes::pulseRetour() {
    if (auto* r = MontantRect.get()) r->setLocalScale({1, 1, 1});
    SetTimeout::Add(Callback::bind<&PodiumTextes::pulseFin>(this), _timeDesaffMontant);
}

void PodiumTextes::pulseFin() {
    ++_iterationActuelle;
    if (_iterationActuelle < _nbIterationsVoulues) {
        pulse();
        return;
    }
    reinitPlacement();
    DefilementTexte();
}
