#pragma once
#include "app/PlaceholderView.h"

// One gift's screen (for now its name on the generated background).
class CadeauView : public Views::PlaceholderView<CadeauView> {};
