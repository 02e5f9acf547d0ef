#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"

class BoutonBase;
class Tirelire;

// The open cave's header, found by path under the screen: the title, the
// piggy bank, the PP count and the spend button, whose label alternates every
// 2 s between the spend text and the amount one spend moves.
class CadeauxViewElements : public platform::Component {
public:
    static constexpr int TEXTE_TITRE = 66;
    static constexpr int TEXTE_VAAD = 275;
    static constexpr int TEXTE_SPEND = 184;
    static constexpr float AlternanceSpend = 2;

    platform::Ref<platform::GameObject> Content;
    platform::Ref<platform::GameObject> Titre;
    platform::Ref<platform::ui::RichTextLabel> TextTitre;
    platform::Ref<platform::ui::RichTextLabel> VAAD;
    platform::Ref<Tirelire> TirelireJoueur;
    platform::Ref<BoutonBase> BoutonSpend;
    platform::Ref<platform::ui::RichTextLabel> Count_PP;
    std::string TexteSpend, NBSpend;
    // The grid content the tiles scroll to.
    static inline platform::Ref<platform::GameObject> MonContentStatic;

    void InitializeLinks();
    void UpdateTexts();
    void ReorganizeElements();
    void UpdateElements();
    void UpdateMaTirelire();
    void UpdateMonButton(bool state);
    // What the spend button shows now.
    bool labelSpend() const { return etat_; }

private:
    void basculer() { UpdateMonButton(!etat_); }
    bool etat_ = true;
};
