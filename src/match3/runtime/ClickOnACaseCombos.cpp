// The cell operations of the special combinations, which the board rules
// leave to the runtime: they touch the piece's view, the scene's effects and
// the sounds.
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/EffectTemplates.h"
#include "platform/GameObject.h"

namespace {

// Carries out the special combinations once a swap has been recognised: it changes the data of the
// two cells, starts effects and sounds, and hands the wide blasts to CreationTableau.
// EffetCombinaison picks the operation from a combination number and runs it on the tapped cell's
// data, while BecomeAchampi and DestructionBlockage change a single cell. Operations start by
// finding their cell again through cellOf or BoardGrid::find and do nothing when it is gone.
// Delayed steps remember the board's generation and drop out if another board has taken its place,
// so a late effect can't touch a new level.
constexpr int TransformChampi = 5;
constexpr int CasseGlace = 15;
constexpr int CassePrison = 16;

// The cell this data belongs to, on the current board only.
CaseMatch3* cellOf(const ClickOnACase& data) {
    // The generation is compared before the indices are used, since another board may have other
    // dimensions. The final pointer comparison also rejects data that its cell has since replaced.
    BoardGrid* b = BoardState::Cases();
    if (!b || b->generation() != data.generation || !b->inside(data.i, data.j)) return nullptr;
    CaseMatch3& c = b->at(data.i, data.j);
    return c.clickOnCase.get() == &data ? &c : nullptr;
}

// MyGo can still be set when its object no longer exists, so both are tested. Callers treat
// nullptr as "change the data, skip the visuals".
PieceView* liveView(CaseMatch3& c) { return c.MyGo && c.MyGo->Exists() ? c.MyGo.get() : nullptr; }

// An effect on the piece at (ci, cj) after a delay, on the board of this
// moment only; it follows the piece if it moved meanwhile.
void effetSurLaPieceApres(CreationTableau* host, const BoardGrid& b, std::string_view nom, int ci, int cj, float delai) {
    const std::uint64_t gen = b.generation();
    // The lambda keeps nom as a view, not a copy, so the characters behind it must outlive the
    // delay; the callers here pass EffectTemplates constants.
    SetTimeout::Add(platform::Callback::lambda(host,
                                               [host, gen, nom, ci, cj] {
                                                   BoardGrid* now = BoardState::Cases();
                                                   if (!now || now->generation() != gen || !host->Views) return;
                                                   // The grid position is the fallback for a cell that
                                                   // has no view when the delay ends; otherwise the
                                                   // view's own position replaces it.
                                                   const auto p = CreationTableau::GetPositionPiece(ci, cj);
                                                   float x = p.x, y = p.y;
                                                   if (auto& v = now->at(ci, cj).MyGo) {
                                                       x = v->AnchoredX();
                                                       y = v->AnchoredY();
                                                   }
                                                   host->Views->CreateEffect(std::string(nom), CreationTableau::Stockplateau, x, y);
                                               }),
                    delai);
}

}  // namespace

// Turns the piece into a plain mushroom that is already marked for a forced explosion, with
// valueExplosion stored beside the mark. A coloured piece with type below 2 qualifies; an empty
// cell or a higher type is left as it is unless ImAChampi is set. The data changes even when the
// cell has no live view.
void ClickOnACase::BecomeAchampi(float valueExplosion) {
    CaseMatch3* cell = cellOf(*this);
    if (!cell) return;
    if ((color != 0 && type < 2) || ImAChampi) {
        cell->ChampiCantChange = true;
        type = 1;
        breadyToBecomeMega = false;
        breadyToBecomeSuper = false;
        breadyforexplosionForced = true;
        ValeurBeforeExplosionForcee = valueExplosion;
        PieceView* view = liveView(*cell);
        if (view) {
            // Puts the view on its grid position first, so a piece caught away from its cell is
            // seen transforming in the right place.
            const auto p = CreationTableau::GetPositionPiece(i, j);
            view->SetAnchoredPosition(p.x, p.y);
        }
        cell->color(ModelItemM3::Champi);
        cell->type(ModelItemM3::Normal);
        if (view) {
            view->SetAlpha(255);
            view->SetSprite(0);
            view->PlayEffect("BecomeAchampi", 0.36f);  // scale 0.5 to 1, OutBack
        }
        LevelLinks::JoueSon(TransformChampi);
        // The small mushroom-Mega burst, gone 0.3 s after it appears.
        if (IsAChampiReadyToexplodeC9 && view) view->PlayEffect("MegaChampiFXPetit", 0.3f);
    }
    // Both marks are cleared even when the piece did not qualify, so a request is used up by one
    // call. This has to follow the burst test above, which still reads the second mark.
    IsAChampiReadyToexplode = false;
    IsAChampiReadyToexplodeC9 = false;
}

