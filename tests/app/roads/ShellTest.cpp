/*
 * Drives the shell through simulated time and checks three parts that lean on each other: screen
 * changes in GameController, the loading layers of ScreenLoader and the queue of PopUpsManager.
 * Their state is static, so the fixture resets it around each test and builds the loading scene
 * before anything is shown. Tests make a request, run the engine in steps of 0.01 s and read the
 * state at chosen moments, so the lengths of the waits are part of what is checked. Pop-up tests
 * that tap first lower the loader, then answer dialogs through the input system.
 */
#include <gtest/gtest.h>

#include "boot/AppBoot.h"
#include "EcranCompteur.h"

#include <memory>
#include <string>
#include <vector>

#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/ViewManager.h"
#include "boot/Vues.h"
#include "platform/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/BoutonBase.h"
#include "support/EngineFixture.h"

namespace {

using platform::Callback;
using platform::GameObject;

class ShellTest : public testing_support::EngineFixture {
protected:
    // Resets come first because the statics outlive the engine of the previous test. The scenes
    // must be registered and the loading scene built before the frame that starts its objects;
    // after it the loader counts as up, which is why pop-up tests call overAScreen.
    ShellTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        GameController::InitCanceled = false;
    }
    // A derived destructor runs before that of its base, so the statics are reset while the
    // fixture's engine still exists.
    ~ShellTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
    }
    void run(double s) { engine().runFor(s, 0.01); }
    // Shows a screen and waits until it has started.
    void montrer(Scenes id) {
        GameController::AfficherVue(id);
        ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01));
        run(0.3);
    }
    // True when no stage of a change is under way. It reads the flags themselves, where
    // CanChangeView also takes InitCanceled into account.
    bool idle() const {
        return !GameController::changingView && !GameController::isViewHiding && !GameController::isViewHided &&
               !GameController::isViewloading;
    }
};

// --- screen switching

TEST_F(ShellTest, ChangeWithoutRequestFollowsTheTimeline) {
    EcranCompteur::Installe compteur;
    EXPECT_TRUE(GameController::CanChangeView());
    // No PreparerFermetureDeVue came first, so this call has to start the exit too. Counted from
    // here, the load has not begun at 0.25 s and has at 0.35 s; the view exists at 0.45 s, is the
    // current one at 0.95 s, the change is over at 1.10 s and the view has started by 1.40 s.
    GameController::AfficherVue(Scenes::Cadeau);
    // The exit starts itself, ends at once (no screen), the loader comes up.
    EXPECT_TRUE(GameController::changingView);
    EXPECT_TRUE(GameController::isViewHiding);
    EXPECT_TRUE(ScreenLoader::HasAnEffect);
    EXPECT_FALSE(GameController::CanChangeView());
    run(0.25);
    EXPECT_FALSE(GameController::isViewHided);
    EXPECT_FALSE(GameController::isViewloading);
    run(0.1);  // 0.3 s after the exit: the load starts
    EXPECT_TRUE(GameController::isViewHided);
    EXPECT_TRUE(GameController::isViewloading);
    run(0.1);
    ASSERT_NE(CadeauView::Instance, nullptr);
    EXPECT_EQ(GameController::_vueActuelle(), nullptr);  // preparation not started yet
    run(0.5);
    EXPECT_EQ(GameController::_vueActuelle(), CadeauView::Instance);
    EXPECT_FALSE(CadeauView::Instance->ViewStarted());
    run(0.15);  // prepared, then ViewReady 0.1 s later
    EXPECT_TRUE(idle());
    EXPECT_TRUE(GameController::_appReady);
    EXPECT_FALSE(ScreenLoader::HasAnEffect);
    EXPECT_FLOAT_EQ(CadeauView::Instance->CanvasGroupOrNull()->alpha(), 0);  // invisible until started
    run(0.3);
    EXPECT_TRUE(CadeauView::Instance->ViewStarted());
    ASSERT_NE(EcranCompteur::Instance(), nullptr);
    EXPECT_EQ(EcranCompteur::Instance()->starts, 1);
    EXPECT_GE(EcranCompteur::Instance()->updates, 1);
    EXPECT_TRUE(GameController::CanChangeView());
}

