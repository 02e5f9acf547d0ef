#pragma once
#include "match3/view/DeuxBalayages.h"

// The lights round the completed bonus's badge, swept from two ends at once.
class LoupiotesBONUS : public DeuxBalayages {
protected:
    Registre& registre() override { return registre_; }

private:
    static inline Registre registre_{};
};
