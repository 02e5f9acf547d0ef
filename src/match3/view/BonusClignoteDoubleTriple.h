#pragma once
#include "platform/Component.h"

// A marker the bonus panel's double-and-triple display carries; it has no
// behaviour of its own.
class BonusClignoteDoubleTriple : public platform::Component {};
