/*
 * Drives the podium as a small state machine advanced by Update. horloge_ counts the time in the
 * current step, and when it reaches duree_ the function that enters the next step sets the state,
 * the clock and the length together. The path is a wait, a scroll, then pulses alternating with
 * rests, after which placement is reset and the scroll starts again. The glint has its own clock,
 * so it can overlap a step.
 */
#include "match3/view/PodiumTextes.h"

#include <algorithm>
#include <string>

#include "match3/model/ModelObjectifM3.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"


namespace {

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

// Characters, not bytes: the width follows what the player reads.
std::size_t caracteres(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so an accented letter
    // stored in two bytes counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The search resumes after the inserted text, so a replacement containing the pattern is not
// expanded again. The pattern must not be empty, as it would match without end.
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
    // The flag starts false and becomes true, which makes the first scroll use text 2349 again,
    // this time with its number filled in.
    _textCas = !_textCas;
    etape_ = Etape::Attente;
    horloge_ = 0;
    duree_ = _initialDelai;
    reinitPlacement();
}

void PodiumTextes::Update() {
    const float dt = static_cast<float>(gameObject().engine().time().deltaTime);
    if (lueurT_ >= 0)
        if (auto* l = Lueur.get()) {
            lueurT_ += dt;
            // The glint's sweep, eased out as the level's other moves are.
            const float u = std::min(1.f, _timeTravelLueur > 0 ? lueurT_ / _timeTravelLueur : 1.f);
            // Halfway through the time, u = 0.5 gives e = 0.75, so the glint is already at about
            // -41.5 on its way from 89.2 to -85.1.
            const float e = 1 - (1 - u) * (1 - u);
            l->setAnchoredPosition({DepartLueur + (ArriveeLueur - DepartLueur) * e, l->anchoredPosition().y});
            if (u >= 1) lueurT_ = -1;
        }
    horloge_ += dt;
    switch (etape_) {
        case Etape::Attente:
            if (horloge_ >= duree_) DefilementTexte();
            break;
        case Etape::Defilement: {
            if (auto* r = MessageRect.get()) {
                const float u = std::min(1.f, duree_ > 0 ? horloge_ / duree_ : 1.f);
                r->setAnchoredPosition({departX_ + (arriveeX_ - departX_) * u, r->anchoredPosition().y});
            }
            // The glint starts near the end of the scroll, once per message: for 30 characters the
            // scroll lasts 4.8 s and the glint leaves at about 4.2 s.
            if (!lueurLancee_ && horloge_ >= 0.88f * duree_) {
                lueurLancee_ = true;
                FXLueur();
            }
            if (horloge_ >= duree_) pulse();
            break;
        }
        case Etape::Pulse:
            if (horloge_ >= duree_) pulseRetour();
            break;
        case Etape::Repos:
            if (horloge_ >= duree_) pulseFin();
            break;
    }
}

// The amount is hidden by opacity and keeps its text and scale; the pulse count restarts too.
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

// Restarts the cycle from outside, dropping any glint under way and skipping the initial wait.
void PodiumTextes::ReinitialisationAffichage() {
    lueurT_ = -1;
    reinitPlacement();
    DefilementTexte();
}

void PodiumTextes::DefilementTexte() {
    auto* r = MessageRect.get();
    if (!r) {
        // Nothing to scroll: the cycle waits, as it would have stopped.
        etape_ = Etape::Attente;
        horloge_ = 0;
        // A length of 1e30 seconds parks the cycle, as the clock will not reach it in practice.
        duree_ = 1e30f;
        return;
    }
    if (ModelObjectifM3::champi <= 0) {
        // A level without a harvest objective asks for no "0 mushrooms": the
        // line stays off the strip and the reward alone pulses.
        if (auto* t = MessageTxt.get()) t->setText("");
        // pulse moves the message to arriveeX_, so the current position is stored to keep it where
        // it is.
        arriveeX_ = r->anchoredPosition().x;
        pulse();
        return;
    }
    std::string m = texte(_textCas ? 2349 : 2350);
    remplacer(m, "{objectif_champi}", std::to_string(ModelObjectifM3::champi));
    if (auto* t = MessageTxt.get()) t->setText(m);
    _textCas = !_textCas;
    const float n = static_cast<float>(caracteres(m));
    const float largeur = n * SizeCharacter;
    etape_ = Etape::Defilement;
    horloge_ = 0;
    // The length grows with the text: 20 characters give (20 + 10) * 0.12 = 3.6 s and a target of
    // -10 - 234.4 = -244.4.
    duree_ = (n + 10) * _defilementLetter;
    departX_ = r->anchoredPosition().x;
    arriveeX_ = _distanceSup - largeur;
    lueurLancee_ = false;
}

void PodiumTextes::FXLueur() {
    auto* l = Lueur.get();
    if (!l) return;
    l->setAnchoredPosition({DepartLueur, l->anchoredPosition().y});
    lueurT_ = 0;
}

void PodiumTextes::pulse() {
    auto* t = MontantTxt.get();
    auto* r = MontantRect.get();
    // The message is placed exactly on its target, whatever the last frame of the scroll reached.
    if (auto* m = MessageRect.get()) m->setAnchoredPosition({arriveeX_, m->anchoredPosition().y});
    if (!t || !r) {
        etape_ = Etape::Attente;
        horloge_ = 0;
        duree_ = 1e30f;
        return;
    }
    auto c = t->color();
    c.a = 1;
    t->setColor(c);
    r->setLocalScale({1.1f, 1.1f, 1});
    etape_ = Etape::Pulse;
    horloge_ = 0;
    duree_ = _timeAffMontant;
}

void PodiumTextes::pulseRetour() {
    if (auto* r = MontantRect.get()) r->setLocalScale({1, 1, 1});
    etape_ = Etape::Repos;
    horloge_ = 0;
    duree_ = _timeDesaffMontant;
}

// Counts a pulse once its rest is over. With the defaults, five rounds of 1 s and 0.3 s take about
// 6.5 s before the next message.
void PodiumTextes::pulseFin() {
    ++_iterationActuelle;
    if (_iterationActuelle < _nbIterationsVoulues) {
        pulse();
        return;
    }
    // Placement comes first because DefilementTexte takes its starting x from where the message
    // stands.
    reinitPlacement();
    DefilementTexte();
}
