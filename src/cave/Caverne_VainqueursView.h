#pragma once
#include "app/PlaceholderView.h"

// The winners showcase (for now its name on the generated background).
class Caverne_VainqueursView : public Views::PlaceholderView<Caverne_VainqueursView> {};
