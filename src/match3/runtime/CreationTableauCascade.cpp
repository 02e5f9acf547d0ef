// CreationTableau: the cascade loop behind the busy countdown, the match scan
// and the making of special pieces, the settle tests, and the per-cell view
// upkeep of the fixed step.
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/rules/MatchPass.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace {

using BS = BoardState;

// Busy above this keeps the player's hands off the board.
constexpr float SeuilOccupe = -0.05f;
constexpr float SeuilBoutons = -1.0f;
// The out-of-moves test and the move proposal wait longer than the buttons, 1.85 s past zero.
constexpr float SeuilProposition = -1.85f;

bool noneFalling() { return CaseMatch3::CheckIfNoneareFalling(); }

}  // namespace

void CreationTableau::LateUpdate() {
    // Kept in a static so that the explosion and fall passes, which are static too, can read the
    // same frame time through FrameDelta.
    frameDelta_ = static_cast<float>(gameObject().engine().time().deltaTime);
    const float dt = frameDelta_;

    // The buttons are handled before the board tests, so they follow the pause state even with no
    // board. When both conditions below hold in one frame, the second call wins and the buttons
    // end up active.
    if (!ControllerM3::InPause) ControllerM3::GotoMenuAuthorized = true;
    if (ControllerM3::GotoMenuAuthorized && !BS::bCanAct) ControllerM3::DesactiveButtons();
    if (ControllerM3::GotoMenuAuthorized && BS::Actualdelaibeforenextaction < SeuilBoutons)
        ControllerM3::ActiveButtons();

    if (!BS::CanUpdate || !BS::Cases()) return;
    // In this state only forced explosions advance. The return comes before the subtractions, so
    // the countdowns stand still as well.
    if (ControllerM3::CantFallAnymore) {
        GestionDesExplosionsforcees();
        return;
    }

    BS::DelaiBloquantChute -= dt;
    BS::Actualdelaibeforenextaction -= dt;
    BS::DelaiProposition -= dt;
    BS::HaveToActualiseShuffle = true;
    // A count left at -1 would hide the next emitter: adding one would give 0, and gravity would
    // not wait for it.
    if (EnvoiDeRayon::CombienDeMegasActuelement < 0) EnvoiDeRayon::CombienDeMegasActuelement = 0;

    // Explosions fire whenever nothing falls; the next scan waits for busy.
    if (noneFalling()) {
        if (BS::HavetotestExplosion && BS::Actualdelaibeforenextaction < 0) TestQuiEstLePlusGrosCombo();
        GestionDesExplosionsforcees();
        // Ordinary explosions wait until no forced one is pending, so a ring-by-ring blast
        // finishes before they start.
        if (!CheckIfNoForcedGonnaExplode()) GestionDesExplosionsNormales();
    }

    if (BS::HavetotestChute && BS::Actualdelaibeforenextaction < 0 && BS::DelaiBloquantChute < 0 &&
        !CheckIfNoForcedGonnaExplode() && EnvoiDeRayon::CombienDeMegasActuelement <= 0) {
        // Lowered before the pass, because the pass may raise it again to ask for another round.
        // Lowering it afterwards would lose that request, and the Mega mushroom check below would
        // run too early.
        BS::HavetotestChute = false;
        GestionChute();
        if (!BS::HavetotestChute) CheckIfMegaMushToDo();
    }

    // A safety re-check every half second while the player may act.
    if (BS::bCanAct && noneFalling()) {
        BS::DelaiEntreSecurite -= dt;
        if (!CheckIfNoForcedGonnaExplode() && BS::DelaiEntreSecurite < 0) {
            BS::DelaiEntreSecurite = 0.5f;
            GestionChute();
            if (noneFalling()) TestQuiEstLePlusGrosCombo();
        }
    }

    // During the tutorial the code below is skipped, so bCanAct, the end of a move and the
    // proposals are not driven from here.
    if (BS::PlayingTuto) return;

    if (BS::Actualdelaibeforenextaction > SeuilOccupe) {
        BS::bCanAct = false;
        // Rearmed on each busy frame, so the first safety re-check comes about 0.35 s after the
        // board is free; later ones follow every 0.5 s.
        BS::DelaiEntreSecurite = 0.35f;
    } else if (noneFalling() && !CheckIfNoForcedGonnaExplode() && CheckIfNoGonnaExplodeAtAll()) {
        // bCanAct is still false from the busy frames, which marks this as the first settled frame
        // after a move. HasMoved is lowered first so that the end of the sequence runs once per
        // move.
        if (BS::AtLeastOneAction && (!BS::bCanAct || ControllerM3::InPause) && ClickOnACase::HasMoved) {
            ClickOnACase::HasMoved = false;
            ControllerM3::FinDeSquence();
            ControllerM3::ReinitVariablesTemporairesTableaux();
            if (ControllerM3::_isWin) CheckIfNothingWillFallAnymore();
        }
        BS::bCanAct = true;
    }

    if (BS::bCanAct && BS::Actualdelaibeforenextaction < SeuilProposition && BS::DelaiProposition < 0) {
        // A piggy bank won on the last move goes first: its pop-up runs the
        // out-of-moves path when it closes.
        if (!ControllerM3::PauseOutOfMove && !ControllerM3::DontDoForInit && ModelPartieMatch3::Move() <= 0 &&
            !ControllerM3::_isWin && !ControllerM3::GaintirelireEnCours)
            ControllerM3::OutOfMove();
        // Limits this block to one run every 0.75 s while the board stays idle.
        BS::DelaiProposition = 0.75f;
        ControllerM3::PropositionGestion();
    }
}