TEST_F(ShellTest, ReplyBeforeTheExitEndsLoadsExactlyAfterIt) {
    montrer(Scenes::Home);
    ASSERT_NE(HomeView::Instance, nullptr);
    GameController::PreparerFermetureDeVue();  // the home screen's exit lasts 1.5 s
    EXPECT_TRUE(HomeView::Instance->EnSortie());
    EXPECT_FALSE(GameController::CanChangeView());
    run(0.5);
    GameController::AfficherVue(Scenes::Match3);  // the reply
    GameController::AfficherVue(Scenes::Social);  // a second ask is ignored
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Match3);
    // This brings the clock to 1.45 s after the exit began, just short of its 1.5 s. The next
    // steps reach 1.55 s, with the loader up, and 1.86 s, past the 0.3 s that separate the end of
    // the exit from the load (1.5 + 0.3 = 1.8).
    run(0.95);
    EXPECT_FALSE(ScreenLoader::HasAnEffect);
    run(0.1);  // exit over at 1.5: the loader shows
    EXPECT_TRUE(ScreenLoader::HasAnEffect);
    EXPECT_FALSE(GameController::isViewloading);
    run(0.31);
    EXPECT_TRUE(GameController::isViewloading);
    ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01));
    EXPECT_EQ(GameController::_vueActuelle(), Match3View::Instance);
    EXPECT_EQ(HomeView::Instance, nullptr);  // gone with its scene
}

TEST_F(ShellTest, ReplyLongAfterTheExitLoadsAtOnce) {
    montrer(Scenes::Home);
    GameController::PreparerFermetureDeVue();
    // Two seconds cover the 1.5 s exit and the 0.3 s after it, so the old view is hidden and only
    // the reply is awaited. The load then starts inside AfficherVue itself, with no frame run in
    // between.
    run(2);
    EXPECT_TRUE(GameController::isViewHided);
    EXPECT_TRUE(ScreenLoader::HasAnEffect);
    GameController::AfficherVue(Scenes::Social);
    EXPECT_TRUE(GameController::isViewloading);
}

TEST_F(ShellTest, TicketDeliveriesFollowTheScreen) {
    // The expected values alternate, so each screen has to change the flag; one left over from the
    // screen before would fail.
    const std::vector<std::pair<Scenes, bool>> cas{
        {Scenes::Match3, true}, {Scenes::Home, false}, {Scenes::Cadeau, true}, {Scenes::Social, false}};
    for (auto [id, livre] : cas) {
        montrer(id);
        EXPECT_EQ(GameController::_mustLivreTickets, livre) << static_cast<int>(id);
    }
}

TEST_F(ShellTest, RefusedBeforeTheStartUpAndStartupPopupsOnTheFirstScreenOnly) {
    GameController::InitCanceled = true;
    EXPECT_FALSE(GameController::CanChangeView());
    GameController::InitCanceled = false;
    int popups = 0;
    struct Compteur : platform::Trackable {
        int* n;
        void Un() { ++*n; }
    } c;
    c.n = &popups;
    ViewManager::OnAfficheStartupPopups = Callback::bind<&Compteur::Un>(&c);
    // Set by hand so that Home counts as the first view. Match3 then follows as the second, and
    // the count must stay at 1.
    GameController::IsFirstView = true;
    montrer(Scenes::Home);
    montrer(Scenes::Match3);
    EXPECT_EQ(popups, 1);
    // The hook is static and c is a local of this test, so the binding is taken away before c goes
    // out of scope.
    ViewManager::OnAfficheStartupPopups = {};
}

TEST_F(ShellTest, OneResolutionEventReachesTheScreenFourTimes) {
    EcranCompteur::Installe compteur;
    montrer(Scenes::Cadeau);
    run(0.2);
    auto* home = EcranCompteur::Instance();
    ASSERT_NE(home, nullptr);
    // Calls received while the screen was opening are dropped from the count, leaving those of the
    // single change below.
    home->resolutions = 0;
    GameController::CallResolutionChanged();
    EXPECT_EQ(home->resolutions, 1);  // at once
    frames(1);
    // On the next frame, and 0.001 s later (the timers of that same frame).
    EXPECT_EQ(home->resolutions, 3);
    run(0.1);
    EXPECT_EQ(home->resolutions, 4);  // 0.05 s after the first
    EXPECT_FALSE(GameController::mustCallResolutionChanged);
}

