#pragma once
#include "app/PlaceholderView.h"

// The social hub (for now its name on the generated background).
class SocialView : public Views::PlaceholderView<SocialView> {};