// Removes ice or a prison from the cell and leaves the piece under it in play. A cell with neither
// returns at once, without sound or change.
void ClickOnACase::DestructionBlockage() {
    CaseMatch3* cell = cellOf(*this);
    if (!cell || !cell->IsPrisonOrFrozen()) return;
    if (cell->IsFrozen()) {
        if (PieceView* view = liveView(*cell)) view->PlayEffect("FxGlaceBreak", 0);
        LevelLinks::JoueSon(CasseGlace);
    } else {
        LevelLinks::JoueSon(CassePrison);
    }
    // The frozen test above has to come before this line, because the effect and sound depend on
    // which blocker the cell still had.
    cell->item->case_type = ModelItemM3::CasePlain;
    CantBeChosen = false;
    isafrozen = false;
    isaprison = false;
    // Breaking the blocker uses the explosion up, unless a board-wide blast crosses it.
    if (!cell->ExploseAcrossBlockage) {
        breadyforexplosion = false;
        breadyforexplosionForced = false;
    }
    // The blocker's object is destroyed before the reference is dropped; after reset there would
    // be nothing left to call Destroy on.
    if (Blockage) Blockage->Destroy();
    Blockage.reset();
}

// Sets off the double mushroom: visuals first, then both cells and their jelly, then the
// board-wide call, which therefore finds the two cells already changed. Missing views cost the
// effects but not the explosion.
void ClickOnACase::ExplosionMegaDoubleMushroom(int t2, int k2) {
    CaseMatch3* cell = cellOf(*this);
    BoardGrid* b = BoardState::Cases();
    if (!cell || !b) return;
    CreationTableau* host = CreationTableau::Instance();
    BoardViews* views = host ? host->Views.get() : nullptr;

    // The burst 1.5 s later where the tapped piece stands, for this board only.
    if (host && views) effetSurLaPieceApres(host, *b, EffectTemplates::BurstMegaChampis, i, j, 1.5f);
    // The large effect, first half only; its rays are switched off, the
    // second half lets it end.
    if (InstanciateurMegaDoubleMushroooms && views) {
        // Columns give x and rows give negative y, as rows run downwards: for cell [2, 3] the
        // effect stands at x = 3 * TaillePiece + 20 and y = -2 * TaillePiece.
        platform::GameObject* fx = views->CreateEffect(std::string(EffectTemplates::MegaChampi), CreationTableau::FXFrontScore,
                                                       static_cast<float>(j) * CreationTableau::TaillePiece + 20,
                                                       -static_cast<float>(i) * CreationTableau::TaillePiece);
        if (fx) {
            if (auto* emitter = fx->getComponent<EnvoiDeRayon>()) emitter->setEnabled(false);
            CreationTableau::MegaDoubleMushroomFX = fx;
        }
    }
    cell->Color0_And_TypeValue(ModelItemM3::Normal);
    if (CaseMatch3* partner = b->find(t2, k2)) partner->Color0_And_TypeValue(ModelItemM3::Normal);
    CaseMatch3::JellyExplosionStandard(i, j);
    CaseMatch3::JellyExplosionStandard(t2, k2);
    CreationTableau::Rends_Moi_Toutes_Mes_Pieces_En_Etat_dexplosion_EnChampi(i, j);
}

// Same order as the double mushroom, with the other board-wide call at the end and a burst after
// 0.35 s instead of 1.5 s.
void ClickOnACase::ExplosionMegaDoublePrize(int t2, int k2) {
    CaseMatch3* cell = cellOf(*this);
    BoardGrid* b = BoardState::Cases();
    if (!cell || !b) return;
    // The double bomb's ray effect 0.35 s later on the tapped piece, for this board only.
    if (CreationTableau* host = CreationTableau::Instance()) effetSurLaPieceApres(host, *b, EffectTemplates::BurstMegaCadeaux, i, j, 0.35f);
    cell->Color0_And_TypeValue(ModelItemM3::Normal);
    if (CaseMatch3* partner = b->find(t2, k2)) partner->Color0_And_TypeValue(ModelItemM3::Normal);
    CaseMatch3::JellyExplosionStandard(i, j);
    CaseMatch3::JellyExplosionStandard(t2, k2);
    CreationTableau::Rends_Moi_Toutes_Mes_Pieces_En_Etat_dexplosion(i, j);
}

