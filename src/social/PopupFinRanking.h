#pragma once
#include <memory>

#include "app/PopUpStandard.h"
#include "social/DataPopup_FinRanking.h"

namespace platform::ui {
class RichTextLabel;
}

// The contest-closing pop-up: a title, a text and a waiting mark, no button.
// It stays until the contest-end flow closes it.
class PopupFinRanking : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupFinRanking";

    // The pop-up being shown, or none.
    static inline PopupFinRanking* Instance = nullptr;

    platform::Ref<platform::ui::RichTextLabel> texte;
    std::shared_ptr<DataPopup_FinRanking> params_popup;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;

    // Hides the pop-up being shown, when there is one.
    static void ForceHide();

    static void Register();
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;
};