TEST_F(ShellTest, ScreenBaseOrientationScalerAndDefaultPreparation) {
    GameObject* o = GameObject::Create("Ecran");
    o->addComponent<platform::ui::Canvas>();
    auto* scaler = o->addComponent<platform::ui::CanvasScaler>();
    // An arbitrary value set before the view is added: BaseWoH must give it back, which shows that
    // the view read it from the scaler.
    scaler->setMatchWidthOrHeight(0.3f);
    GameObject* portrait = GameObject::Create("Portrait", o);
    GameObject* paysage = GameObject::Create("Paysage", o);
    // The smallest concrete view: UpdateView counts its calls, and the two SetOrientation calls
    // below must bring it to 2.
    struct Ecran : Views::AbsView {
        int updates = 0;
        void UpdateView() override { ++updates; }
    };
    auto* v = o->addComponent<Ecran>();
    v->ui_portrait = portrait;
    v->ui_paysage = paysage;
    frames(1);
    EXPECT_FLOAT_EQ(v->BaseWoH(), 0.3f);
    EXPECT_FLOAT_EQ(v->CanvasGroupOrNull()->alpha(), 0);
    v->SetOrientation(Views::AbsView::LANDSCAPE);
    EXPECT_FALSE(portrait->activeSelf());
    EXPECT_TRUE(paysage->activeSelf());
    EXPECT_EQ(scaler->referenceResolution().x, 1024);
    v->SetOrientation(Views::AbsView::PORTRAIT);
    EXPECT_TRUE(portrait->activeSelf());
    EXPECT_FALSE(paysage->activeSelf());
    EXPECT_EQ(scaler->referenceResolution().x, 768);
    EXPECT_EQ(v->updates, 2);
    // The default preparation: 0.98 on the first frame, done on the second.
    engine().startTask(v, v->PrepareView());
    // No frame has run since startTask, so the task's first part, up to its first wait, runs
    // within that call.
    EXPECT_FLOAT_EQ(v->Progress, 0.98f);
    EXPECT_FALSE(v->IsDone);
    frames(1);
    EXPECT_TRUE(v->IsDone);
    // Cleared by hand, otherwise the check after the second pass would read the result of the
    // first.
    v->IsDone = false;
    engine().startTask(v, v->PrepareView());  // a later pass is done at once
    EXPECT_TRUE(v->IsDone);
    v->DoStartView();
    run(0.3);
    EXPECT_FLOAT_EQ(v->CanvasGroupOrNull()->alpha(), 1);
}

// --- loading screen

TEST_F(ShellTest, FocusLostAndRegained) {
    // A loader is up here, so losing the focus adds the overlay loading and regaining it removes
    // that layer alone. In the second half Home is shown and no loader is up, and the same two
    // events must leave everything as it was.
    ScreenLoader::ShowLoaderFast(false, false);
    engine().sendApplicationFocus(false);
    EXPECT_TRUE(ScreenLoader::OverlayLoadingShown());
    EXPECT_TRUE(ScreenLoader::IsOutFocused);
    engine().sendApplicationFocus(true);
    EXPECT_FALSE(ScreenLoader::OverlayLoadingShown());
    EXPECT_TRUE(ScreenLoader::HasAnEffect);
    EXPECT_FALSE(ScreenLoader::IsOutFocused);
    ScreenLoader::HideLoader(false);
    montrer(Scenes::Home);
    engine().sendApplicationFocus(false);
    EXPECT_FALSE(ScreenLoader::IsOutFocused);
    engine().sendApplicationFocus(true);
    EXPECT_FALSE(ScreenLoader::HasAnEffect);
}

TEST_F(ShellTest, TitlePlacementByLoaderHeight) {
    auto& loader = platform::ui::RectTransform::of(ScreenLoader::Instance->_loader->gameObject());
    // Each case holds the start-up flag, the loader's height and the title's expected y. A height
    // of 1100 gives a more negative y than 900 for both kinds of loading: -105 against -25 at
    // start-up, -150 against -105 later.
    const std::vector<std::tuple<bool, float, float>> cas{
        {true, 1100, -105}, {false, 1100, -150}, {true, 900, -25}, {false, 900, -105}};
    for (auto [demarrage, h, y] : cas) {
        // ShowLoader changes nothing while a loader is up, so each case begins with the flag down.
        ScreenLoader::HasAnEffect = false;
        ScreenLoader::NbLoading = demarrage ? 0 : 1;
        platform::ui::UiSystem::of(engine()).setScreenSize(768, static_cast<int>(h));
        ScreenLoader::ShowLoader(Scenes::Home, demarrage);
        if (!demarrage) ScreenLoader::NbLoading = 2;
        run(0.15);
        EXPECT_FLOAT_EQ(loader.rect().height, h);
        EXPECT_FLOAT_EQ(ScreenLoader::Instance->TitreZn->anchoredPosition().y, y) << h << " " << demarrage;
        ScreenLoader::HideLoader(false);
        run(0.3);
    }
}

