/*
 * Runs one colour-bomb emitter from target list to self-destruction. Start records the board
 * generation, counts the emitter as alive and collects the targets; Update then advances two
 * timers that release the rays one by one. A ray lands through a delayed callback, which marks its
 * cell for the board's forced explosion step. Once the list is empty, the emitter waits, shrinks
 * and destroys itself. Landings and count changes at the end apply only while the board of the
 * same generation is still in place.
 */
#include "match3/rules/EnvoiDeRayon.h"

#include <algorithm>
#include <cmath>

#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/JellyGestion.h"
#include "match3/rules/SonsMatch3.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {
BoardGrid* board() { return BoardState::Cases(); }
constexpr float kDegrees = 57.29578f;
}  // namespace

// Raises the second-launcher flag too: without it ic2 and jc2 keep their default 0, and cell [0,
// 0] would pass for a launcher.
void EnvoiDeRayon::GestionCommanditaires(int i, int j, int i2, int j2, EnvoiDeRayon& e) {
    e.ICommanditaire = i;
    e.JCommanditaire = j;
    e.ic2 = i2;
    e.jc2 = j2;
    e.hasSecondLauncher_ = true;
}

bool EnvoiDeRayon::sameBoard() const {
    BoardGrid* b = board();
    return b && b->generation() == generation_;
}

// The target list is built here once, so the colour, launching cells and anchored position must be
// set beforehand.
void EnvoiDeRayon::Start() {
    BoardGrid* b = board();
    generation_ = b ? b->generation() : 0;
    ++CombienDeMegasActuelement;
    counted_ = true;
    ListeItems.clear();
    CreeMoiUneListeDeTargets();
    if (view) view->Appear();
    LevelLinks::JoueSon(SonsMatch3::EffetMega);
    BoardState::ReinitDelai(1);
}

void EnvoiDeRayon::Update() {
    // Written again on every frame, so input stays locked even if other code unlocks it while the
    // emitter lives.
    BoardState::bCanAct = false;
    const float dt = static_cast<float>(gameObject().engine().time().deltaTime);
    Delaipremier += dt;
    DelaiEntre += dt;
    GestionTirs();
}

// Picks one jelly for the whole blast from the cells of the target colour and the first launching
// cell. Pink wins over green wherever it is found, and NothingPending comes back when neither is
// present.
int EnvoiDeRayon::QuelleGeleeJeDoisMettre() const {
    BoardGrid* b = board();
    if (!b) return JellyGestion::NothingPending;
    int r = JellyGestion::NothingPending;
    for (int i = b->lignes() - 1; i >= 0; --i)
        for (int j = b->colonnes() - 1; j >= 0; --j) {
            const CaseMatch3& c = b->at(i, j);
            if (c.item->item_color != ColorIWannaDestroy && !(i == ICommanditaire && j == JCommanditaire)) continue;
            if (c.IsPink())
                r = JellyGestion::Pink;
            else if (c.IsGreen() && r != JellyGestion::Pink)
                r = JellyGestion::Green;
        }
    return r;
}

// Launching cells take the jelly at once, while targets only get it as pending. Colour bombs and
// blocks are left out of the targets even when their colour matches.
void EnvoiDeRayon::CreeMoiUneListeDeTargets() {
    BoardGrid* b = board();
    if (!b) return;
    const int g = QuelleGeleeJeDoisMettre();
    for (int i = b->lignes() - 1; i >= 0; --i) {
        for (int j = b->colonnes() - 1; j >= 0; --j) {
            CaseMatch3& c = b->at(i, j);
            const bool launcher =
                (i == ICommanditaire && j == JCommanditaire) || (hasSecondLauncher_ && i == ic2 && j == jc2);
            // "Nothing pending" is not a jelly: it never goes onto a cell.
            if (launcher && !c.IsPink() && g != JellyGestion::NothingPending) c.JellyType(g);
            if (c.item->item_color == ColorIWannaDestroy && c.IsNotMegaPrize() && !c.IsABloc()) {
                JellyGestion::SetPending(i, j, g);
                const float dx = j * BoardState::TaillePiece - anchoredX;
                // Rows grow downwards while y grows upwards, hence the minus sign on the row.
                const float dy = -i * BoardState::TaillePiece - anchoredY;
                ListeItems.push_back({static_cast<float>(i), static_cast<float>(j), std::atan2(dy, dx) * kDegrees});
            }
        }
    }
    RangementParAngle();
}

void EnvoiDeRayon::RangementParAngle() {
    // Ascending order, but rays are taken from the back of the list, so the largest angle fires
    // first.
    std::stable_sort(ListeItems.begin(), ListeItems.end(),
                     [](const Target& a, const Target& b) { return a.angle < b.angle; });
}

void EnvoiDeRayon::GestionTirs() {
    // DelaiEntre has been running since the start as well; the first shot resets it, so the test
    // below does not fire a second ray in the same frame.
    if (Delaipremier > DelaiAvantpremierRayon && !only1first) {
        LevelLinks::JoueSon(SonsMatch3::EffetEclair);
        JetDeRayon();
        only1first = true;
    }
    if (DelaiEntre > DelaiEntreChaqueRayon && only1first) JetDeRayon();
}

