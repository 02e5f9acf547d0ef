#pragma once
#include "app/PlaceholderView.h"

// The paginated winners list (for now its name on the generated background).
class PreCadeauxView : public Views::PlaceholderView<PreCadeauxView> {};
