#pragma once
#include "app/PlaceholderView.h"

// The match-3 screen (for now its name on the generated background).
class Match3View : public Views::PlaceholderView<Match3View> {};
