#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"

// Gives the shown labels of a group (the buttons of one row) one text size:
// the smallest that each auto-sized label takes alone, so a long label does
// not sit in small type beside a short one in large type. Worked out again
// when a text or the set of shown labels changes.
class TailleCommune : public platform::Component {
public:
    void Ajouter(platform::ui::RichTextLabel* label);
    // The size the group shows now (0 before the first pass or with no label shown).
    float Taille() const { return taille_; }

protected:
    void LateUpdate() override;

private:
    struct Membre {
        platform::Ref<platform::ui::RichTextLabel> label;
        float maxOrigine = 0;
    };
    std::vector<Membre> membres_;
    std::string signature_;
    float taille_ = 0;
};