TEST_F(ShellTest, ProgressShownWithFloorAndTruncatedPercent) {
    // Zero still shows 7%, the floor; 1.5 is held at 100%; 0.999 gives 99% because the percentage
    // is cut, not rounded.
    const std::vector<std::pair<float, std::string>> cas{{0, "7%"}, {1.5f, "100%"}, {0.999f, "99%"}, {0.5f, "50%"}};
    for (auto& [v, t] : cas) {
        ScreenLoader::SetProgress(v);
        EXPECT_EQ(ScreenLoader::Text(), t) << v;
    }
    ScreenLoader::PrepareChargementDeVueSimple();
    // Out-of-range values are clamped: -1 becomes 0, and 2 becomes a third, the most this setter
    // accepts after PrepareChargementDeVueSimple.
    ScreenLoader::SetProgressActu(-1);
    EXPECT_FLOAT_EQ(ScreenLoader::ProgressActu(), 0);
    ScreenLoader::SetProgressActu(2);
    EXPECT_FLOAT_EQ(ScreenLoader::ProgressActu(), 1.0f / 3);
}

TEST_F(ShellTest, SimulatedStepStopsAtItsEnd) {
    // This loading moves forward with time alone, a quarter of the bar in 10 s. After 5 s it
    // stands at 0.125; after 30 s it is still at 0.25, because the simulated movement does not
    // enter the next step by itself.
    ScreenLoader::PrepareChargementDeVueAppelServeur(0);
    run(5);
    EXPECT_NEAR(ScreenLoader::Progress(), 0.125f, 0.01f);
    run(25);
    EXPECT_FLOAT_EQ(ScreenLoader::Progress(), 0.25f);
}

TEST_F(ShellTest, MovingTheStepRestartsItsTimeButKeepsTheStepLength) {
    ScreenLoader::PrepareChargementDeVueAppelServeur(0);
    run(5);
    ScreenLoader::SetStepActuLoading(1);
    run(5);
    // 10 s a step still: half of the second quarter after 5 s.
    EXPECT_NEAR(ScreenLoader::Progress(), 0.25f + 0.125f, 0.01f);
    // Step 1 has now run for 15 s, longer than its 10 s, so the bar is held at the end of the
    // second quarter.
    run(10);
    EXPECT_FLOAT_EQ(ScreenLoader::Progress(), 0.5f);
}

TEST_F(ShellTest, ServerCallLoadingShowsHalfBetweenLoadAndPreparation) {
    montrer(Scenes::Social);
    // Prepared before the exit begins, so the screen change that follows moves the bar through the
    // quarters of this loading.
    ScreenLoader::PrepareChargementDeVueAppelServeur(0);
    GameController::PreparerFermetureDeVue();
    GameController::AfficherVue(Scenes::Match3);
    run(0.32);  // the load has started: the second quarter
    EXPECT_GE(ScreenLoader::Progress(), 0.25f);
    EXPECT_LT(ScreenLoader::Progress(), 0.5f);
    ASSERT_TRUE(engine().runUntil([] { return Match3View::Instance != nullptr; }, 3, 0.01));
    // The view exists but its preparation has not begun, so the bar rests between the two, with
    // two quarters of four done. Waiting much longer would let the preparation move it on.
    run(0.1);
    EXPECT_NEAR(ScreenLoader::Progress(), 0.5f, 0.001f);
    ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 3, 0.01));
    EXPECT_FLOAT_EQ(ScreenLoader::Progress(), 1);
}

