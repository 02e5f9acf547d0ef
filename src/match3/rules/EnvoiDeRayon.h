#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "match3/rules/ColourBombView.h"
#include "platform/Component.h"

// The emitter of a colour bomb going off: it takes every piece of one colour
// as a target, waits, then shoots one lightning ray at a time, in order of
// angle; a landing ray marks its target for a forced explosion (or, in the
// hyper-double combination, turns it into a line clearer). While an emitter
// lives the board does not fall and the player cannot act.
class EnvoiDeRayon : public platform::Component {
public:
    struct Target {
        float i, j, angle;
    };

    float DelaiAvantpremierRayon = 5.8f;
    float DelaiEntreChaqueRayon = 0.03f;
    float Delaipremier = 0;
    float DelaiEntre = 0;
    int ColorIWannaDestroy = 0;
    std::vector<Target> ListeItems;
    bool only1first = false;
    int ICommanditaire = 0;
    int ic2 = 0;
    int JCommanditaire = 0;
    int jc2 = 0;
    float TimeBeforeDeath = 0.3f;
    bool Champi = false;
    bool RayonHyperDouble = false;
    bool IsInCombo = false;
    // Where the emitter stands over the board (anchored position).
    float anchoredX = 0;
    float anchoredY = 0;
    std::shared_ptr<ColourBombView> view;

    // Emitters alive. A board build sets it back to 0.
    static inline int CombienDeMegasActuelement = 0;
    static constexpr float RayFillSeconds = 0.25f;

    // The two launching cells of a swap; a single Mega sets ICommanditaire and
    // JCommanditaire alone, and then has no second launching cell.
    static void GestionCommanditaires(int i, int j, int i2, int j2, EnvoiDeRayon& MyEnvoi);

    int QuelleGeleeJeDoisMettre() const;
    void CreeMoiUneListeDeTargets();
    void RangementParAngle();
    void GestionTirs();
    void JetDeRayon();
    void ExplosionCase(int i, int j, bool champi);
    void DestroyMyself();
    bool exiting() const { return exitStarted_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Shrink();
    void Land(int i, int j);
    bool sameBoard() const;

    bool hasSecondLauncher_ = false;
    bool exitStarted_ = false;
    bool counted_ = false;  // this emitter is in CombienDeMegasActuelement
    std::uint64_t generation_ = 0;
};
