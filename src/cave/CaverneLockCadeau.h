#pragma once
#include <memory>
#include <string>

#include "app/ImageLoader.h"
#include "cave/ModelCadeauCaverne.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

class Infobulle;

// One tile of the locked cave's carousel: the gift's picture, its value and
// its description in a tooltip.
class CaverneLockCadeau : public platform::Component {
public:
    std::shared_ptr<ModelCadeauCaverne> Data;
    platform::Ref<platform::ui::RichTextLabel> prix;
    platform::Ref<platform::ui::Image> image;
    platform::Ref<Infobulle> infobulle;
    TexturePtr imageTex;
    bool imageOK = false;
    bool isAwake = false;
    // Runs once, when the picture is shown (or at once for a gift without one).
    platform::Callback ImgLoaded;

    // The tile template: a frame, the picture, the value and the tooltip.
    static platform::GameObject* Template(platform::GameObject* parent, const std::string& name);
    // A tile named "CaverneLockCadeau <id>" under parent at the anchored position.
    static CaverneLockCadeau* GetCadeau(platform::GameObject* parent, platform::ui::Vec2 position,
                                        std::shared_ptr<ModelCadeauCaverne> data, int id, platform::Callback imgLoaded);

    void SetData(std::shared_ptr<ModelCadeauCaverne> data, platform::Callback imgLoaded);
    void DoSetData();
    void ImageLoaded(const TexturePtr& texture);
    void SetImage();
    void UpdateItem();
    void CloseInfo();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void signalerCharge();
};
