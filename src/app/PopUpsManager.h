#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/AbsPopUp2.h"
#include "app/AbsView.h"
#include "app/DataPopUp.h"
#include "app/KindOfPopup.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

// The one way to open and close pop-ups: one shown at a time on a canvas of
// its own above the screens, behind it a dimming overlay; requests arriving
// meanwhile wait (the newest first), forced ones push the shown one aside.
// Lives on the root controller's object for the whole run.
class PopUpsManager : public Views::AbsView {
public:
    using KindOfPopup = ::KindOfPopup;
    using Request = std::shared_ptr<DataPopUp>;

    // Set on the scene object: the template of the pop-up canvas. The
    // pop-ups' own templates come from PopUpTemplates, by kind.
    std::string CanvasPopUps;

    static inline PopUpsManager* Instance = nullptr;
    static inline std::deque<Request> MyQueue;
    static inline Request ActualPopUp_Data;
    static inline platform::Ref<PopUps::AbsPopUp2> ActifPopUpPortrait;
    static inline std::vector<platform::Ref<platform::GameObject>> m_stPopUpsPortrait;
    static inline platform::Ref<platform::GameObject> goCanvasPortrait;
    static inline platform::Ref<platform::GameObject> goOverlay;
    static inline platform::Ref<platform::ui::Image> overlay;
    static inline platform::Ref<platform::ui::Button> overlayBtn;
    static inline bool HasOverlay = false;

    static void InstancierPopUp(Request request);
    static void InstancierPopUp(bool ForceShow, Request request);
    static void CloseAllPopUp() { CloseAllPopUp(true); }
    static void CloseAllPopUp(bool clear);

    void UpdateView() override;
    void ResolutionChanged() override;

    // The sort order of the pop-up canvas (20, or 999 on top); -1 before it exists.
    static int SortingOrder();
    // Tests only: the process-wide state as at launch, no template registered.
    static void ResetForTesting();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void _doShowPopup(Request request, bool fromQueue);
    platform::GameObject* CreerPopupIfNotExists(int kind);
    void createOverlay();
    void updateOverlay();
    void AfficheOverlay();
    void AfficheOverlayComplete();
    void closePopupActuel();
    void PopupClosed();
    static void _showNextPopup();
    void HideOverlay();
    void HideOverlayComplete();
};
