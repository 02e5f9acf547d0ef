#pragma once
#include <functional>
#include <string>

#include "platform/Callback.h"
#include "social/LigneAmi.h"

class BoutonBase;

// One row of the lives requests pop-up: a friend who asked for a life (avatar,
// name) and the button that gives it one; once given, the button is greyed
// and says so.
class DemandesViesItem : public LigneAmi {
public:
    // Row pitch and the first row's offset from the top of the list.
    static constexpr float SPACING = 100;
    static constexpr float PADDING = 50;

    // Builds one row (its objects and this component) under the given parent.
    using Fabrique = std::function<DemandesViesItem*(platform::GameObject& parent)>;
    using OnClick = platform::Delegate<DemandesViesItem&>;

    // --- set on the template
    platform::Ref<BoutonBase> bouton;

    // Creates row i under the container at its place in the list.
    static DemandesViesItem* GetItem(const AmiFBPtr& ami, int i, const Fabrique& modele,
                                     platform::GameObject& container, OnClick callback);

    void Init(const AmiFBPtr& ami, OnClick callback);
    void BoutonClicked();
    void Enable();
    void Disable();
    // Lets go of the friend and its avatar, then destroys the row.
    void Dispose();

protected:
    void OnDestroy() override;

private:
    OnClick onClickAction_;
};
