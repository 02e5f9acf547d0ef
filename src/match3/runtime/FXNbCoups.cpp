#include "match3/runtime/FXNbCoups.h"

#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/ScaleAuStartNoRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using platform::Callback;

namespace {
platform::GameObject* nouvelObjet(const char* nom) {
    platform::Engine* e = platform::Engine::currentOrNull();
    if (!e) return nullptr;
    platform::GameObject* parent = ControllerM3::AllScripts.get();
    return e->createObject(nom, parent);
}
}  // namespace

FXNbCoups* FXNbCoups::Creer(const std::string& texte, bool dontShowShowPlateau) {
    platform::GameObject* o = nouvelObjet("FXNbCoups");
    if (!o) return nullptr;
    auto* fx = o->addComponent<FXNbCoups>();
    fx->TexteCoups = texte;
    fx->DontShowShowPlateau = dontShowShowPlateau;
    return fx;
}

void FXNbCoups::Start() {
    SetTimeout::Add(Callback::bind<&FXNbCoups::LancerVitreFX>(this), TempsVitre);
    SetTimeout::Add(Callback::bind<&FXNbCoups::ActiverCoupsEtDetruireCeMessage>(this), TempsFin);
}

void FXNbCoups::OnDestroy() {
    SetTimeout::Remove(Callback::bind<&FXNbCoups::LancerVitreFX>(this));
    SetTimeout::Remove(Callback::bind<&FXNbCoups::ActiverCoupsEtDetruireCeMessage>(this));
}

void FXNbCoups::LancerVitreFX() {
    if (!ControllerM3::InPause) ControllerM3::_Pause();
    ControllerM3::BeginningOver = true;
    if (!DontShowShowPlateau)
        if (auto* p = ControllerM3::Plateaux.get()) p->_Show(0);
    ControllerM3::PlateauDesactived = false;
}

void FXNbCoups::ActiverCoupsEtDetruireCeMessage() {
    ControllerM3::FinFXNbCoups();
    if (platform::Engine* e = platform::Engine::currentOrNull()) e->destroy(&gameObject());
}

FXNbCases* FXNbCases::Creer() {
    platform::GameObject* o = nouvelObjet("FXNbCases");
    return o ? o->addComponent<FXNbCases>() : nullptr;
}

void FXNbCases::Start() {
    ControllerM3::_Pause();
    SetTimeout::Add(Callback::bind<&FXNbCases::DestructionCasesRestantes>(this), Duree);
}

void FXNbCases::OnDestroy() { SetTimeout::Remove(Callback::bind<&FXNbCases::DestructionCasesRestantes>(this)); }

void FXNbCases::DestructionCasesRestantes() {
    ControllerM3::FXNbCoupsLancementLevel();
    if (platform::Engine* e = platform::Engine::currentOrNull()) e->destroy(&gameObject());
}
