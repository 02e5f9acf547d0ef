/*
 * Keeps a title's two texts, its lights and the timer behind the swap. The lights start by
 * themselves when autoStart is set, and destruction goes through StopLights().
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/UIMovieClip.h"

// A title that alternates between two texts under a row of chaser lights.
class TitreChenillard : public platform::Component {
public:
    platform::Ref<platform::ui::RichTextLabel> texte;
    std::vector<platform::Ref<UIMovieClip>> lights;
    // Time the swap timer must pass, not merely reach, before the text changes.
    float alternanceTitre = 1;
    bool autoStart = true;

    void SetTitre(const std::string& titre);
    void SetTitre2(const std::string& titre2) { _titre2 = titre2; }
    void StartLights(int seed);
    void StopLights();

    bool Started() const { return _started; }

protected:
    void Start() override {
        if (autoStart) StartLights(9);
    }
    void Update() override;
    void OnDestroy() override { StopLights(); }

private:
    void show(const std::string& s) {
        // An unset label is skipped; the text stays stored for a later call.
        if (auto* t = texte.get()) t->setText(s);
    }
    bool _started = false;
    bool _titreActu = false;
    std::string _titre1, _titre2;
    float _time = 0;
};
