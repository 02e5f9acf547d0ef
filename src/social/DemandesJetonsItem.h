#pragma once
#include <functional>

#include "platform/Callback.h"
#include "social/LigneAmi.h"

class BoutonBase;

// One row of the token requests pop-up: the asking friend (avatar, name) and
// the button that gives them a token.
class DemandesJetonsItem : public LigneAmi {
public:
    // Row pitch and the first row's offset from the top of the list.
    static constexpr float SPACING = 90;
    static constexpr float PADDING = 50;

    using Fabrique = std::function<DemandesJetonsItem*(platform::GameObject& parent)>;

    platform::Ref<BoutonBase> bouton;
    platform::Delegate<const AmiFBPtr&> onClickAction;

    static DemandesJetonsItem* GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele, platform::GameObject& parent,
                                       platform::Delegate<const AmiFBPtr&> onClick);

    void Init(const AmiFBPtr& ami, platform::Delegate<const AmiFBPtr&> onClick);
    void BoutonClicked();
    void Enable();
    void Disable();
    // Lets go of the friend and its avatar, then destroys the row.
    void Dispose();

protected:
    void OnDestroy() override;
};
