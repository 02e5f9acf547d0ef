// The Mega blasts on the board: a Mega swapped with a neighbour, a Mega going
// off alone, and the square zone blast of the explosive combinations. The two
// Mega blasts only set up a colour-bomb emitter; the emitter and the forced
// explosion pass do the destroying.
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/EffectTemplates.h"
#include "match3/runtime/Poop_A_champi_Distri.h"
#include "match3/runtime/Shuffle.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {

// A piece colour the emitter may aim at, never the top gift colour; a level
// with one gift colour or none has only colour 2 to offer.
int couleurAuHasard() {
    const int haut = ModelPartieMatch3::nbCouleurSky;
    return haut > 2 ? platform::Random::Range(2, haut) : 2;
}

bool assezDePieces(int colour) {
    return CaseMatch3::bHasAPieceOf(colour) && CaseMatch3::RecupeNombrePiecesDuneCouleur(colour) > 3;
}

// The Mega effect with its emitter, in the line-ray layer. A scene whose
// effect lacks the emitter (or the template) still gets the blast: the rays
// are the board's, the effect only their look.
EnvoiDeRayon* creeEmetteur(bool champi, float x, float y) {
    const std::string nom(champi ? EffectTemplates::MegaChampi : EffectTemplates::MegaCadeau);
    CreationTableau* host = CreationTableau::Instance();
    platform::GameObject* fx = host && host->Views ? host->Views->CreateEffect(nom, CreationTableau::FXSuper, x, y)
                                                   : nullptr;
    if (!fx) fx = platform::GameObject::Create(nom);
    EnvoiDeRayon* emitter = fx->getOrAddComponent<EnvoiDeRayon>();
    emitter->anchoredX = x;
    emitter->anchoredY = y;
    return emitter;
}

}  // namespace

void CreationTableau::InstallLevelHooks() {
    ControllerM3::EffetCombinaisonHook =
        platform::Delegate<int, int, int, int, int, float, float>::bindStatic<&ClickOnACase::EffetCombinaison>();
    ControllerM3::EffetMegaboumSoloHook = platform::Delegate<int, int>::bindStatic<&CreationTableau::EffetMegaboumSolo>();
    ControllerM3::PropositionGestionHook = platform::Callback::bindStatic<&Shuffle::PropositionGestion>();
    Poop_A_champi_Distri::PoopMyChampiHook = platform::Delegate<int, int>::bindStatic<&Poop_A_champi_Distri::PoopSurCase>();
}

void CreationTableau::EffetMegaboum(int i, int j, int i2, int j2, bool ExploChampi, int IsHyperDouble) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* first = b ? b->find(i, j) : nullptr;
    CaseMatch3* second = b ? b->find(i2, j2) : nullptr;
    if (!first || !second) return;
    const float x = static_cast<float>(j + j2) * 0.5f * TaillePiece + 14;
    const float y = static_cast<float>(i + i2) * -0.5f * TaillePiece - 10;
    EnvoiDeRayon* e = creeEmetteur(ExploChampi, x, y);
    e->ColorIWannaDestroy = first->IsMega() ? second->color() : first->color();
    // The rays start from the cell on pink jelly when only the second one is.
    if (!first->IsPink() && second->IsPink())
        EnvoiDeRayon::GestionCommanditaires(i2, j2, i, j, *e);
    else
        EnvoiDeRayon::GestionCommanditaires(i, j, i2, j2, *e);
    if (IsHyperDouble == 1) e->RayonHyperDouble = true;
    first->Color0_And_TypeValue(ModelItemM3::Normal);
    second->Color0_And_TypeValue(ModelItemM3::Normal);
}

void CreationTableau::EffetMegaboumSolo(int i, int j) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c) return;
    const bool champi = c->color() == ModelItemM3::Champi;
    EnvoiDeRayon* e = creeEmetteur(champi, static_cast<float>(j) * TaillePiece + 14,
                                   -static_cast<float>(i) * TaillePiece - 10);
    const int premiere = champi ? couleurAuHasard() : c->color();
    if (assezDePieces(premiere)) e->ColorIWannaDestroy = premiere;
    for (int essai = 0; e->ColorIWannaDestroy <= 0 && essai < 50; ++essai) {
        const int colour = couleurAuHasard();
        if (assezDePieces(colour)) e->ColorIWannaDestroy = colour;
    }
    if (e->ColorIWannaDestroy <= 0) e->ColorIWannaDestroy = premiere;
    e->ICommanditaire = i;
    e->JCommanditaire = j;
    e->IsInCombo = true;
    c->Color0_And_TypeValue(ModelItemM3::Normal);
}

void CreationTableau::FonctionPourDelai(int i, int j, int n) {
    Detruismoimazone(i, j, n);
    CreationTableau* host = Instance();
    BoardGrid* b = BoardState::Cases();
    if (!host || !b) return;
    // The band of rays follows the zone, on this board only.
    const std::uint64_t gen = b->generation();
    SetTimeout::Add(platform::Callback::lambda(host,
                                               [gen, i, j, n] {
                                                   BoardGrid* now = BoardState::Cases();
                                                   if (now && now->generation() == gen)
                                                       GestionRayonsVertHori::GestionDesRayonsReglables(i, j, n);
                                               }),
                    0.2f);
}

void CreationTableau::Detruismoimazone(int i, int j, int Range) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* centre = b ? b->find(i, j) : nullptr;
    if (!centre) return;
    const int h = (Range - 1) / 2;
    const auto marque = [Range](CaseMatch3& c, float delai) {
        c.breadyforexplosionForced(true);
        c.ValeurBeforeExplosionForcee(delai);
        if (Range == 7) c.IsAChampiReadyToexplode(true);
        JellyGestion::SetPending(c.i(), c.j(), c.IsGreen() ? JellyGestion::Empty : JellyGestion::Pink);
    };
    for (int k = i - h; k <= i + h; ++k)
        for (int l = j - h; l <= j + h; ++l) {
            CaseMatch3* c = b->find(k, l);
            if (!c) continue;
            c->type(ModelItemM3::Normal);
            marque(*c, platform::Random::Range(0.7f, 0.85f));
        }
    marque(*centre, 0.3f);
    centre->Color0_And_TypeValue(ModelItemM3::Normal);
}
