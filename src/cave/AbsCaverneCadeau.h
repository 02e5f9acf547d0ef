#pragma once
#include <memory>
#include <string>

#include "app/ImageLoader.h"
#include "cave/ModelCadeauCaverne.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

class Infobulle;

// A tile of the open cave's grid: the gift's picture, value, piggy-bank gauge
// and tooltip. It also plays the cave's two moments: the gauge flash of a
// spend and the celebration of a gift that leaves "locked".
class AbsCaverneCadeau : public platform::Component {
public:
    static constexpr int TEXTE_BANDEAU = 71;

    std::shared_ptr<ModelCadeauCaverne> Data;
    int Id = -1;
    platform::Ref<platform::ui::RichTextLabel> prix;
    platform::Ref<platform::ui::Image> image;
    platform::Ref<Infobulle> infobulle;
    platform::Ref<platform::ui::RichTextLabel> infobulleTexte;
    platform::Ref<platform::ui::RichTextLabel> BandeauTXT;
    platform::Ref<platform::GameObject> BandeauObj;
    platform::Ref<platform::GameObject> JaugeEntiere;
    platform::Ref<platform::ui::Image> JaugeFill;
    float ValueFill = 0;
    platform::Ref<platform::ui::RichTextLabel> TexteDansLaJauge;
    platform::Ref<platform::ui::Image> Overlay;
    platform::Ref<platform::ui::Image> JaugeOverlay;
    // The unlocked state was celebrated, or already reached when the tile was made.
    bool DejaWon = false;
    bool HaveToPlayAnimUnlocked = false;
    platform::Ref<platform::GameObject> FXmoreone;
    platform::Ref<platform::GameObject> LoadingFx;
    platform::Ref<platform::ui::CanvasGroup> CanvasGroupeFX;
    platform::Ref<platform::ui::RectTransform> RectFX;
    TexturePtr imageTex;
    bool imageOK = false;
    bool isAwake = false;
    platform::Callback ImgLoaded;

    // A copy of the template named "CaverneCadeau <id>" under parent, bound to
    // its gift and placed at the anchored position.
    static AbsCaverneCadeau* GetCadeau(platform::GameObject* (*modele)(platform::GameObject*, const std::string&),
                                       platform::GameObject* parent, platform::ui::Vec2 position,
                                       std::shared_ptr<ModelCadeauCaverne> data, int id, platform::Callback imgLoaded);

    // The gauge's fill: unlock / prix while locked, full otherwise; a gift
    // without a value fills to nothing while locked.
    static float Remplissage(const ModelCadeauCaverne& g);
    // "$ 12 / 50": the gauge's label.
    static std::string TexteJauge(const ModelCadeauCaverne& g);
    // The shortest decimal form of a float (50 for 50.0, 49.99 for 49.99).
    static std::string Court(float v);

    void SetData(std::shared_ptr<ModelCadeauCaverne> data, platform::Callback imgLoaded, int id);
    void DoSetData();
    void ImageLoaded(const TexturePtr& texture);
    void SetImage();

    virtual void UpdateItem();
    virtual void UpdateMonBouton() {}
    virtual void BoutonsActivation(bool) {}
    // Plays the pending celebration; true when there was one.
    virtual bool AnimUnLock(bool /*HaveToReplace*/) { return false; }
    // Scrolls the grid to this gift.
    virtual void ReplacementContent();

    void Fade();
    void JoueFXFadeCadeauUnlocked();
    void ClignotementJauge(bool state);
    void ReinitFX();
    void CloseInfo();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void clignoteVrai() { ClignotementJauge(true); }
    void clignoteFaux() { ClignotementJauge(false); }
    void overlayRetour();
    void rectRetour();
    void boutonApresFlash() { UpdateMonBouton(); }
    void signalerCharge();
};
