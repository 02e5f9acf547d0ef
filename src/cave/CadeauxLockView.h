#pragma once
#include "app/PlaceholderView.h"

// The locked gift cave (for now its name on the generated background).
class CadeauxLockView : public Views::PlaceholderView<CadeauxLockView> {};
