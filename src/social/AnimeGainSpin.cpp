/*
 * Plays one gain of the slot machine as a chain of timed steps: StartGain resets the visuals and
 * enters Step0, each step schedules the next, and StepFin reports back with the gain's index.
 * Counted from the start, Step1 comes at 0.3 s, Step2 at about 0.8, Step3 at 1.15 and the end at
 * 1.95. The current step is kept in stepActu so that Init can replay it when the counters move.
 * Steps are chained by timeouts and by a tween's completion, so clearTweens has to cancel both
 * before anything restarts.
 */
#include "social/AnimeGainSpin.h"

#include "app/SFXManager.h"
#include "foundation/SetTimeout.h"
#include "match3/view/ChampiFX.h"
#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "social/RouleauxSpin.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::CanvasGroup;
using platform::ui::RectTransform;
using platform::ui::Vec2;
namespace tw = platform::tween;

void AnimeGainSpin::Awake() { lier(); }

// Looks up the parts the steps animate. Missing alpha groups are added, while the ChampiFX is only
// searched for; the steps test each reference, so an absent part is skipped and the chain still
// runs.
void AnimeGainSpin::lier() {
    if (auto* o = rosace.get()) rect_rosace = &RectTransform::of(*o);
    if (auto* o = groupeGain.get()) rect_groupeGain = &RectTransform::of(*o);
    if (auto* t = texteGain.get()) rect_texteGain = &RectTransform::of(t->gameObject());
    if (auto* o = champiFX.get()) {
        rect_champiFX = &RectTransform::of(*o);
        fx_champiFX = o->getComponent<ChampiFX>();
    }
    if (auto* o = overlay.get()) alpha_overlay = o->getOrAddComponent<CanvasGroup>();
    if (auto* o = rosace.get()) alpha_rosace = o->getOrAddComponent<CanvasGroup>();
    if (auto* o = groupeGain.get()) alpha_groupeGain = o->getOrAddComponent<CanvasGroup>();
}

void AnimeGainSpin::Update() {
    if (IsPlaying) _time += static_cast<float>(gameObject().engine().time().deltaTime);
}

// Timeouts still pending are bound to this object, so they are withdrawn here; the listener is
// dropped without being called.
void AnimeGainSpin::OnDestroy() {
    clearTweens();
    onComplete_anime = {};
}

void AnimeGainSpin::Init(Vec2 champis, Vec2 tirelire, Vec2 gems, Vec2 jetons, RouleauxSpin* reels) {
    // Indexed by symbol number, which is not the order of the parameters: symbol 1 goes to gems, 2
    // to champis, 3 to jetons, and both 4 and 5 to tirelire. Index 0 is only a filler.
    _targets = {Vec2{}, gems, champis, jetons, tirelire, tirelire};
    rouleaux = reels;
    if (IsPlaying) rejouerEtape();
}

void AnimeGainSpin::rejouerEtape() {
    clearTweens();
    switch (stepActu) {
        case 0: Step0(); break;
        case 1: Step1(); break;
        case 2: Step2(); break;
        case 3: Step3(); break;
        default: break;
    }
}

void AnimeGainSpin::StartGain(const std::vector<std::int32_t>& positions, const std::string& gain, std::int32_t symbol,
                              platform::Delegate<std::int32_t> onComplete, bool isEnd, std::int32_t i) {
    // Comes before the icon list is emptied below, because it finds the icons' running tweens
    // through that list.
    clearTweens();
    IsPlaying = true;
    positions_anime = positions;
    ico_anime = symbol;
    onComplete_anime = std::move(onComplete);
    isEnd_anime = isEnd;
    i_anime = i;
    icosAnime.clear();
    if (auto* a = alpha_overlay.get()) a->setAlpha(0);
    if (auto* r = rect_rosace.get()) r->setLocalScale({0, 0, 1});
    if (auto* a = alpha_rosace.get()) a->setAlpha(0);
    if (auto* r = rect_groupeGain.get()) r->setLocalScale({1, 1, 1});
    if (auto* a = alpha_groupeGain.get()) a->setAlpha(1);
    if (auto* t = texteGain.get()) {
        t->setAlpha(0);
        t->setText(gain);
    }
    // Only x is put back to the start of the slide; y stays as the scene placed it.
    if (auto* r = rect_texteGain.get()) r->setAnchoredPosition({TEXTE_X_DEPART, r->anchoredPosition().y});
    Step0();
}

void AnimeGainSpin::Step0() {
    stepActu = 0;
    _time = 0;
    if (auto* a = alpha_overlay.get()) tw::fade(*a, 1, 0.5f);
    if (auto* a = alpha_rosace.get()) tw::fade(*a, 0.15f, 0.5f);
    if (auto* r = rect_rosace.get()) tw::scale(*r, 1, 0.5f);
    icosAnime.clear();
    auto* reels = rouleaux.get();
    GameObject* groupe = groupeGain.get();
    for (std::int32_t p : positions_anime) {
        GameObject* ico = reels ? reels->getItem(p) : nullptr;
        if (!ico || !groupe) continue;
        // Lifted out of its reel into the group, the symbol now follows the group's later moves,
        // scaling and fade.
        ico->setParent(groupe, true);
        auto& r = RectTransform::of(*ico);
        tw::anchorPos(r, {ICONE_X, 0}, 0.3f);
        tw::scale(r, 1, 0.3f);
        icosAnime.emplace_back(ico);
    }
    SetTimeout::Add(Callback::bind<&AnimeGainSpin::complimente>(this), DELAI_COMPLIMENT);
    SetTimeout::Add(Callback::bind<&AnimeGainSpin::Step1>(this), T_STEP0);
}

