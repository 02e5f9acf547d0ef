/*
 * Builds the tiles from the catalogue, lays them out in columns filled from top to bottom, then
 * passes refreshes, fades, button switches and unlocks on to them. Init comes first, since the
 * other methods walk the tiles it stores. The row count NBrangees is static and comes from the
 * screen's markers before any tile is placed. Empty catalogue slots get no tile, so a grid index
 * and a catalogue index can differ; TuileDe leads from a gift to its tile.
 */
#include "cave/CaverneCadeaux.h"

#include <algorithm>
#include <cmath>

#include "cave/ModelCaverne.h"
#include "foundation/ExtensionsMethods.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
namespace tween = platform::tween;

int CaverneCadeaux::Rangs(float distance) {
    // The negated test also catches a NaN distance. Under 345 the division gives 0, which the
    // clamp lifts to 1; 800 gives 2 rows and 1200 gives 3.
    if (!(distance > 0)) return 1;
    return std::clamp(static_cast<int>(distance / SpacingIntervale), 1, 3);
}

platform::ui::Vec2 CaverneCadeaux::Position(int k, int rangs) {
    if (rangs < 1) rangs = 1;
    // Tiles go down a column before starting the next: with 3 rows, tile 4 is in column 1, row 1,
    // so x = 92 + 197 = 289 and y = -309.
    const int colonne = k / rangs, rang = k % rangs;
    return {offsetCadeaux + colonne * (WidthCadeau + EspacementEntreLesCadeaux),
            -(rang * (HeightCadeau + EspacementEntreLesCadeaux))};
}

float CaverneCadeaux::Etendue(int n, int rangs) {
    if (rangs < 1) rangs = 1;
    return offsetCadeaux * 2 + static_cast<float>(n / rangs) * (WidthCadeau + EspacementEntreLesCadeaux);
}

void CaverneCadeaux::Init(Callback allImgloaded, platform::Delegate<float> allImgProgress) {
    Me = this;
    AllImgloaded = std::move(allImgloaded);
    AllImgProgress = std::move(allImgProgress);
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) gameObject().engine().destroy(&c->gameObject());
    _cadeaux.clear();
    nbLoaded = 0;
    // Position reads NBrangees in the loop below, so the rows must be counted before the first
    // tile is built.
    TailleDispo();
    GameObject* parent = container ? container.get() : &gameObject();
    if (ModelCaverne::cadeauxCaverne)
        for (const auto& g : *ModelCaverne::cadeauxCaverne) {
            if (!g) continue;
            Modele m = g->EstVirtuel() ? modeleVirtuel : modeleReel;
            if (!m) continue;
            // Counts the tiles made, not the slots read, so a skipped slot leaves no hole in the
            // grid.
            const int k = static_cast<int>(_cadeaux.size());
            _cadeaux.emplace_back(AbsCaverneCadeau::GetCadeau(m, parent, Position(k, NBrangees), g, k,
                                                              Callback::bind<&CaverneCadeaux::ImgLoaded>(this)));
        }
    NB_ITEMS = static_cast<int>(_cadeaux.size());
}

float CaverneCadeaux::yDans(GameObject* o) const {
    GameObject* p = ParentTest ? ParentTest.get() : nullptr;
    if (!o || !p) return 0;
    return ExtensionsMethods::GetPosInOtherParent(*o, *p, 0.5f, 0.5f, 0.5f, 0.5f).y;
}

void CaverneCadeaux::TailleDispo() {
    if (!AncreHaute || !AncreBasse || !ParentTest) return;
    // The markers are measured from ParentTest, the bottom one below its origin, hence fabs: 400
    // above and -450 below make 850, so 2 rows.
    NBrangees = Rangs(yDans(AncreHaute.get()) + std::fabs(yDans(AncreBasse.get())));
}

void CaverneCadeaux::TailleDispoReplacageEnY() {
    if (!AncrePig || !AncreBasse || !ParentTest) return;
    // A fifth of the height left under AncrePig once the title and the rows are taken off. With
    // 850 and 2 rows: 850 - (115 + 2 * 309) = 117, so 23.4. It turns negative when the rows do not
    // fit.
    Intervalle = (yDans(AncrePig.get()) + std::fabs(yDans(AncreBasse.get())) -
                  (TailleTitre + NBrangees * (HeightCadeau + EspacementEntreLesCadeaux))) /
                 5;
}

void CaverneCadeaux::ReorganiseMesCadeaux() {
    // The rows must be recounted first, because the spacing and the positions below both use
    // NBrangees.
    TailleDispo();
    TailleDispoReplacageEnY();
    int k = 0;
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) {
            const auto p = Position(k++, NBrangees);
            RectTransform::of(c->gameObject()).setAnchoredPosition(p);
        }
    if (auto* s = ScrollBar.get()) {
        auto& rt = RectTransform::of(*s);
        rt.setSizeDelta({Etendue(k, NBrangees), rt.sizeDelta().y});
    }
}

