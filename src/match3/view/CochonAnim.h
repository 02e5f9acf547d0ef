#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class Animator;
}

// The harvest panel's pig: it jumps when a harvested mushroom reaches the
// panel, once at a time. The jump's end (its "FinSaut" event) lets it jump
// again.
class CochonAnim : public platform::Component {
public:
    static constexpr const char* Saut = "cochonSaut";
    static constexpr const char* Statique = "TeteQuiBouge";
    static constexpr const char* FinSaut = "FinSaut";

    platform::Ref<platform::ui::Animator> anim{};
    bool Jumping = false;
    // The pig started last.
    static inline platform::Ref<CochonAnim> StCochonAnim{};

    void LancerAnimSaut();
    void LancerAnimStatic();
    void ReinitJumping() { Jumping = false; }

protected:
    void Start() override;

private:
    void evenement(const std::string& nom);
};