void AnimeGainSpin::complimente() {
    // The sound follows the number of paying positions, not of icons actually lifted; the default
    // case takes three and any other count.
    switch (positions_anime.size()) {
        case 1: SFXManager::PlayFX(SFXManager::SonsSFX::Complimente); break;
        case 2: SFXManager::PlayFX(SFXManager::SonsSFX::Complimente2); break;
        default: SFXManager::PlayFX(SFXManager::SonsSFX::Complimente3); break;
    }
}

void AnimeGainSpin::Step1() {
    stepActu = 1;
    // One symbol stands for the gain; the others hide behind it.
    for (std::size_t k = 1; k < icosAnime.size(); ++k)
        if (auto* o = icosAnime[k].get()) {
            // The growth begun in Step0 lasts 0.3 s, just as long as that step, so it may still
            // have a frame to run and would undo the zero scale.
            tw::kill(&RectTransform::of(*o));
            RectTransform::of(*o).setLocalScale({0, 0, 1});
        }
    // With a label, Step2 waits for the end of its fade; without one, a timeout of the same 0.5 s
    // keeps the chain going.
    if (auto* t = texteGain.get()) tw::fade(*t, 1, 0.5f).onComplete(Callback::bind<&AnimeGainSpin::Step2>(this));
    else SetTimeout::Add(Callback::bind<&AnimeGainSpin::Step2>(this), 0.5f);
    if (auto* r = rect_texteGain.get()) tw::anchorPosX(*r, TEXTE_X, 0.35f);
}

void AnimeGainSpin::Step2() {
    stepActu = 2;
    // A symbol outside 0 to 5 has no counter: the group then shrinks at the origin instead of
    // reading past the array.
    const Vec2 cible = ico_anime >= 0 && ico_anime < static_cast<std::int32_t>(_targets.size())
                           ? _targets[static_cast<std::size_t>(ico_anime)]
                           : Vec2{};
    if (auto* r = rect_groupeGain.get()) {
        tw::anchorPos(*r, cible, 0.4f);
        tw::scale(*r, 0.3f, 0.4f);
    }
    if (auto* a = alpha_overlay.get()) tw::fade(*a, 0, 0.3f);
    if (auto* a = alpha_rosace.get()) tw::fade(*a, 0, 0.2f);
    if (auto* r = rect_rosace.get()) tw::scale(*r, 0, 0.2f);
    if (auto* r = rect_champiFX.get()) r->setLocalPosition({cible.x, cible.y, 0});
    // The burst starts at 0.2 s, halfway through the 0.4 s flight. Step3 follows at 0.35 s, so its
    // 0.1 s fade begins while the group is still arriving.
    SetTimeout::Add(Callback::bind<&AnimeGainSpin::jouerFX>(this), DELAI_FX);
    SetTimeout::Add(Callback::bind<&AnimeGainSpin::Step3>(this), T_STEP2);
}

void AnimeGainSpin::jouerFX() {
    if (auto* fx = fx_champiFX.get()) fx->JoueMonFXNow();
}

void AnimeGainSpin::Step3() {
    stepActu = 3;
    if (auto* a = alpha_groupeGain.get()) tw::fade(*a, 0, 0.1f);
    SFXManager::PlayFX(SFXManager::SonsSFX::BoutonAchat);
    SetTimeout::Add(Callback::bind<&AnimeGainSpin::StepFin>(this), T_STEP3);
}

void AnimeGainSpin::StepFin() {
    stepActu = -1;
    _time = 0;
    IsPlaying = false;
    // Back to the origin for the next gain; the group stays faded out until StartGain restores its
    // alpha and scale.
    if (auto* r = rect_groupeGain.get()) r->setAnchoredPosition({0, 0});
    if (isEnd_anime) {
        if (auto* reels = rouleaux.get())
            for (std::int32_t r = 0; r < 3; ++r) reels->releaseItem(r);
        icosAnime.clear();
        // The object switches itself off after the last gain; StartGain does not switch it on
        // again, so that is up to the caller.
        gameObject().SetActive(false);
    } else {
        // Hidden in the group until the spin's last gain puts every symbol back.
        for (auto& o : icosAnime)
            if (auto* g = o.get()) RectTransform::of(*g).setLocalScale({0, 0, 1});
    }
    // Moved out and cleared before the call, so a listener that starts the next gain at once can
    // store its own listener without having it wiped here.
    auto fin = std::move(onComplete_anime);
    onComplete_anime = {};
    if (fin) fin(i_anime);
}

// Timeouts are found by binding the same method to the same object again, so a newly scheduled
// step needs its own line here. The label is included because the end of its fade leads to Step2.
void AnimeGainSpin::clearTweens() {
    SetTimeout::Remove(Callback::bind<&AnimeGainSpin::Step1>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainSpin::Step2>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainSpin::Step3>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainSpin::StepFin>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainSpin::complimente>(this));
    SetTimeout::Remove(Callback::bind<&AnimeGainSpin::jouerFX>(this));
    for (CanvasGroup* a : {alpha_overlay.get(), alpha_rosace.get(), alpha_groupeGain.get()})
        if (a) tw::kill(a);
    for (RectTransform* r : {rect_groupeGain.get(), rect_rosace.get(), rect_texteGain.get()})
        if (r) tw::kill(r);
    if (auto* t = texteGain.get()) tw::kill(t);
    for (auto& o : icosAnime)
        if (auto* g = o.get()) tw::kill(&RectTransform::of(*g));
}
