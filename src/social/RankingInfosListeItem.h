#pragma once
#include <functional>
#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "social/ModelGainCoupe.h"

namespace platform::ui {
class RichTextLabel;
}

// One row of the level table: "level N", the level's name and its cups.
class RankingInfosListeItem : public platform::Component {
public:
    static constexpr float SPACING = 88;
    static constexpr float PADDING = 35;

    using Fabrique = std::function<RankingInfosListeItem*(platform::GameObject& parent)>;

    platform::Ref<platform::ui::RichTextLabel> txtNumLevel, txtNomLevel, txtGainCoupe;
    std::optional<ModelGainCoupe> _gain;

    static RankingInfosListeItem* GetItem(const ModelGainCoupe& gain, int i, const Fabrique& modele,
                                          platform::GameObject& conteneur);
    void Init(const ModelGainCoupe& gain);
    void UpdateItem();
    void Dispose();

    // The name of level niv; empty for a level the names table does not hold.
    static std::string NomNiveau(int niv);
};
