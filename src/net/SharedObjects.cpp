#include "net/SharedObjects.h"

namespace {
bool gEtatSon = true;
}

bool SharedObjects::EtatSon() { return gEtatSon; }
void SharedObjects::SetEtatSon(bool etat) { gEtatSon = etat; }
