#pragma once
#include "app/PlaceholderView.h"

// The home screen (for now its name on the generated background).
class HomeView : public Views::PlaceholderView<HomeView> {};