void CaverneCadeaux::UpdateItems(int index) {
    // A negative index means the whole grid. Otherwise it is a place in _cadeaux, not in the
    // catalogue, and one past the end is ignored.
    if (index < 0) {
        for (auto& t : _cadeaux)
            if (auto* c = t.get()) c->UpdateItem();
        return;
    }
    if (static_cast<std::size_t>(index) < _cadeaux.size())
        if (auto* c = _cadeaux[static_cast<std::size_t>(index)].get()) c->UpdateItem();
}

void CaverneCadeaux::_HideCadeaux() {
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) c->gameObject().getOrAddComponent<platform::ui::CanvasGroup>()->setAlpha(0);
}

void CaverneCadeaux::_ShowCadeaux() {
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) tween::fade(*c->gameObject().getOrAddComponent<platform::ui::CanvasGroup>(), 1, 0.25f);
}

void CaverneCadeaux::DisableAllBoutonsInCadeaux() {
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) c->BoutonsActivation(false);
}

void CaverneCadeaux::EnableAllBoutonsInCadeaux() {
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) c->BoutonsActivation(true);
}

void CaverneCadeaux::CloseAllPopUps() {
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) c->CloseInfo();
}

void CaverneCadeaux::FaisMoiMonFXDapparitionEnAlphaDeLoverlay(float total) {
    const auto n = _cadeaux.size();
    // Spreads the starts evenly over `total`: 4 tiles and 2 seconds give 0, 0.5, 1 and 1.5, and
    // the unlocks begin at 2.75. With no tile the loop never divides by zero.
    for (std::size_t i = 0; i < n; ++i)
        if (auto* c = _cadeaux[i].get())
            tween::delayedCall(static_cast<float>(i) / static_cast<float>(n) * total,
                               Callback::bind<&AbsCaverneCadeau::Fade>(c))
                .setTarget(c);
    tween::delayedCall(total + 0.75f, Callback::bind<&CaverneCadeaux::PlayAnimUnlocking>(this)).setTarget(this);
}

void CaverneCadeaux::PlayAnimUnlocking() {
    // Starts one pending unlock, then calls itself again after the delay. The tile lowered its
    // flag, so the next pass finds the next one; the chain ends on a pass where no tile has
    // anything to play.
    for (auto& t : _cadeaux)
        if (auto* c = t.get())
            if (c->AnimUnLock(true)) {
                tween::delayedCall(DelaiEntreDeblocages, Callback::bind<&CaverneCadeaux::PlayAnimUnlocking>(this))
                    .setTarget(this);
                return;
            }
}

AbsCaverneCadeau* CaverneCadeaux::TuileDe(const ModelCadeauCaverne* g) const {
    if (!g) return nullptr;
    for (auto& t : _cadeaux)
        if (auto* c = t.get())
            if (c->Data.get() == g) return c;
    return nullptr;
}

void CaverneCadeaux::FaisMoiMonAnimUnlockingOnlyOne(int index) {
    const auto& cat = ModelCaverne::cadeauxCaverne;
    if (index < 0 || !cat || static_cast<std::size_t>(index) >= cat->size()) return;
    AbsCaverneCadeau* c = TuileDe((*cat)[static_cast<std::size_t>(index)].get());
    if (!c || !c->Data) return;
    if (c->Data->etat == ModelCadeauCaverne::ETAT_NORMAL) {
        // The reply did not open it: show what it says, without a banner.
        c->UpdateItem();
        return;
    }
    // Raised by hand because AnimUnLock does nothing without it, and no refresh may have seen the
    // new state yet.
    c->HaveToPlayAnimUnlocked = true;
    c->AnimUnLock(false);
}

void CaverneCadeaux::ImgLoaded() {
    ++nbLoaded;
    if (AllImgProgress && NB_ITEMS > 0) AllImgProgress(static_cast<float>(nbLoaded) / static_cast<float>(NB_ITEMS));
    if (AllImgloaded && nbLoaded >= NB_ITEMS / 2) {
        // Half the pictures are enough: with 5 tiles this runs at the second. The callback is
        // emptied before the call, so later pictures only report progress.
        auto cb = std::move(AllImgloaded);
        AllImgloaded = {};
        cb();
    }
}

void CaverneCadeaux::OnDestroy() {
    // Another grid may have taken Me over in its Init; only the current one may clear it.
    if (Me.get() == this) Me = nullptr;
}