namespace {

constexpr int EffetSuper = 12;
constexpr float Rencontre = 0.2f;

// Both views meet at the midpoint, then the blast runs on this board only.
void rencontre(int t, int k, float mx, float my, int t2, int k2, bool champi, int hyper) {
    BoardGrid* b = BoardState::Cases();
    CreationTableau* host = CreationTableau::Instance();
    if (!b || !host) return;
    // A missing cell or dead view is skipped, so one piece can travel alone; the blast still
    // follows. The tween and the timeout share Rencontre, which makes the blast start as the views
    // arrive.
    for (CaseMatch3* c : {b->find(t2, k2), b->find(t, k)})
        if (PieceView* v = c ? liveView(*c) : nullptr) v->TweenTo(mx, my, Rencontre);
    const std::uint64_t gen = b->generation();
    SetTimeout::Add(platform::Callback::lambda(host,
                                               [gen, t, k, t2, k2, champi, hyper] {
                                                   BoardGrid* now = BoardState::Cases();
                                                   if (now && now->generation() == gen)
                                                       CreationTableau::EffetMegaboum(t, k, t2, k2, champi, hyper);
                                               }),
                    Rencontre);
}

}  // namespace

// Here (t, k) is the partner and (t2, k2) the tapped cell, as EffetCombinaison passes them.
// Whether a mushroom Mega takes part is worked out now, before the 0.2 s wait, so later changes to
// the cells don't alter the blast.
void ClickOnACase::GestionMega(int t, int k, float MiddleX, float MiddleY, int t2, int k2, bool isHyper) {
    BoardGrid* b = BoardState::Cases();
    if (!cellOf(*this) || !b) return;
    const CaseMatch3* p = b->find(t, k);
    const CaseMatch3* q = b->find(t2, k2);
    const bool champi = (p && p->IsMegaChampi()) || (q && q->IsMegaChampi());
    rencontre(t, k, MiddleX, MiddleY, t2, k2, champi, isHyper ? 1 : 0);
}

// Takes the mushroom choice from the caller instead of reading the cells, and passes 1 for hyper
// in each case.
void ClickOnACase::GestionMegaHyperDouble(int t, int k, float MiddleX, float MiddleY, int t2, int k2,
                                          bool IsChampi) {
    if (!cellOf(*this)) return;
    rencontre(t, k, MiddleX, MiddleY, t2, k2, IsChampi, 1);
}

// The partner is looked up from (it, jt). The first pair is unused because it repeats the tapped
// cell, which this data already knows as i and j.
void ClickOnACase::ExplosionMegaExplosive(int t2, int k2, int it, int jt) {
    CaseMatch3* cell = cellOf(*this);
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* partner = b ? b->find(it, jt) : nullptr;
    if (!cell || !partner) return;
    (void)t2;
    (void)k2;
    // Sets the fall-blocking delay to 1.6 before the blast is requested; the fall test is asked
    // for in the last line, once both cells have their final values.
    BoardState::DelaiBloquantChute = 1.6f;
    CreationTableau::FonctionPourDelai(i, j, 7);
    partner->color(ModelItemM3::Champi);
    partner->type(ModelItemM3::Normal);
    ChangeJelly(it, jt);
    // Both cells show a plain mushroom while the band runs.
    if (PieceView* v = liveView(*cell)) v->SetSprite(0);
    if (PieceView* v = liveView(*partner)) v->SetSprite(0);
    cell->color(ModelItemM3::Champi);
    cell->type(ModelItemM3::Normal);
    partner->color(ModelItemM3::Champi);
    partner->type(ModelItemM3::Normal);
    BoardState::HavetotestChute = true;
}

// Follows the same steps as ExplosionMegaExplosive, but passes 5 instead of 7 and gives both cells
// Color0_And_TypeValue instead of a mushroom.
void ClickOnACase::ExplosionHyperExplosive(int t2, int k2, int it, int jt) {
    CaseMatch3* cell = cellOf(*this);
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* partner = b ? b->find(it, jt) : nullptr;
    if (!cell || !partner) return;
    (void)t2;
    (void)k2;
    BoardState::DelaiBloquantChute = 1.6f;
    CreationTableau::FonctionPourDelai(i, j, 5);
    partner->Color0_And_TypeValue(ModelItemM3::Normal);
    ChangeJelly(it, jt);
    cell->Color0_And_TypeValue(ModelItemM3::Normal);
    partner->Color0_And_TypeValue(ModelItemM3::Normal);
    BoardState::HavetotestChute = true;
}

