#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"

namespace platform::ui {
class RichTextLabel;
}
namespace PopUps {
class PopUpStandard;
}

// The templates of the level's prompts and small pop-ups (out of moves, a
// life, the help, good news, the harvest questions, the piggy bank, the
// purchase success) drawn with the generated art, and their registration in
// PopUpTemplates. The pieces they share: the panel with its title, the text
// bubble, the close button and the skinned buttons.
namespace LevelPopUps {

void Register();

// The panel of the given size with its title band; sets the pop-up's title fields.
void Panneau(platform::GameObject& root, platform::ui::Vec2 taille, PopUps::PopUpStandard& p);
// The close button at the panel's top right; sets the pop-up's close field.
void BoutonFermer(platform::GameObject& root, platform::ui::Vec2 taille, PopUps::PopUpStandard& p);
// A light bubble holding a wrapped text.
platform::ui::RichTextLabel* Bulle(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 taille,
                                   platform::ui::Vec2 pos);
// A label that keeps inside its box; plain unless given the outlined material
// (which only reads on the dark bands).
platform::ui::RichTextLabel* Texte(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 taille,
                                   platform::ui::Vec2 pos, float size, platform::ui::Color couleur, bool wrap = true,
                                   const std::string& material = "");
// The brown of the texts on the light panel.
platform::ui::Color Brun();
inline constexpr const char* CONTOUR = "BubCyrilic_OutlineShadow";
// A skinned button of the given colour (BoutonColors) and icon (BoutonIcones, -1 none).
platform::GameObject* Bouton(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 taille,
                             platform::ui::Vec2 pos, int couleur, int icone, platform::ui::RichTextLabel** label);

}  // namespace LevelPopUps
