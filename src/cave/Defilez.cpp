/*
 * Scrolls a winner card at each fixed step and, once it passes the exit limit, jumps it to the
 * other end with another winner. Start derives x from Index and loads the first winner;
 * FixedUpdate then refreshes the height, moves x and checks the exit. StopMouvement halts only the
 * sideways part, so heights still follow the screen.
 */
#include "cave/Defilez.h"

#include "cave/Caverne_VainqueursView.h"
#include "cave/Gagnant.h"
#include "cave/MasterDefilement.h"
#include "cave/ModelPreCaverne.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using platform::ui::RectTransform;

// The first ribbon cycles through the block's first half, the second through its second half.
int Defilez::premier() const { return Rang == 2 ? Index + ModelPreCaverne::COUNT_BY_REQUEST / 2 : Index; }

void Defilez::Start() {
    if (!RectWinner) RectWinner = &RectTransform::of(gameObject());
    if (!carte) carte = gameObject().getComponent<Gagnant>();
    auto* rt = RectWinner.get();
    rt->setAnchoredPosition({PositionInitiale + Espacement * static_cast<float>(Index), rt->anchoredPosition().y});
    IndexActuel = premier();
    ReactualiseMesDatas();
    PositionnementHauteurDesWinners();
}

void Defilez::ReactualiseMesDatas() {
    // Stepping by the ribbon's card count keeps cards whose Index values differ and lie below that
    // count on separate winners.
    IndexActuel += NombredeWinners;
    const int limite = (Rang == 2 ? ModelPreCaverne::COUNT_BY_REQUEST : ModelPreCaverne::COUNT_BY_REQUEST / 2) - 1;
    if (IndexActuel >= limite) IndexActuel = premier();
    if (auto* c = carte.get()) c->SetMonGagnant(ModelPreCaverne::At(IndexActuel));
}

void Defilez::PositionnementHauteurDesWinners() {
    auto* rt = RectWinner.get();
    if (!rt) return;
    // A SizeScreen of 991 gives a = 510 and an Interval of 100: two ribbons sit at -295 and -532,
    // a single one at -355.
    const float a = MasterDefilement::SizeScreen - 205 - 276;
    Caverne_VainqueursView::Interval = (a - 210) / 3;
    const bool deux = MasterDefilement::Have2Ranks;
    if (Rang == 2) {
        // Scale 0 hides the second ribbon while its cards keep running, so it can reappear when
        // Have2Ranks changes.
        const float s = deux ? 1.0f : 0.0f;
        rt->setLocalScale({s, s, 1});
    }
    float y;
    if (!deux)
        y = -a / 2 - 100;
    else
        y = Rang == 2 ? -Caverne_VainqueursView::Interval - 432 : -Caverne_VainqueursView::Interval / 2 - 245;
    rt->setAnchoredPosition({rt->anchoredPosition().x, y});
}

void Defilez::DetectionSortie() {
    auto* rt = RectWinner.get();
    if (!rt) return;
    const float x = rt->anchoredPosition().x;
    // The jump is the ribbon's whole length, 260 * 6 = 1560 by default: a card at -701 lands at
    // 859. That is beyond SORTIE too, but the speed test stops it from being sent back.
    const float saut = Espacement * static_cast<float>(NombredeWinners);
    float nx = x;
    if (x < -SORTIE && SpeedDefilement > 0)
        nx = x + saut;
    else if (x > SORTIE && SpeedDefilement < 0)
        nx = x - saut;
    else
        return;
    rt->setAnchoredPosition({nx, rt->anchoredPosition().y});
    ReactualiseMesDatas();
}

void Defilez::FixedUpdate() {
    PositionnementHauteurDesWinners();
    if (Caverne_VainqueursView::StopMouvement) return;
    auto* rt = RectWinner.get();
    if (!rt) return;
    const float dt = static_cast<float>(gameObject().engine().time().fixedDeltaTime);
    rt->setAnchoredPosition({rt->anchoredPosition().x - SpeedDefilement * dt, rt->anchoredPosition().y});
    DetectionSortie();
}
