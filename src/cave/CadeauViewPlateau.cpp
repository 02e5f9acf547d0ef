// The PP board of the gift screen: pieces, jellies and the regrouping of a
// full row into one piece of the row above.
#include <algorithm>

#include "app/SFXManager.h"
#include "cave/CadeauMap.h"
#include "cave/CadeauView.h"
#include "cave/ModelCaverne.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Vec2;
namespace tween = platform::tween;

namespace {

// Z and scale are written too, so position and size never depend on what the factory left on the
// object.
void placer(GameObject* o, Vec2 pos) {
    auto& rt = RectTransform::of(*o);
    rt.setAnchoredPosition3D({pos.x, pos.y, 0});
    rt.setLocalScale({1, 1, 1});
}

// An empty name clears the sprite without asking ArtSprites for it, and a null image is ignored,
// so callers can pass a component lookup unchecked.
void sprite(Image* img, const std::string& nom) {
    if (img) img->setSprite(nom.empty() ? nullptr : platform::ArtSprites::get(nom));
}

}  // namespace

// Negative model sizes become 0, an empty board, and sizes beyond TailleMaxPlateau are cut to it.
int CadeauView::TailleBornee(int n) { return std::clamp(n, 0, TailleMaxPlateau); }

// MaxHauteur is only raised here, so the scale follows the tallest board met so far and a lower
// board does not grow back. With 300 available and 400 wanted the result is 0.75; when the board
// fits it is 1, and a negative space gives 0.
float CadeauView::EchelleCadre(float disponible, int hauteur) {
    MaxHauteur = std::max(MaxHauteur, TailleBornee(hauteur));
    const float voulu = static_cast<float>(MaxHauteur) * PieceType::SizePiece;
    return disponible < voulu && voulu > 0 ? std::max(0.0f, disponible) / voulu : 1;
}

// Sets the frame's size and place but only stores the scale in ValueScaleWanted; UpdatePP applies
// it. The scale is computed before the null check, so it is up to date even without a frame.
void CadeauView::ReplacementCadre() {
    TailleDisponible = hauteurCanvas() - DebutPositionPlateauMax - MargeBasPlateau;
    const int w = TailleBornee(ModelCaverne::pp_largeur), h = TailleBornee(ModelCaverne::pp_hauteur);
    ValueScaleWanted = EchelleCadre(TailleDisponible, h);
    auto* c = Cadre.get();
    if (!c) return;
    auto& rt = RectTransform::of(*c);
    rt.setSizeDelta({static_cast<float>(w) * PieceType::SizePiece, static_cast<float>(h) * PieceType::SizePiece});
    rt.setAnchoredPosition({rt.anchoredPosition().x, -(TailleDisponible / 2 + DebutPositionPlateauMax)});
}

// Gives how many ranks of the row hold a piece, counted from rank 0. A missing map or a row
// outside it counts as empty, and the clamp to largeur_ turns 7 pieces in a row of 5 into 5, so
// largeur_ must be set first.
int CadeauView::Remplissage(int row) const {
    const auto& map = ModelCaverne::pp_map;
    if (!map || row < 0 || row >= static_cast<int>(map->tableau.size())) return 0;
    return std::clamp(map->tableau[static_cast<std::size_t>(row)], 0, largeur_);
}

// The pointer leads into ListeDePieces: it dies when the board is emptied or the list grows, so it
// must not be kept across construirePlateau. Off the board, or on an index of -1, the answer is
// nullptr.
PieceType* CadeauView::PieceEn(int row, int rank) {
    if (row < 0 || row >= hauteur_ || rank < 0 || rank >= largeur_) return nullptr;
    const int i = indexPieces_[static_cast<std::size_t>(row)][static_cast<std::size_t>(rank)];
    return i >= 0 && i < static_cast<int>(ListeDePieces.size()) ? &ListeDePieces[static_cast<std::size_t>(i)] : nullptr;
}

