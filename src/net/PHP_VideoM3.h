#pragma once
#include "net/PHP_Base.h"

// A rewarded video was watched to the end.
class PHP_VideoM3 : public PHP_Base {
public:
    PHP_VideoM3() : PHP_Base(ActionsServeur::SERVICE_VIDEOS_M3) {}

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