TEST_F(ShellTest, LayersAndPictureOfEachLoading) {
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    ScreenLoader::ShowOverlay();
    ScreenLoader::AfficheErrReseau();
    // The overlay and the network error are separate layers: hiding the error must leave the
    // overlay up.
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    EXPECT_TRUE(ScreenLoader::ErrReseauShown());
    ScreenLoader::MasqueErrReseau();
    EXPECT_FALSE(ScreenLoader::ErrReseauShown());
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    ScreenLoader::ShowLoader(Scenes::Loading, true);
    EXPECT_EQ(ScreenLoader::NbLoading, 1);
    EXPECT_TRUE(ScreenLoader::Instance->TexteJoue->gameObject().activeSelf());
    EXPECT_FALSE(ScreenLoader::Instance->LoadingWord->gameObject().activeSelf());
    ScreenLoader::ShowLoader(Scenes::Home, false);  // already up: nothing changes
    EXPECT_EQ(ScreenLoader::NbLoading, 1);
    ScreenLoader::HideLoader(false);
    // Here it is hiding that moves the count, from 1 to 2; the show that follows leaves it at 2
    // and switches from the start-up picture to the ordinary one.
    EXPECT_EQ(ScreenLoader::NbLoading, 2);
    ScreenLoader::ShowLoader(Scenes::Home, false);
    EXPECT_EQ(ScreenLoader::NbLoading, 2);
    EXPECT_FALSE(ScreenLoader::Instance->TexteJoue->gameObject().activeSelf());
    EXPECT_TRUE(ScreenLoader::Instance->LoadingWord->gameObject().activeSelf());
    EXPECT_TRUE(ScreenLoader::Instance->MusiquesAgreables->activeSelf());
}

// --- pop-ups

struct Journal : platform::Trackable {
    // Entries stand in call order, so comparing the whole vector checks order and number of calls
    // together. The letters have no fixed role: each test binds them to the callback it watches,
    // for example B as onClose and C as a view refresher in CloseGuardAndCallbackOrder.
    std::vector<std::string> lignes;
    void A() { lignes.push_back("A"); }
    void B() { lignes.push_back("B"); }
    void C() { lignes.push_back("C"); }
    void Action() { lignes.push_back("action"); }
};

// Builds a request with one OK button left at its defaults, which closes the dialog when tapped.
// The data is shared, so a test may go on changing it until it hands it to InstancierPopUp.
std::shared_ptr<DataPopUp_Dialog> dialog(const std::string& t, Callback onClose = {}) {
    auto d = std::make_shared<DataPopUp_Dialog>();
    d->texte = t;
    d->onClose = onClose;
    DialogButton b;
    b.texte = "OK";
    d->boutons = std::vector<DialogButton>{b};
    return d;
}

// Gives an empty string when nothing is shown, and also when the shown request is not a dialog or
// has no text.
std::string shown() {
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    return d && d->texte ? *d->texte : "";
}

// Null when no pop-up is active or the active one is of another class. The pointer does not own
// the dialog.
PopUps::PopUpDialogue* dialogue() {
    return dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
}

// The dialogs open over a screen already up: the loader has gone.
void overAScreen() { ScreenLoader::HideLoader(false); }

// A tap on the shown dialog's button slot i where it stands, ready or not.
void tapSlot(std::size_t i) {
    // The tap goes to the point of the screen where the button stands, not to the button's
    // handler, so readiness and layers count as they do for a player. With no dialog up nothing is
    // sent; i is not checked against the number of slots.
    if (auto* p = dialogue()) platform::ui::Input::tap(platform::ui::Input::screenPointOf(*p->boutons[i]));
}

// Closes the shown dialog with a tap on its first button, as a player answers it.
void closeShown() { tapSlot(0); }