JellyType* CadeauView::JellyEn(int row, int rank) {
    if (row < 0 || row >= hauteur_ || rank < 0 || rank >= largeur_) return nullptr;
    const int i = indexJellies_[static_cast<std::size_t>(row)][static_cast<std::size_t>(rank)];
    return i >= 0 && i < static_cast<int>(ListeDeJellies.size()) ? &ListeDeJellies[static_cast<std::size_t>(i)] : nullptr;
}

// Out of range gives an empty name, which sprite() turns into a cleared image.
std::string CadeauView::GetAjellySprite(int index) const {
    if (index < 0 || index >= static_cast<int>(BankJellies.size())) return {};
    return BankJellies[static_cast<std::size_t>(index)];
}

// Effects created under ParentPieces and ParentJellies go with the board. The lists and index
// tables are emptied together, since the tables hold positions in the lists.
void CadeauView::viderPlateau() {
    for (auto* parent : {PlateauCases.get(), ParentPieces.get(), ParentJellies.get()}) {
        if (!parent) continue;
        for (std::size_t i = 0; i < parent->childCount(); ++i) gameObject().engine().destroy(parent->child(i));
    }
    ListeDePieces.clear();
    ListeDeJellies.clear();
    indexPieces_.clear();
    indexJellies_.clear();
    largeur_ = hauteur_ = 0;
    // A finRegroupement still waiting on its timer finds -1 and leaves the new board alone.
    rangeeRegroupee_ = -1;
}

// The sizes and index tables come first because PieceEn, JellyEn and Remplissage rely on them.
// With a width or height of 0, n is 0 and no loop runs, so the divisions by largeur are never
// reached.
void CadeauView::construirePlateau(int largeur, int hauteur) {
    viderPlateau();
    InitOnce = true;
    largeur_ = largeur;
    hauteur_ = hauteur;
    indexPieces_.assign(static_cast<std::size_t>(hauteur), std::vector<int>(static_cast<std::size_t>(largeur), -1));
    indexJellies_ = indexPieces_;
    const int n = largeur * hauteur;
    for (int i = 0; i < n && MaCase; ++i) {
        GameObject* o = MaCase(PlateauCases.get());
        if (!o) continue;
        // Squares run left to right and downwards: in a width of 5, i = 7 is column 2 of the
        // second line.
        placer(o, {static_cast<float>(i % largeur) * PieceType::SizePiece, -static_cast<float>(i / largeur) * PieceType::SizePiece});
        // Column plus line picks the sprite, which makes a checkerboard with two sprites: i = 7 in
        // a width of 5 gives (2 + 1) % 2 = 1.
        if (!Cases.empty()) sprite(o->getComponent<Image>(), Cases[static_cast<std::size_t>((i % largeur + i / largeur) % static_cast<int>(Cases.size()))]);
    }
    for (int k = 0; k < n; ++k) {
        // Ranks are created from right to left: in a width of 5, k = 0 is rank 4 and k = 4 is rank
        // 0. The list order is therefore not the rank order, and lookups must go through the index
        // tables.
        const int row = k / largeur, rank = largeur - 1 - k % largeur;
        PieceType p;
        p.Row = row;
        p.Rank = rank;
        if (GameObject* o = MaPiece ? MaPiece(ParentPieces.get()) : nullptr) {
            placer(o, PieceType::Position(row, rank, hauteur));
            p.PieceActuelle = o->getComponent<Image>();
            // A row past the sprites takes the last one.
            if (!PiecesSprites.empty())
                sprite(p.PieceActuelle.get(),
                       PiecesSprites[static_cast<std::size_t>(std::min(row, static_cast<int>(PiecesSprites.size()) - 1))]);
        }
        // Taken before the push, the list's size is the slot the piece is about to fill. A piece
        // whose factory gave no object is listed as well, just without an image.
        indexPieces_[static_cast<std::size_t>(row)][static_cast<std::size_t>(rank)] = static_cast<int>(ListeDePieces.size());
        ListeDePieces.push_back(std::move(p));
        JellyType j;
        j.Row = row;
        j.Rank = rank;
        if (GameObject* o = MaJelly ? MaJelly(ParentJellies.get()) : nullptr) {
            placer(o, PieceType::Position(row, rank, hauteur));
            j.JellyActuelle = o->getComponent<Image>();
            if (GameObject* coin = o->child(0)) j.JellyCorner = coin->getComponent<Image>();
        }
        indexJellies_[static_cast<std::size_t>(row)][static_cast<std::size_t>(rank)] = static_cast<int>(ListeDeJellies.size());
        ListeDeJellies.push_back(std::move(j));
    }
    if (auto* c = Cadre.get())
        RectTransform::of(*c).setSizeDelta({static_cast<float>(largeur) * PieceType::SizePiece,
                                            static_cast<float>(hauteur) * PieceType::SizePiece});
    // Needs both index tables complete, and sets the MaxRow that the jelly update after it reads.
    initializeEtatCadre();
    UpdateToutesMesJellies();
}

