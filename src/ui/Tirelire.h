#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"

// The piggy-bank amount: dollars, alternating (6 s dollars, 2 s) with the
// amount in the player's own currency when that is not the dollar.
class Tirelire : public platform::Component {
public:
    platform::Ref<platform::ui::RichTextLabel> texte;
    std::optional<std::string> prefixe;
    bool forceSansVirgule = false;
    bool forceAvecVirgule = false;
    std::string materialString;

    void SetTirelire(int value);
    void SetScale(float scale);

    bool IsUSD() const { return isUSD; }
    float NextTime() const { return _nextTime; }

protected:
    void Update() override;

private:
    void showUSD();
    void showCurrency();
    int _montant_USD = 0;
    bool isUSD = false;
    float _nextTime = -1;
    float _time = 0;
};
