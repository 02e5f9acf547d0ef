#pragma once
// Every screen behaviour of the screen-id table.
#include "cave/AchatPPView.h"
#include "cave/CadeauView.h"
#include "cave/CadeauxLockView.h"
#include "cave/CadeauxView.h"
#include "cave/Caverne_VainqueursView.h"
#include "cave/PreCadeauxView.h"
#include "home/HomeView.h"
#include "match3/view/Match3View.h"
#include "social/SocialView.h"
