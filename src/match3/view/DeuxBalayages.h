#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class LoupiouteAllumage;

// A row of lights round a bonus display, lit by two sweeps side by side: one
// from the first light, one from the middle, a light every 75 ms (55 ms in
// triple mode). One sweep runs per kind of display, started by the first
// display that shows and run on the lights of the one that showed last; if
// the display carrying it goes, the next display to show starts it again.
// The sweep keeps one timer of its own, whatever the number of lights.
class DeuxBalayages : public platform::Component {
public:
    static constexpr float TempsDecallage = 0.075f;
    static constexpr float TempsDecallageTriple = 0.055f;

    std::vector<platform::Ref<LoupiouteAllumage>> MesLoupioutes;

    // Starts a pass at Speed seconds a light; the pass starts the next.
    void AllumeLesHelices(float Speed);

protected:
    // What one kind of display shares across its displays.
    struct Registre {
        platform::Ref<DeuxBalayages> enregistre;  // whose lights the sweeps light
        platform::Ref<DeuxBalayages> porteur;     // whose timer runs the sweeps
    };
    virtual Registre& registre() = 0;
    void Start() override;

private:
    const std::vector<platform::Ref<LoupiouteAllumage>>& lumieres();
    // Lights the pass's next pair, or starts the next pass once this one's time is up.
    void pas();
    void programmer();
    float vitesse_ = TempsDecallage, vitesseSuivante_ = TempsDecallage;
    int paire_ = 0;
    float ecoule_ = 0;  // seconds since the pass started, as scheduled
};
