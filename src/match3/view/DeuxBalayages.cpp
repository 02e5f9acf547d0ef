#include "match3/view/DeuxBalayages.h"

#include <algorithm>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/view/LoupiouteAllumage.h"

void DeuxBalayages::Start() {
    Registre& r = registre();
    r.enregistre = this;
    if (r.porteur) return;
    r.porteur = this;
    AllumeLesHelices(TempsDecallage);
}

const std::vector<platform::Ref<LoupiouteAllumage>>& DeuxBalayages::lumieres() {
    DeuxBalayages* source = registre().enregistre.get();
    return source ? source->MesLoupioutes : MesLoupioutes;
}

void DeuxBalayages::AllumeLesHelices(float Speed) {
    vitesse_ = Speed;
    paire_ = 0;
    ecoule_ = 0;
    // The pace of the next pass is the mode's as this one starts.
    vitesseSuivante_ = ModelPartieMatch3::bonus_multiplicateur == 3 ? TempsDecallageTriple : TempsDecallage;
    pas();
}

void DeuxBalayages::pas() {
    const auto& l = lumieres();
    const int n = static_cast<int>(l.size());
    const int m = n / 2;
    const float fin = n > 0 ? static_cast<float>(n) * vitesse_ * 0.5f : TempsDecallage;
    if (paire_ <= m && n > 0 && static_cast<float>(paire_) * vitesse_ <= ecoule_ + 1e-4f) {
        // Pair k lights entries k and m + k; the middle light, asked for by
        // the first pair and the last, lights once, with the last.
        if (auto* a = l[static_cast<std::size_t>(paire_)].get()) a->LumiereSallume();
        if (paire_ > 0 && m + paire_ < n)
            if (auto* a = l[static_cast<std::size_t>(m + paire_)].get()) a->LumiereSallume();
        ++paire_;
    } else if (ecoule_ + 1e-4f >= fin) {
        AllumeLesHelices(vitesseSuivante_);
        return;
    }
    programmer();
}

void DeuxBalayages::programmer() {
    const int n = static_cast<int>(lumieres().size());
    const int m = n / 2;
    const float fin = n > 0 ? static_cast<float>(n) * vitesse_ * 0.5f : TempsDecallage;
    const float prochain = paire_ <= m && n > 0 ? std::min(static_cast<float>(paire_) * vitesse_, fin) : fin;
    const float attente = std::max(0.0f, prochain - ecoule_);
    ecoule_ = prochain;
    SetTimeout::Add(platform::Callback::bind<&DeuxBalayages::pas>(this), attente);
}
