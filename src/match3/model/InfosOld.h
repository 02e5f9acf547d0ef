#pragma once
#include "platform/Json.h"

// One state of a lost level, kept so the lost level can be shown again with
// the out-of-moves offer and then put back.
struct InfosOld {
    bool champi_actif = false;
    int vie_quant = 0;
    int vie_next = 0;
    int niveau = 0;
    int round = 0;

    InfosOld() = default;
    // Missing values stay false or 0. A champi_actif that is not a text, or a
    // number that does not convert, throws (the reply is then refused whole).
    explicit InfosOld(const platform::Json* d);

    friend bool operator==(const InfosOld&, const InfosOld&) = default;
};