TEST_F(ShellTest, WaitingRequestsComeNewestFirst) {
    overAScreen();
    // A finds the screen free and is shown at once, so only B and C wait. The newest of those
    // comes first, which gives A, C, B.
    PopUpsManager::InstancierPopUp(dialog("A"));
    PopUpsManager::InstancierPopUp(dialog("B"));
    PopUpsManager::InstancierPopUp(dialog("C"));
    std::vector<std::string> ordre;
    for (int i = 0; i < 3; ++i) {
        ordre.push_back(shown());
        // Long enough for the dialog to accept a tap; an earlier one would be ignored and the same
        // text read twice.
        run(0.6);
        closeShown();
        run(0.5);
    }
    EXPECT_EQ(ordre, (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    run(0.5);
    EXPECT_FALSE(PopUpsManager::goCanvasPortrait->activeSelf());
}

TEST_F(ShellTest, ForcedRequestPushesTheShownOneAside) {
    overAScreen();
    for (bool clear : {false, true}) {
        Journal j;
        PopUpsManager::InstancierPopUp(dialog("A", Callback::bind<&Journal::A>(&j)));
        PopUpsManager::InstancierPopUp(dialog("B"));
        auto f = dialog("F");
        // F takes A's place at once. Without clearQueue, A goes back to the queue ahead of B and
        // returns when F is closed; with it, the waiting requests are dropped and nothing follows
        // F.
        f->forceAffichage = f->showSame = true;
        f->clearQueue = clear;
        PopUpsManager::InstancierPopUp(f);
        EXPECT_EQ(shown(), "F");
        run(0.6);
        closeShown();
        run(0.5);
        EXPECT_EQ(shown(), clear ? "" : "A") << clear;
        EXPECT_TRUE(j.lignes.empty());  // A closed by force: no onClose
        // In the first pass A is up again and bound to j, which ends with this pass, so it is
        // closed before the next one.
        PopUpsManager::CloseAllPopUp();
        run(0.5);
    }
}

TEST_F(ShellTest, NotAllowedDropsAllButOnTopAndSortOrderFollows) {
    overAScreen();
    GameController::PopupAutorise = false;
    Journal j;
    PopUpsManager::InstancierPopUp(dialog("A", Callback::bind<&Journal::A>(&j)));
    // A refused request is dropped, not kept for later: the queue stays empty, and its onClose is
    // not called even once pop-ups are allowed again.
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    EXPECT_TRUE(PopUpsManager::MyQueue.empty());
    auto top = dialog("T");
    top->forceOnTop = true;
    PopUpsManager::InstancierPopUp(top);
    EXPECT_EQ(shown(), "T");
    EXPECT_EQ(PopUpsManager::SortingOrder(), 999);
    GameController::PopupAutorise = true;
    run(0.6);
    closeShown();
    run(0.5);
    PopUpsManager::InstancierPopUp(dialog("N"));
    // The order belongs to the request shown, so the ordinary dialog brings it back from 999 to
    // 20.
    EXPECT_EQ(PopUpsManager::SortingOrder(), 20);
    EXPECT_TRUE(j.lignes.empty());
}

TEST_F(ShellTest, CloseGuardAndCallbackOrder) {
    overAScreen();
    Journal j;
    auto d = dialog("A", Callback::bind<&Journal::B>(&j));
    (*d->boutons)[0].action = Callback::bind<&Journal::Action>(&j);
    PopUpsManager::InstancierPopUp(d);
    PopUpsManager::InstancierPopUp(dialog("suivant"));
    // Counted from the request, the taps at 0.30 s and 0.31 s are ignored, the dialog is ready at
    // 0.41 s and the tap at 0.61 s is taken.
    run(0.3);
    tapSlot(0);  // within the guard: nothing
    run(0.01);
    tapSlot(0);
    run(0.1);
    EXPECT_TRUE(dialogue()->PopupReady());
    EXPECT_EQ(shown(), "A");
    run(0.2);
    // The manager moves on before onClose runs, and the button's action is last.
    GameController::AddViewRefresher(Callback::bind<&Journal::C>(&j));
    tapSlot(0);
    run(0.01);
    tapSlot(0);  // a second tap while closing does nothing
    run(0.5);
    // C is the view refresher, called as the manager moves on, B is onClose, and the button's
    // action ends the list. One entry of each shows that the second tap added nothing.
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"C", "B", "action"}));
    EXPECT_EQ(shown(), "suivant");
    // The list of refreshers is static while j is local, so the entry is removed before the test
    // ends.
    GameController::RemoveViewRefresher(Callback::bind<&Journal::C>(&j));
}

TEST_F(ShellTest, ButtonThatStaysAnswersOnceAndCancelCloseAction) {
    overAScreen();
    Journal j;
    auto d = dialog("A", Callback::bind<&Journal::B>(&j));
    // b refers to an element inside the vector. It is filled in before the push_back below, which
    // may move the elements and leave the reference dangling.
    auto& b = (*d->boutons)[0];
    b.closeOnClick = false;
    b.action = Callback::bind<&Journal::Action>(&j);
    DialogButton annule;
    // This button closes the dialog and runs its own action but suppresses onClose, so B must be
    // missing from the journal.
    annule.cancelCloseAction = true;
    annule.action = Callback::bind<&Journal::C>(&j);
    d->boutons->push_back(annule);
    PopUpsManager::InstancierPopUp(d);
    run(0.6);
    tapSlot(0);
    run(0.01);
    tapSlot(0);
    run(0.01);
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"action"}));
    EXPECT_EQ(dialogue()->nbBoutons, 2);
    tapSlot(1);
    run(0.5);
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"action", "C"}));  // no onClose
}

