/*
 * Drives one gift tile from creation to destruction. GetCadeau copies a template, gives it its
 * gift through SetData, then activates it, which leads to Awake and the first UpdateItem; from
 * then on SetData redraws at once. The picture comes separately: the shared loader calls
 * ImageLoaded, SetImage applies it and the owner's callback is fired. The flashes are chains of
 * tweens and delayed calls with durations tuned to each other, so changing one means checking the
 * others.
 */
#include "cave/AbsCaverneCadeau.h"

#include <charconv>

#include "cave/CadeauxViewElements.h"
#include "cave/CaverneCadeaux.h"
#include "cave/CaverneLockedCadeaux.h"
#include "foundation/ExtensionsMethods.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/Infobulle.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
namespace tween = platform::tween;

namespace {
// The states that count as won: the banner shows and the gauge goes. ETAT_OUVERT is not among
// them; it lights the gauge's overlay instead.
bool estGagne(const std::string& e) {
    return e == ModelCadeauCaverne::ETAT_ATTENTE_DOCUMENTS || e == ModelCadeauCaverne::ETAT_DOC_OK ||
           e == ModelCadeauCaverne::ETAT_ENVOYE;
}
}  // namespace

AbsCaverneCadeau* AbsCaverneCadeau::GetCadeau(GameObject* (*modele)(GameObject*, const std::string&), GameObject* parent,
                                              platform::ui::Vec2 position, std::shared_ptr<ModelCadeauCaverne> data,
                                              int id, Callback imgLoaded) {
    // The template comes inactive: the tile wakes with its data already set.
    GameObject* o = modele(parent, "CaverneCadeau " + std::to_string(id));
    auto* tile = o->getComponent<AbsCaverneCadeau>();
    tile->SetData(std::move(data), std::move(imgLoaded), id);
    ExtensionsMethods::SetScale_Anchored_AndNullify(platform::ui::RectTransform::of(*o), 1, position.x, position.y);
    o->SetActive(true);
    return tile;
}

