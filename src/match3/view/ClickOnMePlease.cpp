/*
 * Turns a tap into GestionTuto::SwapRequested, but only while the help's animation runs.
 */
#include "match3/view/ClickOnMePlease.h"

#include "match3/view/GestionTuto.h"

void ClickOnMePlease::OnPointerClick(platform::ui::PointerEventData&) {
    if (GestionTuto::AnimTutoEnCours) GestionTuto::SwapRequested = true;
}
