#pragma once
#include "app/PlaceholderView.h"

// The opened gift cave (for now its name on the generated background).
class CadeauxView : public Views::PlaceholderView<CadeauxView> {};