float AbsCaverneCadeau::Remplissage(const ModelCadeauCaverne& g) {
    if (g.etat != ModelCadeauCaverne::ETAT_NORMAL) return 1;
    // Tested first so that the division never meets zero. A gift worth 50 with 12 unlocked fills
    // to 0.24; 60 unlocked is held at 1, a negative amount at 0.
    if (!(g.prix > 0)) return 0;
    const float f = static_cast<float>(g.unlock) / g.prix;
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

std::string AbsCaverneCadeau::Court(float v) {
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // with a point whatever the locale.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

std::string AbsCaverneCadeau::TexteJauge(const ModelCadeauCaverne& g) {
    const std::string valeur = Court(g.prix);
    // Past ETAT_NORMAL the amount is the value itself, in step with the full gauge: 12 unlocked of
    // 50 then reads "$ 50 / 50".
    const std::string montant = g.etat == ModelCadeauCaverne::ETAT_NORMAL ? std::to_string(g.unlock) : valeur;
    return "$ " + montant + " / " + valeur;
}

void AbsCaverneCadeau::Awake() {
    // A gift without a picture shows the gift sign at once; the others fade in with theirs.
    if (auto* img = image.get()) ExtensionsMethods::SetAlpha(*img, Data && Data->GetURL().empty() ? 1.f : 0.f);
    isAwake = true;
    // What the tile shows when it wakes is never celebrated: only a gift that
    // is locked at one refresh and not at a later one.
    DejaWon = true;
    if (Data) DoSetData();
    ClignotementJauge(false);
}

void AbsCaverneCadeau::OnDestroy() {
    // The loader was given this object's address in SetData; the same method and object take it
    // out, or a late picture would call a destroyed tile.
    CaverneLockedCadeaux::imageLoader().Remove(ImageLoader::OnComplete::bind<&AbsCaverneCadeau::ImageLoaded>(this));
    if (auto* img = image.get()) ExtensionsMethods::DestroyTexture(img);
}

void AbsCaverneCadeau::SetData(std::shared_ptr<ModelCadeauCaverne> data, Callback imgLoaded, int id) {
    ImgLoaded = std::move(imgLoaded);
    Id = id;
    Data = std::move(data);
    const std::string url = Data ? Data->GetURL() : std::string();
    if (!url.empty())
        CaverneLockedCadeaux::imageLoader().AddToLoad(url, ImageLoader::OnComplete::bind<&AbsCaverneCadeau::ImageLoaded>(this),
                                                     {}, true, false, true);
    else {
        if (auto* img = image.get()) img->setColor(Color::white());
        if (auto* l = LoadingFx.get()) l->SetActive(false);
    }
    if (isAwake) DoSetData();
}

void AbsCaverneCadeau::DoSetData() {
    if (imageTex && image) SetImage();
    UpdateItem();
}

void AbsCaverneCadeau::ImageLoaded(const TexturePtr& texture) {
    imageTex = texture;
    if (auto* l = LoadingFx.get()) gameObject().engine().destroy(l);
    if (image) SetImage();
}

void AbsCaverneCadeau::SetImage() {
    // The first texture applied sets imageOK, and later calls neither change the picture nor
    // signal again. A null texture leaves it unset, so a later one can still be shown.
    if (imageOK || !imageTex) return;
    imageOK = true;
    if (auto* img = image.get()) {
        img->setColor(Color::white());
        ExtensionsMethods::ChangerTexture(img, imageTex, true, true);
    }
    signalerCharge();
}

void AbsCaverneCadeau::signalerCharge() {
    // Emptied before the call, so the owner hears of the picture once and a callback that calls
    // SetData can store a new one without losing it here.
    auto cb = std::move(ImgLoaded);
    ImgLoaded = {};
    if (cb) cb();
}

void AbsCaverneCadeau::UpdateItem() {
    if (!Data) return;
    const ModelCadeauCaverne& g = *Data;
    if (auto* p = prix.get()) p->setText(ModelPrincipal::FormatCurrency(static_cast<std::int32_t>(g.prix), true) + "*");
    if (auto* t = infobulleTexte.get()) t->setText(g.info.GetTexte().value_or(""));
    if (auto* t = TexteDansLaJauge.get()) t->setText(TexteJauge(g));
    if (auto* t = BandeauTXT.get()) t->setText(ModelTexte::GetTexte(TEXTE_BANDEAU).value_or(""));
    ValueFill = Remplissage(g);
    if (auto* f = JaugeFill.get()) {
        // A refresh can come within the 0.25 s of the previous fill; that tween is stopped so that
        // two do not pull the gauge to different values.
        tween::kill(f, false);
        tween::fillAmount(*f, ValueFill, 0.25f);
    }
    const bool gagne = estGagne(g.etat);
    if (auto* b = BandeauObj.get()) b->SetActive(gagne);
    if (gagne)
        if (auto* j = JaugeEntiere.get()) j->SetActive(false);
    if (auto* j = JaugeOverlay.get()) j->gameObject().SetActive(g.etat == ModelCadeauCaverne::ETAT_OUVERT);
}

void AbsCaverneCadeau::ReplacementContent() {
    auto* c = CadeauxViewElements::MonContentStatic.get();
    if (!c || !Data) return;
    const int rangs = CaverneCadeaux::NBrangees > 0 ? CaverneCadeaux::NBrangees : 1;
    auto& rt = platform::ui::RectTransform::of(*c);
    // Position 6 with 2 rows is column 3, counted from 0: (3 - 1) * -187 gives x = -374. Column 1
    // sits at x = 0 and column 0 at 187; y is kept.
    rt.setAnchoredPosition({static_cast<float>((Data->position / rangs) - 1) * -187.f, rt.anchoredPosition().y});
}

void AbsCaverneCadeau::Fade() {
    if (!Data || Data->etat != ModelCadeauCaverne::ETAT_NORMAL) return;
    if (auto* r = RectFX.get()) tween::anchorPosY(*r, 50, 0.52f);
    if (auto* g = CanvasGroupeFX.get()) tween::fade(*g, 1, 0.41f);
    if (auto* o = Overlay.get()) {
        tween::fade(*o, 0.75f, 0.35f);
        // The overlay rises for 0.35 s, holds for 0.36 s and fades from 0.71 s to 0.96 s, when
        // ReinitFX starts the return.
        tween::fade(*o, 0, 0.25f).setDelay(0.36f + 0.35f).onComplete(Callback::bind<&AbsCaverneCadeau::ReinitFX>(this));
    }
}

void AbsCaverneCadeau::ReinitFX() {
    if (auto* g = CanvasGroupeFX.get()) tween::fade(*g, 0, 0.25f);
    // Longer than the 0.25 s fade-out, so the rect goes back once its group is invisible.
    tween::delayedCall(0.35f, Callback::bind<&AbsCaverneCadeau::rectRetour>(this)).setTarget(this);
}

void AbsCaverneCadeau::rectRetour() {
    if (auto* r = RectFX.get()) tween::anchorPosY(*r, 0, 0.05f);
}

void AbsCaverneCadeau::JoueFXFadeCadeauUnlocked() {
    if (auto* o = Overlay.get()) tween::fade(*o, 0.95f, 0.35f);
    // The button changes at 0.38 s, just after the overlay reaches 0.95, and the overlay starts to
    // leave at 0.43 s: the swap is hidden by the flash.
    tween::delayedCall(0.38f, Callback::bind<&AbsCaverneCadeau::boutonApresFlash>(this)).setTarget(this);
    tween::delayedCall(0.43f, Callback::bind<&AbsCaverneCadeau::overlayRetour>(this)).setTarget(this);
}

void AbsCaverneCadeau::overlayRetour() {
    if (auto* o = Overlay.get()) tween::fade(*o, 0, 0.28f);
}

// Blinks in a 0.7 s cycle: true fades out, then calls back with false, which fades in and calls
// back with true. The argument only picks the first direction; false does not stop the blinking.
void AbsCaverneCadeau::ClignotementJauge(bool state) {
    auto* j = JaugeOverlay.get();
    if (!j) return;
    // The loop is held by the overlay's tween: it ends with the tile.
    tween::fade(*j, state ? 0.f : 1.f, 0.35f)
        .onComplete(state ? Callback::bind<&AbsCaverneCadeau::clignoteFaux>(this)
                          : Callback::bind<&AbsCaverneCadeau::clignoteVrai>(this));
}

void AbsCaverneCadeau::CloseInfo() {
    if (auto* ib = infobulle.get()) ib->MasquerInfoDirect();
}