TEST_F(ShellTest, EmptySlotIsRefusedAndTheQueueGoesOn) {
    overAScreen();
    auto vide = std::make_shared<DataPopUp>();
    vide->ID = KindOfPopup::PopUpEtc;  // a kind no feature registers
    PopUpsManager::InstancierPopUp(vide);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    EXPECT_TRUE(log().contains("popupp non existant !"));
    PopUpsManager::InstancierPopUp(dialog("A"));
    auto loin = std::make_shared<DataPopUp>();
    loin->ID = static_cast<KindOfPopup>(80);
    PopUpsManager::InstancierPopUp(loin);
    PopUpsManager::InstancierPopUp(dialog("B"));
    // Requests are not checked for a known kind while A is up: both are simply kept waiting.
    EXPECT_EQ(PopUpsManager::MyQueue.size(), 2u);
    run(0.6);
    closeShown();
    run(0.5);
    EXPECT_EQ(shown(), "B");  // the unknown kind was skipped
    // A null request is reported in the log and otherwise ignored.
    PopUpsManager::InstancierPopUp(nullptr);
    EXPECT_TRUE(log().contains("pas de params pour le popup"));
}

TEST_F(ShellTest, ForcedCloseLowersTheOverlayOfAWaitingPopup) {
    PopUpsManager::InstancierPopUp(dialog("A"));
    // The dialog object is used again for the next request, so a flag set while A is shown makes B
    // wait. A waiting dialog raises the overlay, which blocks input; closing by force must lower
    // it, or the game would stay blocked with nothing to answer.
    dialogue()->readyToShow = false;
    PopUpsManager::CloseAllPopUp();
    PopUpsManager::InstancierPopUp(dialog("B"));
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    PopUpsManager::CloseAllPopUp();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
}

TEST_F(ShellTest, ScrollableTextTurnsPagesBeforeTheButton) {
    overAScreen();
    Journal j;
    auto d = dialog("");
    std::string t;
    // Four hundred words are meant to overflow one page; the ASSERT_GE below stops the test if
    // they do not.
    for (int i = 0; i < 400; ++i) t += "mot" + std::to_string(i) + " ";
    d->texte = t;
    d->scrollableTxt = true;
    (*d->boutons)[0].action = Callback::bind<&Journal::Action>(&j);
    PopUpsManager::InstancierPopUp(d);
    auto* p = dialogue();
    run(0.6);
    const int pages = p->texte->pageCount();
    ASSERT_GE(pages, 2);
    // Pages count from 1, so with three pages two taps turn to 2 and 3 and the third runs the
    // action. The page-turning taps must not use up the single answer a button gives.
    for (int i = 1; i < pages; ++i) {
        tapSlot(0);
        run(0.01);
        EXPECT_EQ(p->texte->pageToDisplay(), i + 1);
    }
    EXPECT_TRUE(j.lignes.empty());
    tapSlot(0);
    run(0.5);
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"action"}));
}

TEST_F(ShellTest, WaitingShowPlaysItsSoundOnTheSecondShow) {
    PopUpsManager::InstancierPopUp(dialog("A"));
    // The pointer stays good after CloseAllPopUp because the same dialog serves the next request,
    // which lets the flag be set before B is asked for.
    auto* p = dialogue();
    PopUpsManager::CloseAllPopUp();
    p->readyToShow = false;
    PopUpsManager::InstancierPopUp(dialog("B"));
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    EXPECT_FALSE(p->bPoping);
    p->readyToShow = true;
    // The second Show finds the dialog ready: it lowers the overlay raised by the first and starts
    // the opening, after which the dialog becomes ready within 0.3 s.
    p->Show();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_TRUE(p->bPoping);
    run(0.3);
    EXPECT_TRUE(p->PopupReady());
    p->Hide();
    p->Hide();  // hides once
    run(0.5);
    EXPECT_TRUE(p->bDisapeared);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
}

TEST_F(ShellTest, CloseButtonFollowsTheRequest) {
    overAScreen();
    auto avec = dialog("A");
    avec->showClose = true;
    PopUpsManager::InstancierPopUp(avec);
    auto* p = dialogue();
    EXPECT_TRUE(p->boutonClose->activeSelf());
    run(0.6);
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*p->boutonClose));
    run(0.5);
    // The same dialog is shown again, so the close button left on by the request before must be
    // switched off for one that does not ask for it.
    PopUpsManager::InstancierPopUp(dialog("B"));
    EXPECT_FALSE(p->boutonClose->activeSelf());
}

