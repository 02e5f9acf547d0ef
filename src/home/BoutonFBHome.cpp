/*
 * Switches the button between its two faces and lays out the token counter to match. SetSpin and
 * SetFB change the face objects first, then call GestionAffichageJetons, which picks its layout
 * from the face it finds active. The two static flags are requests that Update clears and carries
 * out on its next run.
 */
#include "home/BoutonFBHome.h"

#include <string>

#include "app/EtatHubSocial.h"
#include "net/ModelJoueur.h"
#include "net/SharedObjects.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextGraphic.h"
#include "ui/BoutonBase.h"

using platform::ui::RectTransform;

namespace {
void montrer(const platform::Ref<platform::GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}
void placerY(const platform::Ref<platform::GameObject>& o, float y) {
    if (!o) return;
    auto& rt = RectTransform::of(*o);
    auto p = rt.anchoredPosition();
    p.y = y;
    rt.setAnchoredPosition(p);
}
}  // namespace

// The active state of FBTx is the only record of the current face; a null FBTx counts as the
// slot-machine face.
bool BoutonFBHome::faceFB() const { return FBTx && FBTx->activeSelf(); }

void BoutonFBHome::Update() {
    if (StopClignoteFB) {
        StopClignoteFB = false;
        // On the slot-machine face the request is dropped, so that face keeps its blinking.
        if (faceFB() && MyBouton) MyBouton->SetClignote(false);
    }
    if (UpdateJetons) {
        UpdateJetons = false;
        GestionAffichageJetons();
    }
}

void BoutonFBHome::SetSpin(bool clignote) {
    montrer(SpinTx, true);
    if (MyBouton) MyBouton->SetClignote(clignote);
    montrer(FBTx, false);
    GestionAffichageJetons();
}

void BoutonFBHome::SetFB() {
    montrer(SpinTx, false);
    montrer(FBTx, true);
    const int openFB = SharedObjects::OpenFB();
    // With openFB at 3, blinking starts once JoursVisite reaches 7; an openFB of 0 needs no wait.
    // When the test fails, the blinking state is left as it was.
    if (MyBouton && ModelJoueur::AccesCaverne != 0 && (openFB == 0 || openFB <= ModelJoueur::JoursVisite - 4))
        MyBouton->SetClignote(true);
    GestionAffichageJetons();
}

void BoutonFBHome::GestionAffichageJetons() {
    const int n = EtatHubSocial::NbJetons();
    if (_isConnectedUnder) RectTransform::of(*_isConnectedUnder).setAnchoredPosition({-117.4f, -25.4f});
    // The slot-machine face has no caption: without a token it still shows its
    // counter, or the button would be an empty bar.
    montrer(JetonGroupe, !faceFB() || (n > 0 && (ModelJoueur::JoursVisite >= 2 || ModelJoueur::IsFBuser)));
    if (NbJetons) NbJetons->setText(std::to_string(n) + "/" + std::to_string(ModelJoueur::MaxJetons));
    if (faceFB()) {
        if (ModelJoueur::JoursVisite > 1) {
            placerY(GroupeJetons, 15);
            montrer(_isConnectedUnder, n > 0);
            montrer(_smallEncart, n > 0);
            montrer(_IsConnectedCenter, n <= 0);
            montrer(_FondCentred, n <= 0);
        } else {
            montrer(_isConnectedUnder, false);
            montrer(_smallEncart, false);
            montrer(_IsConnectedCenter, true);
            montrer(_FondCentred, true);
        }
    } else {
        placerY(GroupeJetons, 0);
        montrer(_FondCentred, false);
        // Runs after SetSpin has applied its argument, so SetSpin(false) with 2 tokens still ends
        // up blinking.
        if (MyBouton && n > 0) MyBouton->SetClignote(true);
        montrer(_smallEncart, true);
        montrer(_isConnectedUnder, false);
        montrer(_IsConnectedCenter, false);
    }
}