void CreationTableau::TestQuiEstLePlusGrosCombo() { MatchPass::TestQuiEstLePlusGrosCombo(); }

void CreationTableau::DestructionAlignements(bool PlaySoundExplosion) {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    for (int i = 0; i < b->lignes(); ++i) {
        for (int j = 0; j < b->colonnes(); ++j) {
            CaseMatch3& c = b->at(i, j);
            ClickOnACase& k = *c.clickOnCase;
            if (k.breadyforexplosion && !k.breadyToBecomeSuper && !k.breadyToBecomeMega) {
                k.ValeurBeforeExplosion = platform::Random::Range(0.0f, 0.1f);
            } else if (k.breadyToBecomeSuper || k.breadyToBecomeMega) {
                // Such a cell makes no special piece: it gets the short explosion delay like an
                // ordinary match.
                if (c.IsAchampiJustToAffiche) {
                    k.ValeurBeforeExplosion = platform::Random::Range(0.0f, 0.1f);
                    continue;
                }
                // When both marks are set, the line clearer wins over the Mega.
                const bool mega = !k.breadyToBecomeSuper;
                if (!ControllerM3::_isWin) {
                    if (mega) {
                        LevelLinks::JoueSon(c.IsAChampi() ? SonsMatch3::CreationMegaChampi : SonsMatch3::CreationMegaNormal);
                    } else {
                        LevelLinks::JoueSon(c.IsAChampi() ? SonsMatch3::CreationSuperChampi
                                                        : SonsMatch3::CreationSuperNormal);
                    }
                }
                TransformationPiece(i, j, mega ? 1 : 0, PlaySoundExplosion);
                c.DestructionBlockage();
            }
        }
    }
}

void CreationTableau::TransformationPiece(int i, int j, int Kind, bool InstancierMonExplosion) {
    BoardGrid* b = BS::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c) return;
    // Without a live view only the effect and the sprite are skipped; the cell's type still
    // changes.
    PieceView* v = c->MyGo && c->MyGo->Exists() ? c->MyGo.get() : nullptr;
    if (InstancierMonExplosion && v) InstancierExplosion(v->AnchoredX(), v->AnchoredY(), c->color(), i, j);
    // The marks go before the type is set; left in place, they would have the next
    // DestructionAlignements transform the cell again.
    c->CaseIsReadyToBecome(false);
    // A won board makes no specials: the piece just explodes.
    if (ControllerM3::_isWin) {
        c->breadyforexplosionForced(true);
        return;
    }
    int type;
    if (Kind == 1) {
        type = ModelItemM3::Mega;
    } else if (c->IsAMovedByPlayer()) {
        // The piece the player moved clears along the direction of the swipe: a vertical slide
        // gives SuperVerti. A special born in a cascade has no swipe to follow, so its direction
        // is drawn at random.
        type = ClickOnACase::SlideVertical ? ModelItemM3::SuperVerti : ModelItemM3::SuperHori;
    } else {
        type = platform::Random::Range(0, 2) == 0 ? ModelItemM3::SuperHori : ModelItemM3::SuperVerti;
    }
    c->type(type);
    if (v) {
        // A Mega of a gift colour shows one shared sprite, whatever its colour; a mushroom Mega
        // keeps the sprite of its own colour and type.
        if (type == ModelItemM3::Mega && !c->IsAChampi()) {
            v->SetSprite(ClickOnACase::whatsmypiece(19, 1, 1));
        } else {
            v->SetSprite(ClickOnACase::whatsmypiece(c->color(), type, 1));
        }
    }
}

