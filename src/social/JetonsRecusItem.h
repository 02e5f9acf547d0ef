#pragma once
#include <functional>

#include "social/LigneAmi.h"

// One row of the received-tokens pop-up: the friend who sent a token.
class JetonsRecusItem : public LigneAmi {
public:
    static constexpr float SPACING = 100;
    static constexpr float PADDING = 50;

    using Fabrique = std::function<JetonsRecusItem*(platform::GameObject& parent)>;

    static JetonsRecusItem* GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele, platform::GameObject& parent);

    void Init(const AmiFBPtr& ami) { MontrerAmi(ami); }
    // Lets go of the friend and its avatar, then destroys the row.
    void Dispose();
};