// Compares the clamped sizes, so a model size above the limit does not rebuild the board at each
// call.
void CadeauView::InitialisationElementsDuCadre() {
    const int w = TailleBornee(ModelCaverne::pp_largeur), h = TailleBornee(ModelCaverne::pp_hauteur);
    if (InitOnce && w == largeur_ && h == hauteur_) return;
    construirePlateau(w, h);
}

// MaxRow ends as the highest row holding a piece, or -1 on an empty board. With 3 pieces in a row,
// ranks 0 to 2 stay and rank 3 dies, as 3 + 1 > 3.
void CadeauView::initializeEtatCadre() {
    MaxRow = -1;
    for (int r = 0; r < hauteur_; ++r)
        for (int c = 0; c < largeur_; ++c) {
            PieceType* p = PieceEn(r, c);
            if (!p) continue;
            if (c + 1 > Remplissage(r))
                p->DIE();
            else
                MaxRow = std::max(MaxRow, r);
        }
    // Waits for the final MaxRow, which jellyIn reads. The list goes right to left, so a left
    // neighbour may not be coloured yet; the left-to-right pass of UpdateToutesMesJellies settles
    // the corners afterwards.
    for (auto& j : ListeDeJellies) {
        jellyIn(j, true);
        cornerNeeded(j);
    }
}

// Brings the pieces in line with the model on a board that is already built. Rows are visited
// upwards, so the last assignment leaves MaxRow on the highest row with a piece; an empty map
// leaves it unchanged.
void CadeauView::GestionPiecesAffichage() {
    for (int r = 0; r < hauteur_; ++r)
        for (int c = 0; c < largeur_; ++c) {
            PieceType* p = PieceEn(r, c);
            if (!p) continue;
            if (c + 1 > Remplissage(r)) {
                p->DIE();
            } else {
                // Only dead pieces are revived, so those already on show do not appear a second
                // time.
                if (p->_IsDead()) p->Relive(hauteur_, FxStar);
                MaxRow = r;
            }
        }
}

// A jelly is coloured below MaxRow, under a piece, or once it has been coloured before, so colour
// lasts until the board is rebuilt. With MaxRow 2 and 3 pieces there, rows 0 and 1 are coloured
// whole and row 2 up to rank 2.
void CadeauView::jellyIn(JellyType& j, bool animer) {
    const bool colorie = j.Row < MaxRow || j.Rank + 1 <= Remplissage(j.Row) || j.Colorie;
    auto* img = j.JellyActuelle.get();
    auto* coin = j.JellyCorner.get();
    if (colorie) {
        if (img) img->setAlpha(1);
        if (coin) coin->gameObject().SetActive(false);
        // Read before Colorie is set, so the pop plays only on the first colouring.
        const bool premiere = !j.Colorie;
        j.Colorie = true;
        if (premiere && animer) explosionJellie(j);
    } else {
        if (img) img->setAlpha(0);
        if (coin) coin->gameObject().SetActive(false);
    }
}

// The corner shows on an uncoloured jelly whose left neighbour is coloured, at the edge of the
// coloured run. It must follow jellyIn, which hides the corner and settles the colours.
void CadeauView::cornerNeeded(JellyType& j) {
    auto* coin = j.JellyCorner.get();
    if (!coin) return;
    if (j.Row == 0 || j.Rank == 0) {
        coin->gameObject().SetActive(false);
        return;
    }
    const JellyType* gauche = JellyEn(j.Row, j.Rank - 1);
    if (gauche && gauche->Colorie && !j.Colorie) {
        coin->gameObject().SetActive(true);
        coin->setAlpha(1);
    }
}