bool CreationTableau::CheckIfNoForcedGonnaExplode() {
    BoardGrid* b = BS::Cases();
    if (!b) return false;
    for (auto& p : b->MyArrayofCases) {
        ClickOnACase& k = *p->clickOnCase;
        if (!k.breadyforexplosionForced && !k.IsAChampiReadyToexplode && !k.IsAChampiReadyToexplodeC9) continue;
        // The margin below zero leaves a due explosion time to fire: a countdown of 0.02 after a
        // 0.05 s frame stands at -0.03 and still counts as pending.
        if (k.ValeurBeforeExplosionForcee >= -0.1f) return true;
        // A mark that never fired would hold gravity and the settle for ever.
        k.breadyforexplosionForced = false;
        k.IsAChampiReadyToexplode = false;
    }
    return false;
}

// Not a plain query: it moves pieces and marks matches. LateUpdate therefore puts it last in its
// condition, after the cheaper tests have shown that the board is quiet.
bool CreationTableau::CheckIfNoGonnaExplodeAtAll() {
    GestionChute();
    if (noneFalling()) TestQuiEstLePlusGrosCombo();
    // Read after the two passes above, since either may have raised a flag or restarted the
    // countdown.
    if (BS::HavetotestChute || BS::HavetotestExplosion || BS::Actualdelaibeforenextaction > 0) return false;
    // A colour-bomb emitter still to shoot, or the fall hold, will change the
    // board: the move is not over yet.
    if (EnvoiDeRayon::CombienDeMegasActuelement > 0 || BS::DelaiBloquantChute >= 0) return false;
    BoardGrid* b = BS::Cases();
    if (!b) return true;
    for (auto& p : b->MyArrayofCases) {
        const ClickOnACase& k = *p->clickOnCase;
        if (k.breadyforexplosion || k.breadyforexplosionForced || k.IsAChampiReadyToexplode ||
            k.IsAChampiReadyToexplodeC9)
            return false;
    }
    return true;
}

void CreationTableau::CheckIfNothingWillFallAnymore() {
    if (!BS::HavetotestChute) ControllerM3::GestionSequencageEndRound();
}

// Depends only on a board being present, so the views are kept up even while CanUpdate is false.
void CreationTableau::FixedUpdate() {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    b->forEachCell(UpkeepCell);
}

void CreationTableau::UpkeepCell(CaseMatch3& c) {
    ClickOnACase& k = *c.clickOnCase;
    PieceView* v = c.MyGo && c.MyGo->Exists() ? c.MyGo.get() : nullptr;
    // ChildAff is compared with the wanted state first, so GlowEffect is called only on a
    // mismatch. A block never keeps a glow.
    if (k.isABlock) {
        if (k.ChildAff) c.GlowEffect(false);
    } else if (k.type == ModelItemM3::Mega && !k.ChildAff) {
        c.GlowEffect(true);
    } else if (k.type != ModelItemM3::Mega && k.ChildAff) {
        c.GlowEffect(false);
    }
    if (!v) return;
    k.isacasevide = v->Alpha() < 0.1f && !k.isABlock;
    // A cell that has a colour but an invisible view is made visible again with its proper sprite.
    // isacasevide stays true until the next fixed step, so the marks below are still cleared this
    // time.
    if (k.color >= 1 && k.isacasevide) {
        v->SetAlpha(255);
        v->SetSprite(k.color > 1 && k.type == ModelItemM3::Mega ? ClickOnACase::whatsmypiece(19, 1, 1)
                                                                  : ClickOnACase::whatsmypiece(k.color, k.type, 1));
    }
    // A mark left on an empty cell or a block would keep CheckIfNoGonnaExplodeAtAll false, and the
    // move would not end.
    if (k.isacasevide || k.isABlock) {
        k.IsAChampiReadyToexplode = false;
        k.IsAChampiReadyToexplodeC9 = false;
        k.breadyforexplosion = false;
        k.breadyforexplosionForced = false;
        k.breadyToBecomeSuper = false;
        k.breadyToBecomeMega = false;
    }
}
