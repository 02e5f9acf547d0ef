/*
 * Builds and fills one tile of the locked cave. GetCadeau makes the template switched off, gives
 * it its data and position, then turns it on. The picture comes through the image loader shared
 * with CaverneLockedCadeaux, while the value and the description are written by UpdateItem once
 * the tile is awake. Picture and waking can come in either order, so imageTex, imageOK and isAwake
 * record what has happened. ImgLoaded tells the owner once that the tile has its picture or needs
 * none.
 */
#include "cave/CaverneLockCadeau.h"

#include "cave/CaverneLockedCadeaux.h"
#include "ui/InfobulleZone.h"
#include "foundation/ExtensionsMethods.h"
#include "net/ModelPrincipal.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/PlaceholderArt.h"
#include "ui/BoutonIcones.h"
#include "ui/Infobulle.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using SceneBuilding::rect;
using SceneBuilding::rgb;

GameObject* CaverneLockCadeau::Template(GameObject* parent, const std::string& name) {
    GameObject* o = rect(parent, name, {190, 230}, {});
    // Stays off while its parts are put together; GetCadeau turns it on at the end.
    o->SetActive(false);
    SceneBuilding::addImage(SceneBuilding::stretched(o, "Cadre"), "panel/popup");
    // The gift sign starts fully transparent, so nothing shows in the frame while a picture is on
    // its way.
    GameObject* photo = rect(o, "Image", {160, 160}, {0, 22});
    SceneBuilding::addImage(photo, platform::ArtCatalog::iconSprite(BoutonIcones::CADEAU), rgb(255, 255, 255, 0))
        ->setRaycastTarget(false);
    GameObject* bandeau = rect(o, "Bandeau", {170, 48}, {0, -84});
    SceneBuilding::addImage(bandeau, "panel/header");
    auto* l = SceneBuilding::stretched(bandeau, "Prix")->addComponent<RichTextLabel>();
    l->setFontSize(30);
    l->setColor(Color::white());
    l->setAlignment(platform::TextAlign::Center);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setMaterial("BubCyrilic_OutlineShadow");
    l->setAutoSize(true);
    l->setFontSizeRange(16, 30);
    l->setWordWrap(false);
    l->setRaycastTarget(false);
    // Pressing the picture shows the description over it, inside the carousel's mask.
    Infobulle* ib = InfobulleZone::Construire(o, {160, 160}, {0, 22}, {184, 150}, {0, 0}, 22).bulle;
    ib->CaverneLockedIB = true;
    // Added last, when the parts its references point to exist.
    auto* tile = o->addComponent<CaverneLockCadeau>();
    tile->image = photo->getComponent<platform::ui::Image>();
    tile->prix = l;
    tile->infobulle = ib;
    return o;
}

CaverneLockCadeau* CaverneLockCadeau::GetCadeau(GameObject* parent, platform::ui::Vec2 position,
                                                std::shared_ptr<ModelCadeauCaverne> data, int id,
                                                platform::Callback imgLoaded) {
    GameObject* o = Template(parent, "CaverneLockCadeau " + std::to_string(id));
    auto* tile = o->getComponent<CaverneLockCadeau>();
    // Data goes in before SetActive, so Awake finds it and fills the tile.
    tile->SetData(std::move(data), std::move(imgLoaded));
    auto& rt = RectTransform::of(*o);
    rt.setAnchoredPosition(position);
    ExtensionsMethods::SetLocalZ(rt, 200);
    ExtensionsMethods::SetScale(rt, 1);
    o->SetActive(true);
    return tile;
}

void CaverneLockCadeau::Awake() {
    const bool sansImage = Data && Data->GetURL().empty();
    if (auto* img = image.get()) img->setColor(sansImage ? Color::white() : rgb(255, 255, 255, 0));
    isAwake = true;
    // SetData leaves the texts alone until the tile is awake, so data received earlier is written
    // here.
    if (Data) DoSetData();
}

void CaverneLockCadeau::OnDestroy() {
    // A download still waiting in the shared pool has no tile to reach.
    CaverneLockedCadeaux::imageLoader().Remove(ImageLoader::OnComplete::bind<&CaverneLockCadeau::ImageLoaded>(this));
    if (auto* img = image.get()) ExtensionsMethods::DestroyTexture(img);
}

void CaverneLockCadeau::SetData(std::shared_ptr<ModelCadeauCaverne> data, platform::Callback imgLoaded) {
    // Stored before anything else because the branch without a picture reports through it during
    // this very call.
    ImgLoaded = std::move(imgLoaded);
    Data = std::move(data);
    const std::string url = Data ? Data->GetURL() : std::string();
    if (!url.empty())
        CaverneLockedCadeaux::imageLoader().AddToLoad(url, ImageLoader::OnComplete::bind<&CaverneLockCadeau::ImageLoaded>(this),
                                                     {}, true, false, true);
    else {
        // Nothing to wait for: a gift without a picture shows the gift sign and counts as shown.
        if (auto* img = image.get()) img->setColor(Color::white());
        signalerCharge();
    }
    // Before Awake this is skipped and Awake does the same work; afterwards new data must be
    // written at once.
    if (isAwake) DoSetData();
}

void CaverneLockCadeau::DoSetData() {
    // Picks up a texture that came when there was no image to put it in.
    if (imageTex && image) SetImage();
    UpdateItem();
}

void CaverneLockCadeau::ImageLoaded(const TexturePtr& texture) {
    // The texture is kept even when the image is missing, so that DoSetData can still use it.
    imageTex = texture;
    if (image) SetImage();
}

void CaverneLockCadeau::SetImage() {
    // Both ImageLoaded and DoSetData lead here; imageOK makes the first success the only one, so
    // the picture is set and reported once.
    if (imageOK || !imageTex) return;
    imageOK = true;
    if (auto* img = image.get()) {
        img->setColor(Color::white());
        ExtensionsMethods::ChangerTexture(img, imageTex, true, true);
    }
    signalerCharge();
}

void CaverneLockCadeau::signalerCharge() {
    // Moved out and emptied before the call, so a second signal, even one raised from inside the
    // callback, finds nothing to run.
    auto cb = std::move(ImgLoaded);
    ImgLoaded = {};
    if (cb) cb();
}

void CaverneLockCadeau::UpdateItem() {
    if (!Data) return;
    if (auto* p = prix.get()) p->setText(ModelPrincipal::FormatCurrency(static_cast<std::int32_t>(Data->prix), true));
    // A gift without a description text gets an empty tooltip, which also clears what an earlier
    // gift left there.
    if (auto* ib = infobulle.get()) ib->SetText(Data->info.GetTexte().value_or(""));
}

void CaverneLockCadeau::CloseInfo() {
    if (auto* ib = infobulle.get()) ib->MasquerInfoDirect();
}
