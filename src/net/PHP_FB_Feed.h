#pragma once
#include "net/PHP_Base.h"

// Reports a completed share, with its share type.
class PHP_FB_Feed : public PHP_Base {
public:
    PHP_FB_Feed() : PHP_Base(ActionsServeur::FB_FEED) {}

    int type = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
