#pragma once
#include <memory>

#include "app/PopUpStandard.h"
#include "home/DataPopUpLectureMessage.h"
#include "platform/ui/RectTransform.h"

// The reading pop-up of one mail. Its close brings the mailbox back from the
// loaded list (no reload), once per opening.
class PopUpLectureMessage : public PopUps::PopUpStandard {
public:
    // --- set on the template
    platform::Ref<platform::ui::RichTextLabel> Titre, Date, Message;
    platform::Ref<platform::ui::RectTransform> RectMessage;
    // --- run time
    std::shared_ptr<DataPopUpLectureMessage> param_LectureMessage;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    // Asked before the guard passes, the close (and the mailbox's return) waits for it.
    void OnClose() override;
    // The close button: one answer per opening.
    void Fermer();

private:
    // The scrolled body as tall as its text (at least as its view).
    void ajusterCorps();
    platform::Callback aucuneAction_;
};
