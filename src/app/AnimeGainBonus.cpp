/*
 * Plays a gain as a chain of timed steps. StartGain ends any gain still running and resets the
 * visuals, then Step0 to Step3 each start tweens and book the next step through SetTimeout, until
 * StepFin hides the object and runs the caller's completion. While enCours_ is true a completion
 * is still owed, so every path that ends a gain lowers the flag and moves the callback out before
 * running or queueing it. Completions that can't run on an instance wait in a static queue, which
 * outlives the instances.
 */
#include "app/AnimeGainBonus.h"

#include "app/ShellServices.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Canvas;
using platform::ui::CanvasGroup;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
namespace tw = platform::tween;

namespace {
// The icon slides from 0 to -115 while the text slides from 245 to 68, so the pair opens out from
// a centred icon.
constexpr float TEXTE_X_DEPART = 245, TEXTE_X = 68, ICONE_X = -115;

// Null when the root, the child or the component is missing; lier then leaves that reference empty
// and the steps skip its part.
template <class T>
T* de(GameObject* racine, const char* chemin) {
    GameObject* o = racine ? racine->findChild(chemin) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

// The object names are the paths lier searches for: renaming one here leaves its reference empty,
// and that part stops moving without an error.
void construire(GameObject& racine) {
    using SceneBuilding::rect;
    using SceneBuilding::stretch;
    using SceneBuilding::stretched;
    stretch(&racine);
    auto* c = racine.addComponent<Canvas>();
    c->setOverrideSorting(true);
    c->setSortingOrder(AnimeGainBonus::ORDRE_REPOS);
    GameObject* voile = stretched(&racine, "Overlay");
    SceneBuilding::addImage(voile, "ui/white", {0.03f, 0.02f, 0.1f, 0.88f});
    GameObject* rosace = rect(&racine, "Rosace", {760, 760}, {});
    SceneBuilding::addImage(rosace, "fx/star", {1, 0.93f, 0.55f, 1})->setRaycastTarget(false);
    GameObject* groupe = rect(&racine, "GroupeGain", {520, 200}, {});
    GameObject* icone = rect(groupe, "Image", {180, 180}, {});
    SceneBuilding::addImage(icone, platform::ArtCatalog::iconSprite(BoutonIcones::GEM))->setRaycastTarget(false);
    GameObject* texte = rect(groupe, "Texte", {300, 150}, {TEXTE_X_DEPART, 0});
    auto* l = texte->addComponent<RichTextLabel>();
    l->setFontSize(96);
    // A long amount shrinks from 96 down to 40 at the smallest instead of wrapping onto a second
    // line.
    l->setAutoSize(true);
    l->setFontSizeRange(40, 96);
    l->setWordWrap(false);
    l->setColor({1, 1, 1, 1});
    l->setAlignment(platform::TextAlign::Left);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setMaterial("BubCyrilic_OutlineShadow");
    l->setRaycastTarget(false);
    auto* anime = racine.addComponent<AnimeGainBonus>();
    anime->icosGem = platform::ArtSprites::get(platform::ArtCatalog::iconSprite(BoutonIcones::GEM));
    anime->icosCochon = platform::ArtSprites::get(platform::ArtCatalog::iconSprite(BoutonIcones::TIRELIRE));
    anime->icosJeton = platform::ArtSprites::get(platform::ArtCatalog::iconSprite(BoutonIcones::JETON));
    anime->icosChampi = platform::ArtSprites::get(platform::ArtCatalog::iconSprite(BoutonIcones::CHAMPIGNON));
}
}  // namespace

// The check makes repeated calls harmless, which Instancier relies on by calling this every time.
void AnimeGainBonus::RegisterTemplate(platform::Templates& templates) {
    if (!templates.has(NomTemplate)) templates.registerTemplate(NomTemplate, &construire);
}

GameObject* AnimeGainBonus::Instancier(GameObject* parent) {
    auto& templates = platform::Engine::current().templates();
    RegisterTemplate(templates);
    return templates.instantiate(NomTemplate, parent);
}

void AnimeGainBonus::InstallShellServices() {
    // The lambda captures nothing and looks the instance up when a gain is asked for, so it can be
    // installed before a screen exists.
    ShellServices::Get().AnimeGainGems = [](const std::string& gain) {
        StartAnimeGain(nullptr, gain, TypeGain::GEM, {}, SonsSFX::None);
    };
}

void AnimeGainBonus::Awake() {
    // A second instance of a screen stays inert: the first one plays every gain.
    if (Instance) return;
    Instance = this;
    lier();
    gameObject().SetActive(false);
}

// References already set are kept. The canvas groups are added when missing, since the template's
// builder creates none on these objects.
void AnimeGainBonus::lier() {
    GameObject* r = &gameObject();
    if (!canvas) canvas = r->getComponent<Canvas>();
    if (!overlay) overlay = r->findChild("Overlay");
    if (!rosace) rosace = r->findChild("Rosace");
    if (!groupeGain) groupeGain = r->findChild("GroupeGain");
    if (!imageGain) imageGain = de<Image>(r, "GroupeGain/Image");
    if (!texteGain) texteGain = de<RichTextLabel>(r, "GroupeGain/Texte");
    if (rosace) rect_rosace = &RectTransform::of(*rosace);
    if (groupeGain) rect_groupeGain = &RectTransform::of(*groupeGain);
    if (texteGain) rect_texteGain = &RectTransform::of(texteGain->gameObject());
    if (imageGain) rect_imageGain = &RectTransform::of(imageGain->gameObject());
    if (overlay) alpha_overlay = overlay->getOrAddComponent<CanvasGroup>();
    if (rosace) alpha_rosace = rosace->getOrAddComponent<CanvasGroup>();
    if (groupeGain) alpha_groupeGain = groupeGain->getOrAddComponent<CanvasGroup>();
}

void AnimeGainBonus::StartAnimeGain(GameObject* from, const std::string& gain, TypeGain id_ico, Callback onComplete,
                                    SonsSFX sfx) {
    if (AnimeGainBonus* a = Instance.get()) {
        a->StartGain(from, gain, id_ico, std::move(onComplete), false, 0, sfx);
        return;
    }
    Logger::LogError("AnimeGainBonus", "pas d'anime gain disponible oO");
    // Queued rather than called here, so the caller finishes its own work before its completion
    // runs.
    differer(std::move(onComplete));
}

// Several completions may queue before the timer fires; the first delivery takes them all and a
// later one finds the list empty.
void AnimeGainBonus::differer(Callback cb) {
    if (!cb) return;
    enAttente_.push_back(std::move(cb));
    SetTimeout::Add(Callback::bindStatic<&AnimeGainBonus::LivrerCompletionsEnAttente>(), 0);
}

void AnimeGainBonus::LivrerCompletionsEnAttente() {
    // The list is moved out first because a completion may call differer again, and growing the
    // vector being walked would invalidate the loop.
    auto liste = std::move(enAttente_);
    enAttente_.clear();
    for (auto& cb : liste) cb();
}

// Waiting completions are dropped here without being run.
void AnimeGainBonus::ResetForTesting() {
    enAttente_.clear();
    SetTimeout::Remove(Callback::bindStatic<&AnimeGainBonus::LivrerCompletionsEnAttente>());
    Instance = nullptr;
}

void AnimeGainBonus::StartGain(GameObject* from, const std::string& gain, TypeGain id_ico, Callback onComplete, bool,
                               int, SonsSFX sfx) {
    PrepareCanvasForAnime();
    gameObject().SetActive(true);
    clearTweens();
    // The gain this one replaces ends here, before the new one starts (and
    // so does one its completion started).
    while (enCours_) {
        // Callback and flag are cleared before the call because the completion may start another
        // gain on this instance. Example: B replaces A and A's completion starts C; enCours_ is
        // true again, so the loop runs C's completion too, and only then does B start.
        Callback ancien = std::move(onComplete_anime);
        onComplete_anime = {};
        enCours_ = false;
        // Taken before the call: once the object may be gone, only this local can be tested, not a
        // member.
        const std::weak_ptr<const void> vie = lifeToken();
        if (ancien) ancien();
        // Its completion may have destroyed the screen.
        if (vie.expired()) {
            // differer is static and touches no member, so it still works after the instance is
            // destroyed.
            differer(std::move(onComplete));
            return;
        }
        // A gain started by that completion has booked its own timer and tweens, which would
        // otherwise run alongside the new gain's.
        clearTweens();
    }
    enCours_ = true;
    ico_anime = id_ico;
    from_anime = from;
    onComplete_anime = std::move(onComplete);
    sfx_toplay = sfx;

    // Every starting value is set again, since the previous gain may have been stopped at any
    // point or have ended enlarged and transparent.
    if (alpha_overlay) alpha_overlay->setAlpha(0);
    if (rect_rosace) rect_rosace->setLocalScale({0, 0, 1});
    if (alpha_rosace) alpha_rosace->setAlpha(0);
    if (rect_groupeGain) rect_groupeGain->setLocalScale({0.3f, 0.3f, 1});
    if (alpha_groupeGain) alpha_groupeGain->setAlpha(1);
    if (texteGain) {
        texteGain->setAlpha(0);
        texteGain->setText(gain);
    }
    if (rect_texteGain) rect_texteGain->setAnchoredPosition({TEXTE_X_DEPART, rect_texteGain->anchoredPosition().y});
    if (rect_imageGain) rect_imageGain->setAnchoredPosition({0, rect_imageGain->anchoredPosition().y});
    Step0();
}

void AnimeGainBonus::Step0() {
    if (alpha_overlay) tw::fade(*alpha_overlay, 1, 0.5f);
    if (alpha_rosace) tw::fade(*alpha_rosace, 0.15f, 0.5f);
    if (rect_rosace) tw::scale(*rect_rosace, 1, 0.5f);
    if (imageGain) {
        switch (ico_anime) {
            case TypeGain::CHAMPIGNON: imageGain->setSprite(icosChampi); break;
            case TypeGain::JETON: imageGain->setSprite(icosJeton); break;
            case TypeGain::GEM: imageGain->setSprite(icosGem); break;
            case TypeGain::TIRELIRE: imageGain->setSprite(icosCochon); break;
            // An unknown type keeps the sprite already shown and the animation goes on.
            default: Logger::LogError("AnimeGainBonus", "icône de gain inconnue", static_cast<int>(ico_anime));
        }
    }
    if (rect_groupeGain) {
        RectTransform& g = *rect_groupeGain;
        g.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        g.setPivot({0.5f, 0.5f});
        Vec2 depart{0, 0};
        if (GameObject* source = from_anime.get(); source && g.gameObject().parent())
            depart = ExtensionsMethods::GetPosInOtherParent(*source, *g.gameObject().parent(), 0.5f, 0.5f, 0.5f, 0.5f);
        // With centred anchors and pivot, (0, 0) is the middle of the parent; a source object
        // replaces it with its own position converted to that parent's space.
        g.setAnchoredPosition(depart);
        g.setLocalScale({0.2f, 0.2f, 1});
        // Different eases on x and y bend the flight into a curve; the group reaches full size
        // after 0.2 s, well before it lands at 0.5 s.
        tw::anchorPosX(g, 0, 0.5f).setEase(tw::Ease::Linear);
        tw::anchorPosY(g, 0, 0.5f).setEase(tw::Ease::OutCirc);
        tw::scale(g, 1, 0.2f);
    }
    if (sfx_toplay != SonsSFX::None) Complimente();
    SetTimeout::Add(Callback::bind<&AnimeGainBonus::Step1>(this), T_STEP1);
}

void AnimeGainBonus::Step1() {
    if (texteGain) tw::fade(*texteGain, 1, 0.5f);
    if (rect_texteGain) tw::anchorPosX(*rect_texteGain, TEXTE_X, 0.35f);
    if (rect_imageGain) tw::anchorPosX(*rect_imageGain, ICONE_X, 0.35f);
    // The T_ constants count from the start, so each step books a difference: here 1.8 - 0.5 = 1.3
    // s.
    SetTimeout::Add(Callback::bind<&AnimeGainBonus::Step2>(this), T_STEP2 - T_STEP1);
}

// The burst: the rosette is gone by 2.0 s, the veil by 2.1 s, and the group grows until 2.2 s.
void AnimeGainBonus::Step2() {
    SFXManager::PlayFX(SonsSFX::BoutonAchat);
    if (rect_groupeGain) tw::scale(*rect_groupeGain, 5, 0.4f);
    if (alpha_groupeGain) tw::fade(*alpha_groupeGain, 0, 0.4f);
    if (alpha_overlay) tw::fade(*alpha_overlay, 0, 0.3f);
    if (alpha_rosace) tw::fade(*alpha_rosace, 0, 0.2f);
    if (rect_rosace) tw::scale(*rect_rosace, 5, 0.2f);
    SetTimeout::Add(Callback::bind<&AnimeGainBonus::Step3>(this), T_STEP3 - T_STEP2);
}

// Starts at 2.15 s, before Step2's fade of the group ends at 2.2 s, and leaves 0.8 s before the
// end.
void AnimeGainBonus::Step3() {
    if (alpha_groupeGain) tw::fade(*alpha_groupeGain, 0, 0.1f);
    SetTimeout::Add(Callback::bind<&AnimeGainBonus::StepFin>(this), T_FIN - T_STEP3);
}

// The completion comes last, after the object is hidden and its sorting order restored: it may
// start a new gain, which these lines would otherwise hide, or destroy this instance.
void AnimeGainBonus::StepFin() {
    if (rect_groupeGain) rect_groupeGain->setAnchoredPosition({0, 0});
    enCours_ = false;
    gameObject().SetActive(false);
    ResetCanvas();
    Callback fin = std::move(onComplete_anime);
    onComplete_anime = {};
    if (fin) fin();
}

void AnimeGainBonus::Complimente() { SFXManager::PlayFX(sfx_toplay); }

// Any of the four steps may be pending, so all are removed; a leftover one would push the next
// gain ahead of its time. The owed completion is left to the caller.
void AnimeGainBonus::clearTweens() {
    SetTimeout::Remove(Callback::bind<&AnimeGainBonus::Step1>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainBonus::Step2>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainBonus::Step3>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainBonus::StepFin>(this));
    if (alpha_overlay) tw::kill(alpha_overlay.get());
    if (alpha_rosace) tw::kill(alpha_rosace.get());
    if (rect_rosace) tw::kill(rect_rosace.get());
    if (alpha_groupeGain) tw::kill(alpha_groupeGain.get());
    if (rect_groupeGain) tw::kill(rect_groupeGain.get());
    if (texteGain) tw::kill(texteGain.get());
    if (rect_texteGain) tw::kill(rect_texteGain.get());
    if (rect_imageGain) tw::kill(rect_imageGain.get());
}

void AnimeGainBonus::PrepareCanvasForAnime() {
    if (canvas) canvas->setSortingOrder(ORDRE_ANIME);
}

void AnimeGainBonus::ResetCanvas() {
    if (canvas) canvas->setSortingOrder(ORDRE_REPOS);
}

void AnimeGainBonus::OnDestroy() {
    // The timers are bound to this object and must not fire once it is gone.
    clearTweens();
    // A gain cut short by its screen going still completes for its caller.
    if (enCours_) {
        enCours_ = false;
        Callback fin = std::move(onComplete_anime);
        onComplete_anime = {};
        differer(std::move(fin));
    }
}

// The order of the tests decides when several amounts are set: 5 gems with 2 in tirelire gives
// GEM. CHAMPIGNON is never returned.
AnimeGainBonus::TypeGain AnimeGainBonus::TypeDuBonus(const BonusDuJour& bonus) {
    if (bonus.gems > 0) return TypeGain::GEM;
    if (bonus.tirelire > 0) return TypeGain::TIRELIRE;
    return TypeGain::JETON;
}