// The variant that passes 3. It treats the jelly of the two swapped cells directly and doesn't go
// through ChangeJelly, so i2 and j2 play no part.
void ClickOnACase::ExplosionSuperExplosive(int t2, int k2, int it, int jt) {
    CaseMatch3* cell = cellOf(*this);
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* partner = b ? b->find(it, jt) : nullptr;
    if (!cell || !partner) return;
    (void)t2;
    (void)k2;
    BoardState::DelaiBloquantChute = 1.6f;
    CreationTableau::FonctionPourDelai(i, j, 3);
    partner->Color0_And_TypeValue(ModelItemM3::Normal);
    CaseMatch3::JellyExplosionStandard(i, j);
    CaseMatch3::JellyExplosionStandard(it, jt);
    CaseMatch3::JellyExplosionStandard(i, j);
    cell->Color0_And_TypeValue(ModelItemM3::Normal);
    partner->Color0_And_TypeValue(ModelItemM3::Normal);
    BoardState::HavetotestChute = true;
}

void ClickOnACase::ExplosionSuper(int t2, int k2) {
    CaseMatch3* cell = cellOf(*this);
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* partner = b ? b->find(t2, k2) : nullptr;
    if (!cell || !partner) return;
    LevelLinks::JoueSon(EffetSuper);
    // Fired before the cell's colour and type are overwritten below, so the ray code still finds
    // the special piece there.
    GestionRayonsVertHori::DestructionPieceSuperForcee(i, j, true, t2, k2);
    cell->Color0_And_TypeValue(ModelItemM3::Normal);
    // Pink spreads from one cell of the pair to the other. With no jelly on the tapped cell and
    // pink on the partner, the outer test passes, the second branch is taken and the tapped cell
    // turns pink; if neither is pink, nothing changes.
    if (!cell->IsEmptyJelly() || !partner->IsEmptyJelly()) {
        if (cell->IsPink())
            partner->JellyType(ModelItemM3::Pink);
        else if (partner->IsPink())
            cell->JellyType(ModelItemM3::Pink);
    }
    KillMyComingSuper(t2, k2);
}

// The parameters hide the data's own i and j, so this acts on the cell passed in, not on the cell
// that owns the data.
void ClickOnACase::KillMyComingSuper(int i, int j) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c) return;
    // The partner goes off as a plain piece instead of firing its own ray.
    c->type(ModelItemM3::Normal);
    c->breadyforexplosionForced(true);
    c->ValeurBeforeExplosionForcee(0);
}

// The first two cells are the owner and the argument; the third comes from the data's own i2 and
// j2, which must be set before the call.
void ClickOnACase::ChangeJelly(int it, int jt) {
    CaseMatch3::JellyExplosionStandard(i, j);
    CaseMatch3::JellyExplosionStandard(it, jt);
    CaseMatch3::JellyExplosionStandard(i2, j2);
}

// The number n is the 1-based position in the Combinaisons table, so the two must keep the same
// order. An unknown n or an absent tapped cell does nothing.
void ClickOnACase::EffetCombinaison(int n, int i, int j, int t2, int k2, float MiddleX, float MiddleY) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* tapped = b ? b->find(i, j) : nullptr;
    if (!tapped) return;
    ClickOnACase& data = *tapped->clickOnCase;
    switch (n) {
        case 1: data.GestionMega(t2, k2, MiddleX, MiddleY, i, j, false); break;
        case 2: data.ExplosionMegaDoubleMushroom(t2, k2); break;
        case 3: data.ExplosionMegaDoublePrize(t2, k2); break;
        // The argument order differs between cases. With [4, 2] tapped and [4, 3] as partner, case
        // 4 passes 4, 2, 4, 3 and the partner is found from the last pair, while case 1 passes the
        // partner first and the tapped cell last.
        case 4: data.ExplosionMegaExplosive(i, j, t2, k2); break;
        case 5: data.GestionMega(t2, k2, MiddleX, MiddleY, i, j, true); break;
        case 6: data.GestionMegaHyperDouble(t2, k2, MiddleX, MiddleY, i, j, false); break;
        case 7: data.ExplosionHyperExplosive(i, j, t2, k2); break;
        case 8: data.ExplosionSuperExplosive(i, j, t2, k2); break;
        case 9: data.ExplosionSuper(t2, k2); break;
        default: break;
    }
}