TEST_F(ShellTest, DialogSlotsAndBubbleHeight) {
    auto d = dialog("Une ligne");
    // The two added buttons are default-made, without text or action, and still take a slot each.
    d->boutons->resize(3);
    PopUpsManager::InstancierPopUp(d);
    auto* p = dialogue();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nbBoutons, 3);
    run(0.1);
    EXPECT_FLOAT_EQ(p->layoutBulle->preferredHeight(), 240);
    // The bubble stands in a column: the height it asks for is the one drawn.
    auto& bulle = platform::ui::RectTransform::of(p->layoutBulle->gameObject());
    EXPECT_FLOAT_EQ(bulle.rect().height, 240);
    std::string long_;
    for (int i = 0; i < 60; ++i) long_ += "un texte tres long ";
    // The long text has 60 x 19 = 1140 characters and asks for a bubble of 260 instead of 240.
    // This dialog replaces the three-button one at once, so the third slot must go off, and the
    // missing title hides its group.
    ViewManager::AffichePopupOuiNon(std::nullopt, long_, "Oui", {}, "Non", {}, true);
    p = dialogue();
    EXPECT_EQ(p->nbBoutons, 2);
    EXPECT_FALSE(p->boutons[2]->activeSelf());
    EXPECT_FALSE(p->groupeTitre->activeSelf());
    run(0.1);
    EXPECT_FLOAT_EQ(p->layoutBulle->preferredHeight(), 260);
    EXPECT_FLOAT_EQ(platform::ui::RectTransform::of(p->layoutBulle->gameObject()).rect().height, 260);
}

TEST_F(ShellTest, DialogButtonRowIsCentredWhateverTheNumberOfButtons) {
    overAScreen();
    for (int n = 1; n <= 3; ++n) {
        auto d = dialog("Texte");
        d->boutons->resize(static_cast<std::size_t>(n));
        PopUpsManager::InstancierPopUp(d);
        auto* p = dialogue();
        run(0.6);
        const auto panneau = platform::ui::RectTransform::of(p->gameObject()).worldRect();
        // The bounds start reversed, so the first active slot sets both.
        float gauche = 1e9f, droite = -1e9f;
        for (int i = 0; i < 3; ++i) {
            auto& slot = *p->boutons[static_cast<std::size_t>(i)];
            ASSERT_EQ(slot.activeSelf(), i < n) << n;
            // Hidden slots are left out: their rectangles would shift the middle of the row.
            if (i >= n) continue;
            const auto r = platform::ui::RectTransform::of(slot).worldRect();
            gauche = std::min(gauche, r.x);
            droite = std::max(droite, r.xMax());
        }
        // The middle between the row's outer edges must match the panel's centre to within half a
        // unit, for one, two and three buttons alike.
        EXPECT_NEAR((gauche + droite) / 2, panneau.x + panneau.width / 2, 0.5f) << n;
        closeShown();
        run(0.5);
    }
}

// The input-blocking overlay says the game waits once it has stayed up a
// moment: its dimming and running dots, gone with it, and the moment counted
// again at its next showing.
TEST_F(ShellTest, AWaitBehindTheOverlayShowsItsMarkAfterAMoment) {
    ScreenLoader::ShowOverlay();
    run(0.5);
    EXPECT_FALSE(ScreenLoader::AttenteShown()) << "a short wait shows nothing";
    run(0.5);
    EXPECT_TRUE(ScreenLoader::AttenteShown());
    auto allume = [] {
        // Finds the first dot that is almost fully opaque, or gives -1 when none is lit.
        for (std::size_t i = 0; i < ScreenLoader::Instance->_attentePoints.size(); ++i)
            if (ScreenLoader::Instance->_attentePoints[i]->color().a > 0.9f) return static_cast<int>(i);
        return -1;
    };
    const int avant = allume();
    EXPECT_GE(avant, 0);
    run(0.35);
    EXPECT_NE(allume(), avant) << "the dots run";
    ScreenLoader::HideOverlay();
    // The mark follows the overlay on the next frame, so one is run before reading it.
    frames(1);
    EXPECT_FALSE(ScreenLoader::AttenteShown());
    ScreenLoader::ShowOverlay();
    // Had the time of the first showing been kept, the mark would already be up here. It is absent
    // at 0.3 s and present at 0.9 s of the new showing.
    run(0.3);
    EXPECT_FALSE(ScreenLoader::AttenteShown()) << "counted again from the new showing";
    run(0.6);
    EXPECT_TRUE(ScreenLoader::AttenteShown());
    ScreenLoader::HideOverlay();
    frames(1);
}

}  // namespace
