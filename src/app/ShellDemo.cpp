/*
 * Builds the loading scene, sets the built-in French texts, then plays a short script of screen
 * changes through timers. The scene has to exist before the loader is shown, and the timed steps
 * run after build has returned.
 */
#include "app/ShellDemo.h"

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/ViewManager.h"
#include "foundation/SetTimeout.h"
#include "platform/Engine.h"

namespace {

using platform::Callback;

void afficherHome() {
    ScreenLoader::PrepareChargementDeVueSimple();
    GameController::AfficherVue(Scenes::Home);
}

void quitterHome() {
    ScreenLoader::PrepareChargementDeVueAppelServeur(0);
    GameController::PreparerFermetureDeVue();
}

void repondre() { GameController::AfficherVue(Scenes::Match3); }

void dialogue() {
    // Both actions are empty: the buttons that ViewManager makes close the dialog on click, which
    // is enough here.
    ViewManager::AffichePopupOuiNon("Quitter", "Voulez-vous vraiment quitter la partie ?", "Oui", {}, "Non", {});
}

}  // namespace

bool ShellDemo::build(platform::Engine& engine, std::string_view mode) {
    // Tested before anything is built, so an unknown mode changes nothing.
    if (mode != "loading" && mode != "switch" && mode != "dialog") return false;
    // A placeholder screen copies this value while it is built, so it is set before the first
    // timer loads Home.
    ShellTemplates::placeholderExit = 0.5f;
    ShellTemplates::BuildLoadingScene(engine);
    // The built-in French texts, as the start-up parses them.
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
    GameController::_txtLoaded = true;
    if (mode == "loading") {
        ScreenLoader::ShowLoaderFast(false, true);
        return true;
    }
    // The start-up is taken as complete: the screens may change.
    GameController::InitCanceled = false;
    ScreenLoader::ShowLoaderFast(false, true);
    SetTimeout::Add(Callback::bindStatic<&afficherHome>(), 0.1f);
    if (mode == "switch") {
        // The exit starts at 2.5 s and Match3 is asked for at 3.0 s; the gap plays the part of the
        // server's answer time.
        SetTimeout::Add(Callback::bindStatic<&quitterHome>(), 2.5f);
        SetTimeout::Add(Callback::bindStatic<&repondre>(), 3.0f);
    } else {
        SetTimeout::Add(Callback::bindStatic<&dialogue>(), 2.0f);
    }
    return true;
}