// A neighbour off the board counts as uncoloured. When Tuile gives nothing, the current sprite
// stays.
void CadeauView::gestionAffichageSprite(JellyType& j) {
    const JellyType* droite = JellyEn(j.Row, j.Rank + 1);
    const JellyType* dessus = JellyEn(j.Row + 1, j.Rank);
    const auto tuile = JellyType::Tuile({j.Row, j.Rank, largeur_, MaxRow, j.Colorie, droite && droite->Colorie,
                                         dessus && dessus->Colorie});
    if (tuile) sprite(j.JellyActuelle.get(), GetAjellySprite(*tuile));
}

// Two passes are needed: a sprite depends on the right-hand neighbour, which a single
// left-to-right pass would not have coloured yet.
void CadeauView::UpdateToutesMesJellies() {
    for (int r = hauteur_ - 1; r >= 0; --r)
        for (int c = 0; c < largeur_; ++c)
            if (JellyType* j = JellyEn(r, c)) {
                jellyIn(*j, true);
                cornerNeeded(*j);
            }
    for (int r = hauteur_ - 1; r >= 0; --r)
        for (int c = 0; c < largeur_; ++c)
            if (JellyType* j = JellyEn(r, c)) gestionAffichageSprite(*j);
}

void CadeauView::explosionJellie(JellyType& j) {
    auto* img = j.JellyActuelle.get();
    if (!img) return;
    auto& rt = RectTransform::of(img->gameObject());
    // Stops a running scale tween that would otherwise fight the new one.
    tween::kill(&rt);
    rt.setLocalScale({0, 0, 1});
    tween::scale(rt, 1, 0.22f).setEase(tween::Ease::OutBack, 1.18f).setDelay(0.06f);
    if (!GeleeExplosion) return;
    if (GameObject* fx = GeleeExplosion(ParentJellies.get())) {
        // Jelly and effect share the parent ParentJellies, so the jelly's anchored position can be
        // reused with a fixed offset.
        const Vec2 p = rt.anchoredPosition();
        auto& f = RectTransform::of(*fx);
        f.setAnchoredPosition3D({p.x + 50, p.y - 50, 0});
        f.setLocalScale({1.95f, 1.95f, 1});
        garderEffet(fx);
    }
}

// Searches from the top for a row whose pieces are all alive, judging by the pieces shown and not
// by the model. MaRangeeFull counts from the top: row 1 of 4 gives 3, and UpdatePP turns it back
// with 4 - 3. A width of 0 is refused because such a row would pass as full.
bool CadeauView::CheckRankFull() {
    if (largeur_ <= 0) return false;
    for (int r = hauteur_ - 1; r >= 0; --r) {
        bool pleine = true;
        for (int c = 0; c < largeur_ && pleine; ++c) {
            const PieceType* p = PieceEn(r, c);
            pleine = p && !p->_IsDead();
        }
        if (pleine) {
            MaRangeeFull = hauteur_ - r;
            return true;
        }
    }
    return false;
}

void CadeauView::UpdatePP() {
    const int w = TailleBornee(ModelCaverne::pp_largeur), h = TailleBornee(ModelCaverne::pp_hauteur);
    // A reply for a board of another size starts the board afresh.
    if (!InitOnce || w != largeur_ || h != hauteur_) {
        ReplacementCadre();
        construirePlateau(w, h);
        if (auto* c = Cadre.get()) RectTransform::of(*c).setLocalScale({ValueScaleWanted, ValueScaleWanted, 1});
        return;
    }
    // The pieces still show the previous state here, so the row regrouped is one that was already
    // full before this update.
    if (!CheckRankFull()) {
        GestionPiecesAffichage();
        UpdateToutesMesJellies();
        return;
    }
    lanceAnimRegroupement(hauteur_ - MaRangeeFull);
    // The model is shown only once the animation is over. The jellies follow 0.05 s later because
    // they read the MaxRow that GestionPiecesAffichage sets.
    tween::delayedCall(TempsTotalAnimation + 0.1f, Callback::bind<&CadeauView::GestionPiecesAffichage>(this)).setTarget(this);
    tween::delayedCall(TempsTotalAnimation + 0.15f, Callback::bind<&CadeauView::UpdateToutesMesJellies>(this)).setTarget(this);
}

