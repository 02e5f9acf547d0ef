#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/ClickListeners.h"

// The standard button: a skin chosen by colour and border size, an optional
// icon beside the label or alone, hover and press scaling with a moving shadow,
// blinking between colours, and two click listener lists. It plays no sound.
// Its children (skin image, icon, label, click zone) are given by its template;
// without them the button never becomes ready and ignores everything.
class BoutonBase : public platform::Component,
                   public ClickListenerHost,
                   public platform::ui::IPointerEnterHandler,
                   public platform::ui::IPointerExitHandler,
                   public platform::ui::IPointerClickHandler,
                   public platform::ui::IPointerDownHandler,
                   public platform::ui::IPointerUpHandler {
public:
    using Vec2 = platform::ui::Vec2;
    using Vec3 = platform::ui::Vec3;

    static constexpr int IconMaxSize = 60;
    static constexpr int MarginTop = 8, MarginBottom = 8, MarginLeft = 8, MarginRight = 8;

    // --- set by the template
    int ID = 0;
    platform::Ref<platform::ui::Image> shadowImg;
    platform::Ref<platform::ui::RectTransform> shadow;
    platform::Ref<platform::GameObject> click_zone, image, icon, text;
    int color = BoutonColors::JAUNE;
    int taille = BoutonColors::MEDIUM;
    Vec2 tailleZoneDeClick{0, 0};
    int icone = BoutonIcones::NONE;
    int icon_max_size = IconMaxSize;
    int icon_margin_top = MarginTop, icon_margin_bottom = MarginBottom;
    int icon_margin_left = MarginLeft, icon_margin_right = MarginRight;
    // Room kept between the label and the skin's edge, on each side (x) and
    // above and below (y), on top of the margins the icon takes.
    platform::ui::Vec2 labelPadding{0, 0};
    bool no_text = false;
    bool iconeADroite = false;
    std::vector<int> _clignoteColors;
    bool _mustClignote = false;
    float _clignoteSpeed = 0.1f;

    // --- operations
    void SetText(const std::string& value);
    void SetColor(int newColor, int newTaille = BoutonColors::UNDEFINED, bool updateButonColor = true);
    void SetNoText(bool value, bool setNow = true);
    void SetIcone(int newIcone);
    void SetClignoteColors(std::vector<int> colors) { _clignoteColors = std::move(colors); }
    void SetClignoteColorsList(std::vector<int> colors) { _clignoteColors = std::move(colors); }
    void SetClignote(bool value);
    void SetClignoteSpeed(float value) { _clignoteSpeed = value; }


    // Whether clicks are accepted (the component switch is clickable()).
    bool enabled() const { return _enabled; }
    void setEnabled(bool value);
    bool clickable() const { return Component::enabled(); }
    void setClickable(bool v) { Component::setEnabled(v); }
    bool IsAwake() const { return isAwake; }
    bool IsOver() const { return isOver; }
    bool IsShadowOver() const { return isShadowOver; }
    Vec3 InitialScale() const { return initialScale_; }
    // The label margins (left, top, right, bottom), applied as the label's inset.
    const std::array<float, 4>& LabelMargins() const { return labelMargins_; }
    int AppliedColor() const { return _appliedColor; }
    platform::ui::RichTextLabel* Texte() const { return texte.get(); }

    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
    void OnPointerClick(platform::ui::PointerEventData& e) override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

protected:
    void Awake() override;
    // A button added to an active object wakes before its parts are wired: it
    // wakes again at its start, so it still takes its label and its clicks.
    void Start() override {
        if (!isAwake) Awake();
        applyWaitingText();
    }
    // A state set while the button was hidden reaches the toolkit button when it shows.
    void OnEnable() override {
        if (isAwake) setEnabled(_enabled);
    }
    void Update() override;
    void OnDestroy() override;

private:
    void applyWaitingText();
    void setLabelMargins(float left, float top, float right, float bottom);
    void shadowOver(bool over);
    void setScaleFactor(float f);
    platform::ui::RectTransform* rectParent();

    bool isOver = false;
    Vec3 initialScale_{1, 1, 1};
    platform::Ref<platform::ui::RichTextLabel> texte;
    double _clignoteTime = 0;
    int _clignoteFrame = 0;
    platform::Ref<platform::ui::RectTransform> _rectParent;
    bool isAwake = false;
    std::optional<std::string> _txtWaiting;
    bool _enabled = true;
    int _appliedColor = -100, _appliedTaille = -100, _appliedIcone = -100;
    bool _appliedNoText = false;
    bool isShadowOver = false;
    std::array<float, 4> labelMargins_{0, 0, 0, 0};
};
