#pragma once
#include "app/PlaceholderView.h"

// The PP exchange (for now its name on the generated background).
class AchatPPView : public Views::PlaceholderView<AchatPPView> {};
