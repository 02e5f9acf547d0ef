#pragma once
#include "net/PHP_Base.h"

// Collects the lives that friends sent.
class PHP_Match3_Vie : public PHP_Base {
public:
    PHP_Match3_Vie() : PHP_Base(ActionsServeur::RECEPTION_VIE) {}
};