// Fires one ray, or starts the exit when no target is left. Later calls with an empty list do
// nothing, because exitStarted_ lets the shrink be scheduled only once.
void EnvoiDeRayon::JetDeRayon() {
    if (ListeItems.empty()) {
        if (!exitStarted_) {
            exitStarted_ = true;
            SetTimeout::Add(platform::Callback::bind<&EnvoiDeRayon::Shrink>(this), TimeBeforeDeath);
        }
        return;
    }
    DelaiEntre = 0;
    const Target t = ListeItems.back();
    ListeItems.pop_back();
    // After the last ray the timer must climb from -0.3 past 0.03, about 0.33 s with the default
    // delay. That outlasts the 0.25 s flight, so the last ray lands before the exit begins.
    if (ListeItems.empty()) DelaiEntre = -0.3f;
    const int i = static_cast<int>(t.i), j = static_cast<int>(t.j);
    const float dx = j * BoardState::TaillePiece - anchoredX;
    const float dy = -i * BoardState::TaillePiece - anchoredY;
    const float d = std::sqrt(dx * dx + dy * dy);
    LightningRay ray;
    ray.i = i;
    ray.j = j;
    if (d < 700) {
        ray.scale = Champi ? 0.745f : 0.695f;
        // At distance 350 without Champi: 0.5 / 0.695 * 0.89 gives a fill of about 0.64; at 600
        // the result is about 1.10 and is capped at 1.
        ray.fill = std::min(1.0f, d / 700 / ray.scale * 0.89f);  // a fill past 1 draws nothing more
    } else {
        ray.scale = 1;
        ray.fill = 0.89f;
    }
    ray.seconds = RayFillSeconds;
    ray.angle = static_cast<int>(t.angle);
    ray.champi = Champi;
    if (view) view->ShootRay(ray);
    // The landing belongs to this emitter: it dies with it and with its board.
    SetTimeout::Add(platform::Callback::lambda(this, [this, i, j] { Land(i, j); }), RayFillSeconds);
}

void EnvoiDeRayon::Land(int i, int j) {
    if (sameBoard()) ExplosionCase(i, j, Champi);
}

// Reads the cell afresh, since it may have changed between the listing and the landing. The burst
// and the request for an explosion test happen for a missed target too.
void EnvoiDeRayon::ExplosionCase(int i, int j, bool champi) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return;
    CaseMatch3& c = b->at(i, j);
    // A target emptied while the rays waited is no piece any more: like a block,
    // it gets only the burst.
    const bool hit = !c.IsABloc() && c.item->item_color != 0;
    if (hit && RayonHyperDouble) {
        if (champi) c.color(ModelItemM3::Champi);
        c.breadyforexplosionForced(true);
        c.ExploseAcrossBlockage = true;
        // Colour and type are both written before the sprite is chosen, because the sprite index
        // depends on the two together.
        c.type(platform::Random::Range(CaseMatch3::SuperHori, CaseMatch3::SuperVerti + 1));
        if (c.MyGo && c.MyGo->Exists())
            c.MyGo->SetSprite(ClickOnACase::whatsmypiece(c.color(), c.type(), c.item->case_type));
        c.ValeurBeforeExplosionForcee(0.8f);
    } else if (hit) {
        c.breadyforexplosionForced(true);
        c.ExploseAcrossBlockage = true;
        if (champi) c.color(ModelItemM3::Champi);
        if (IsInCombo) {
            // In a combo the wait is zeroed and the forced step runs right away, so the mushroom
            // colour has to be set before this point.
            c.ValeurBeforeExplosionForcee(0);
            BoardState::GestionDesExplosionsforcees();
        }
    }
    if (hit && champi && !RayonHyperDouble && c.IsNormal()) c.IsAChampiReadyToexplode(true);
    BoardState::HavetotestExplosion = true;
    if (view) view->Burst(i, j, j * BoardState::TaillePiece + 15, -i * BoardState::TaillePiece - 10);
}

void EnvoiDeRayon::Shrink() {
    if (view) view->ShrinkOut(0.02f);
    SetTimeout::Add(platform::Callback::bind<&EnvoiDeRayon::DestroyMyself>(this), 0.02f);
}

void EnvoiDeRayon::DestroyMyself() {
    if (counted_) {
        // Cleared before the destroy call so that OnDestroy does not take this emitter off the
        // count a second time.
        counted_ = false;
        if (sameBoard()) --CombienDeMegasActuelement;
    }
    gameObject().engine().destroy(&gameObject());
}

void EnvoiDeRayon::OnDestroy() {
    // Destroyed with its board (or the screen) before its exit: the count must
    // still come down, or the next board would never fall. A new board already
    // set the count back to 0.
    if (counted_) {
        counted_ = false;
        if (sameBoard()) --CombienDeMegasActuelement;
    }
}