// Slides the row's pieces together under the last piece of the row above: 3 pieces there give rank
// 2, and an empty row gives rank 0 through the clamp. The row is kept in rangeeRegroupee_ because
// the timed callback takes no argument.
void CadeauView::lanceAnimRegroupement(int row) {
    rangeeRegroupee_ = row;
    // The top row has no row above: its pieces only vanish.
    if (row + 1 < hauteur_) {
        const int dest = std::clamp(Remplissage(row + 1) - 1, 0, largeur_ - 1);
        for (int c = 0; c < largeur_; ++c)
            if (PieceType* p = PieceEn(row, c))
                if (auto* img = p->PieceActuelle.get())
                    tween::anchorPosX(RectTransform::of(img->gameObject()), static_cast<float>(dest) * PieceType::SizePiece,
                                      TempsRegroupement);
    }
    tween::delayedCall(TempsRegroupement, Callback::bind<&CadeauView::finRegroupement>(this)).setTarget(this);
}

// Ends the slide: a white piece rises one row to the target rank while the whole row dies. On the
// top row only the dying takes place.
void CadeauView::finRegroupement() {
    const int row = rangeeRegroupee_;
    rangeeRegroupee_ = -1;
    if (row < 0 || row >= hauteur_) return;
    PieceType* premiere = PieceEn(row, 0);
    if (row + 1 < hauteur_ && premiere && premiere->PieceActuelle && FXPieceBlanche) {
        const int dest = std::clamp(Remplissage(row + 1) - 1, 0, largeur_ - 1);
        // After the slide the row's pieces share one place, so the first one gives the starting
        // point for all.
        const Vec2 depart = RectTransform::of(premiere->PieceActuelle->gameObject()).anchoredPosition();
        if (GameObject* blanche = FXPieceBlanche(ParentPieces.get())) {
            auto& rt = RectTransform::of(*blanche);
            rt.setAnchoredPosition3D({depart.x, depart.y, 0});
            rt.setLocalScale({1, 1, 1});
            tween::anchorPos(rt, {static_cast<float>(dest) * PieceType::SizePiece, depart.y + PieceType::SizePiece},
                             TempsAllerDestination);
            // Growth and fade are delayed by the travel time, so they begin on arrival.
            tween::scale(rt, 2.5f, 0.3f).setDelay(TempsAllerDestination);
            if (auto* img = blanche->getComponent<Image>()) tween::fade(*img, 0, 0.3f).setDelay(TempsAllerDestination);
            garderEffet(blanche);
        }
        SFXManager::PlayFX(SFXManager::SonsSFX::UpgradePiece);
    }
    for (int c = 0; c < largeur_; ++c)
        if (PieceType* p = PieceEn(row, c)) p->DIE();
}

void CadeauView::garderEffet(GameObject* fx) {
    effets_.emplace_back(fx);
    tween::delayedCall(1, Callback::bind<&CadeauView::nettoyerEffets>(this)).setTarget(this);
}

// One pass handles the whole list, not just the effect that asked for it. Effects still tweening
// are kept for a later pass, references already empty are dropped, and the rest are destroyed.
void CadeauView::nettoyerEffets() {
    std::vector<platform::Ref<GameObject>> restent;
    for (auto& r : effets_) {
        GameObject* o = r.get();
        if (!o) continue;
        const bool anime = tween::isTweening(&RectTransform::of(*o)) ||
                           (o->getComponent<Image>() && tween::isTweening(o->getComponent<Image>()));
        if (anime)
            restent.push_back(r);
        else
            gameObject().engine().destroy(o);
    }
    effets_ = std::move(restent);
}
