/*
 * Runs the screen of one gift as a small state machine over scene objects it is given. Awake takes
 * the current gift and asks for its picture, SceneStart picks the won or the selection mode, and
 * each Affiche/Desactive pair shows, places and animates its own objects while lierRetour changes
 * what the back button does. A spend reply comes in through UpdatePlateauPP, which either updates
 * the board or plays the way out to the won mode. mode_ and CadeauOuvert record what is open, so
 * that ResolutionChanged can lay it out again. The gift may be null, and the scene references are
 * tested before use.
 */
#include "cave/CadeauView.h"

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/SFXManager.h"
#include "app/ViewManager.h"
#include "cave/CadeauController.h"
#include "cave/CaverneLockedCadeaux.h"
#include "cave/ModelCadeauCaverne.h"
#include "cave/ModelCaverne.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "platform/ArtSprites.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
namespace tween = platform::tween;

namespace {

// A text id with no entry gives an empty string, so callers can set the result on a label
// directly.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

void poserTexte(const platform::Ref<platform::ui::RichTextLabel>& l, const std::string& t) {
    if (auto* p = l.get()) p->setText(t);
}

void montrer(const platform::Ref<GameObject>& o, bool v) {
    if (auto* p = o.get()) p->SetActive(v);
}

// Changes only the vertical offset; x stays as the scene set it.
void placerY(const platform::Ref<GameObject>& o, float y) {
    if (auto* p = o.get()) {
        auto& rt = RectTransform::of(*p);
        rt.setAnchoredPosition({rt.anchoredPosition().x, y});
    }
}

// A gift counts as won in these three states, from the wait for documents to the sending. A null
// gift counts as not won, so callers may pass cadeau.get() unchecked.
bool estGagne(const ModelCadeauCaverne* g) {
    if (!g) return false;
    return g->etat == ModelCadeauCaverne::ETAT_ATTENTE_DOCUMENTS || g->etat == ModelCadeauCaverne::ETAT_DOC_OK ||
           g->etat == ModelCadeauCaverne::ETAT_ENVOYE;
}

// Grows an object in from nothing after `delai`.
void grandir(const platform::Ref<GameObject>& o, float delai) {
    // The old tween is killed first, or it would go on writing the scale over the reset to zero.
    // The object is active during the delay but has no size, so nothing shows until the growth
    // starts.
    auto* p = o.get();
    if (!p) return;
    auto& rt = RectTransform::of(*p);
    tween::kill(&rt);
    rt.setLocalScale({0, 0, 1});
    p->SetActive(true);
    tween::scale(rt, 1, 0.35f).setEase(tween::Ease::OutBack, 1.65f).setDelay(delai);
}

// Shrinks to zero but leaves the object active; afficherGagneApresDisparition hides it once the
// same TempsDisparitionGOPP has passed.
void retrecir(const platform::Ref<GameObject>& o) {
    if (auto* p = o.get()) {
        auto& rt = RectTransform::of(*p);
        tween::kill(&rt);
        tween::scale(rt, 0, CadeauView::TempsDisparitionGOPP).setEase(tween::Ease::InBack, 1.70158f);
    }
}

// The picture block fades as it slides up behind the title, so no part of it
// is left showing between the title and the board.
void fondreBloc(const platform::Ref<GameObject>& o, float alpha, float duree) {
    auto* p = o.get();
    if (!p) return;
    auto* g = p->getOrAddComponent<platform::ui::CanvasGroup>();
    // A fade still running would overwrite the alpha set below. A zero or negative duration
    // applies the value at once, which ResolutionChanged uses.
    tween::kill(g);
    if (duree <= 0) g->setAlpha(alpha);
    else tween::fade(*g, alpha, duree);
}

}  // namespace

// Falls back to 1024 units when there is no canvas, so the placement methods still get a usable
// height.
float CadeauView::hauteurCanvas() const {
    if (auto* c = CanvasMaitre.get()) return RectTransform::of(*c).rect().height;
    return 1024;
}

void CadeauView::Awake() {
    ScreenBehaviour<CadeauView>::Awake();
    isAwake = true;
    cadeau = ModelCaverne::getCadeauActu();
    // The picture stays transparent until SetImage puts the colour back to opaque white along with
    // the texture.
    if (auto* img = image.get()) img->setAlpha(0);
    if (!cadeau) {
        Logger::LogError("cadeau null");
    } else {
        // isAwake is already true, so SetData also tries to show the picture. The second attempt
        // below is harmless because imageOK lets SetImage through once.
        SetData(ImgLoaded);
        DoSetData();
    }
    CadeauController::Init(this);
}

void CadeauView::OnDestroy() {
    // The binding has to match the one given in SetData, so that the loader does not call a
    // destroyed screen.
    CaverneLockedCadeaux::imageLoader().Remove(ImageLoader::OnComplete::bind<&CadeauView::ImageLoaded>(this));
    if (auto* img = image.get()) ExtensionsMethods::DestroyTexture(img);
    ScreenBehaviour<CadeauView>::OnDestroy();
}

void CadeauView::SetData(Callback imgLoaded) {
    ImgLoaded = std::move(imgLoaded);
    const std::string url = cadeau ? cadeau->GetURL() : std::string();
    // Without a gift or an address no load is requested.
    if (!url.empty())
        CaverneLockedCadeaux::imageLoader().AddToLoad(url, ImageLoader::OnComplete::bind<&CadeauView::ImageLoaded>(this),
                                                     {}, true, false, true);
    if (isAwake) DoSetData();
}

void CadeauView::DoSetData() {
    // Does nothing until a texture has arrived; ImageLoaded then calls SetImage itself.
    if (imageTex) SetImage();
}

void CadeauView::ImageLoaded(const std::shared_ptr<platform::ui::Texture>& texture) {
    imageTex = texture;
    SetImage();
}

void CadeauView::SetImage() {
    // imageOK makes this a one-time step: later calls neither change the picture nor repeat the
    // callback.
    if (imageOK || !imageTex) return;
    imageOK = true;
    if (auto* img = image.get()) {
        img->setColor(Color::white());
        ExtensionsMethods::ChangerTexture(img, imageTex, true, true);
        img->setPreserveAspect(true);
    }
    montrer(EffectLoading, false);
    // The member is emptied before the call, so the callback runs once and may itself store a new
    // one through SetData.
    auto cb = std::move(ImgLoaded);
    ImgLoaded = {};
    if (cb) cb();
}

void CadeauView::SceneStart() {
    if (auto* f = Fond_View.get()) f->setSprite(platform::ArtSprites::get(FondCaverne));
    if (auto* a = FondFitter.get()) a->setAspectRatio(AspectFondCaverne);
    poserTexte(TitreCadeau, cadeau ? cadeau->name.GetTexte().value_or("") : std::string());
    poserTexte(Description, cadeau ? cadeau->info.GetTexte().value_or("") : std::string());
    poserTexte(WinWith, texte(ModelTexte::CAVE_CADEAU_GAGNEZ_AVEC));
    poserTexte(CompleteProcLeg, texte(ModelTexte::CAVE_CADEAU_PROCEDURE_LEGALE));
    if (!Boutons.empty())
        if (auto* aide = Boutons[0].get()) {
            aide->RemoveClickListeners();
            aide->AddClickListener(Callback::bindStatic<&ViewManager::AfficheAideCaverne>());
        }
    clignoter();
    montrer(PartieBasse, false);
    // The won gift skips the selection altogether; otherwise the won objects are hidden before the
    // choice is shown.
    if (cadeau && estGagne(cadeau.get())) {
        gestionGOSelection(false);
        AfficheModeYouWon();
    } else {
        DesactiveModeYouWon();
        AfficheModeSelection();
    }
}

void CadeauView::StartView() {
    // A won gift fades to the FondPP picture, while the others keep the one SceneStart set.
    if (estGagne(cadeau.get()))
        switchFond(false, false);
    else
        GameController::ChangeBackground(Scenes::Cadeau, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_CADEAU);
}

void CadeauView::UpdateView() {
    poserTexte(nbPP, Texte::ToSpacedString(ModelCaverne::prize_points, 0));
    auto* b = BoutonSpend.get();
    if (!b) return;
    // Any other type leaves the button's text and colour as they were. A purchase at price 0 shows
    // the free-piece text instead of the number.
    if (ModelCaverne::bouton_pp_type == "upgrade") {
        b->SetText(texte(ModelTexte::CAVE_CADEAU_AMELIORER));
        b->SetColor(BoutonColors::BLEU, BoutonColors::UNDEFINED);
    } else if (ModelCaverne::bouton_pp_type == "buy") {
        b->SetText(ModelCaverne::bouton_pp_montant == 0 ? texte(ModelTexte::CAVE_CADEAU_PIECE_OFFERTE)
                                                         : Texte::ToSpacedString(ModelCaverne::bouton_pp_montant, 0));
        b->SetColor(BoutonColors::VERT, BoutonColors::UNDEFINED);
    }
}

void CadeauView::ResolutionChanged() {
    // The won mode has its own layout, so the placements for the other modes are skipped.
    if (mode_ == Mode::Gagne) {
        placerGagne();
        return;
    }
    placerSelection();
    placerTickets();
    ReplacementCadre();
    if (auto* c = Cadre.get()) {
        // A frame that is still growing is left to its tween; setting the scale here would fight
        // with it.
        if (mode_ == Mode::PP && !tween::isTweening(&RectTransform::of(*c)))
            RectTransform::of(*c).setLocalScale({ValueScaleWanted, ValueScaleWanted, 1});
    }
    if (CadeauOuvert) {
        // With the board open, the picture block must stay raised and invisible, so both are
        // applied without animation.
        placerY(FondImage, DecallageFond);
        fondreBloc(FondImage, 0, 0);
    }
}

// --- background

void CadeauView::switchFond(bool entree, bool retour) {
    if (retour)
        GameController::ChangeBackground(Scenes::PreCaverne, 0);
    else
        GameController::ChangeBackground(Scenes::Cadeau, entree ? 41 : 52);
    // Kept in a member because the delayed echangerFond takes no argument.
    fondRetour_ = retour;
    auto* f = Fond_View.get();
    if (!f) return;
    tween::kill(f);
    tween::color(*f, Color::black(), ApparitionEffectTime);
    tween::delayedCall(ApparitionEffectTime, Callback::bind<&CadeauView::echangerFond>(this)).setTarget(this);
}

void CadeauView::echangerFond() {
    auto* f = Fond_View.get();
    if (!f) return;
    f->setSprite(platform::ArtSprites::get(fondRetour_ ? FondCaverne : FondPP));
    if (auto* a = FondFitter.get()) a->setAspectRatio(fondRetour_ ? AspectFondCaverne : AspectFondPP);
    tween::color(*f, Color::white(), ApparitionEffectTime);
}

// --- modes

void CadeauView::lierRetour(Callback action) {
    // The old listeners are removed before adding the new one, so a press runs only the current
    // mode's action.
    retour_ = action;
    if (Boutons.size() < 2) return;
    if (auto* b = Boutons[1].get()) {
        b->RemoveClickListeners();
        b->AddClickListener(action);
    }
}

void CadeauView::RetourCaverne() { ViewManager::AfficherCaverne(); }

void CadeauView::gestionGOSelection(bool visible) {
    for (auto* o : {&Ilya2ways, &BoutonGotoPP, &Program2fidelite, &BoutonGotoTickets, &LoteriesPromo}) montrer(*o, visible);
}

void CadeauView::placerSelection() {
    // Splits the height under the header into three. With a height of 1024, t = (1024 - 250) / 3 =
    // 258, so the PP button sits at -508 and the tickets button at -766, each with its caption 100
    // lower.
    const float t = (hauteurCanvas() - TailleContenantHaut) / 3;
    placerY(Ilya2ways, -275);
    placerY(BoutonGotoPP, -(t + TailleContenantHaut));
    placerY(Program2fidelite, -(t + TailleContenantHaut) - 100);
    placerY(BoutonGotoTickets, -(2 * t + TailleContenantHaut));
    placerY(LoteriesPromo, -(2 * t + TailleContenantHaut) - 100);
}

// Half the height under the header, then 140 lower: for 1024, -387 - 140 = -527.
void CadeauView::placerTickets() { placerY(MoyenSupp, -(hauteurCanvas() - TailleContenantHaut) / 2 - 140); }

void CadeauView::placerGagne() {
    // What is left after the header and the three blocks is shared as four equal gaps, the last
    // one under the documents button. For 1024 it is 1024 - 250 - 250 - 120 - 90 = 314, a gap of
    // 78.5, giving -328.5, -657 and -855.5.
    SpacingCadeauGagne = hauteurCanvas() - TailleContenantHaut - TailleYouwon - TailleCompleterProc - TailleValiderCadeau;
    const float s = SpacingCadeauGagne / 4;
    placerY(YOUWON, -(s + TailleContenantHaut));
    placerY(CompleteProcedureLegale, -(2 * s + TailleContenantHaut + TailleYouwon));
    placerY(ValiderCadeau, -(3 * s + TailleContenantHaut + TailleYouwon + TailleCompleterProc));
}

void CadeauView::AfficheModeSelection() {
    mode_ = Mode::Selection;
    lierRetour(Callback::bind<&CadeauView::RetourCaverne>(this));
    placerSelection();
    gestionGOSelection(true);
}

// Opens the board: the lower part rises from -100 to 37 while the picture block slides up and
// fades, and the frame grows in after half a second, once those moves are over. Each tween is
// killed before its replacement starts, since a quick close and reopen can leave one running.
void CadeauView::AfficheModePP() {
    mode_ = Mode::PP;
    switchFond(true, false);
    gestionGOSelection(false);
    montrer(BoutonSpendPP, true);
    if (auto* w = WinWith.get()) w->gameObject().SetActive(true);
    ReplacementCadre();
    InitialisationElementsDuCadre();
    if (auto* p = PartieBasse.get()) {
        auto& rt = RectTransform::of(*p);
        tween::kill(&rt);
        rt.setAnchoredPosition({rt.anchoredPosition().x, ValueBassePartieBasse});
        p->SetActive(true);
        tween::anchorPosY(rt, ValueHautePartieBasse, 0.375f).setEase(tween::Ease::OutBack, 1.15f);
    }
    if (auto* f = FondImage.get()) {
        auto& rt = RectTransform::of(*f);
        tween::kill(&rt);
        tween::anchorPosY(rt, DecallageFond, 0.375f).setEase(tween::Ease::OutBack, 1.15f);
    }
    fondreBloc(FondImage, 0, 0.3f);
    CadeauOuvert = true;
    if (auto* c = Cadre.get()) {
        auto& rt = RectTransform::of(*c);
        tween::kill(&rt);
        rt.setLocalScale({0, 0, 1});
        c->SetActive(true);
        tween::scale(rt, ValueScaleWanted, 0.35f).setEase(tween::Ease::OutBack, 1.65f).setDelay(0.5f);
    }
    UpdateView();
    lierRetour(Callback::bind<&CadeauView::DesactiveGoPP>(this));
}

// Undoes AfficheModePP with the reverse moves. The lower part stays active below its resting
// place, and the frame is hidden at once. AfficheModeSelection comes last and gives the back
// button its way to the cave again.
void CadeauView::DesactiveGoPP() {
    montrer(BoutonSpendPP, false);
    if (auto* w = WinWith.get()) w->gameObject().SetActive(false);
    if (auto* p = PartieBasse.get()) {
        auto& rt = RectTransform::of(*p);
        tween::kill(&rt);
        tween::anchorPosY(rt, ValueBassePartieBasse, 0.275f).setEase(tween::Ease::InBack, 1.15f);
    }
    if (auto* f = FondImage.get()) {
        auto& rt = RectTransform::of(*f);
        tween::kill(&rt);
        tween::anchorPosY(rt, 0, 0.275f).setEase(tween::Ease::InBack, 1.15f);
    }
    fondreBloc(FondImage, 1, 0.275f);
    CadeauOuvert = false;
    switchFond(false, true);
    montrer(Cadre, false);
    AfficheModeSelection();
}

void CadeauView::AfficheModeTickets() {
    mode_ = Mode::Tickets;
    lierRetour(Callback::bind<&CadeauView::DesactiveModeTickets>(this));
    gestionGOSelection(false);
    GameController::ChangeBackground(Scenes::Cadeau, 1);
    montrer(GagnezAvecLesLotteries, true);
    montrer(MoyenSupp, true);
    placerTickets();
}

void CadeauView::DesactiveModeTickets() {
    montrer(GagnezAvecLesLotteries, false);
    montrer(MoyenSupp, false);
    AfficheModeSelection();
}

void CadeauView::AfficheModeYouWon() {
    mode_ = Mode::Gagne;
    lierRetour(Callback::bind<&CadeauView::RetourCaverne>(this));
    // Positions are set before the objects appear. They grow in one after the other, the procedure
    // at 0.17 s, the button at 0.32 s and the banner at 0.47 s, the last ending at 0.82 s.
    placerGagne();
    grandir(YOUWON, 0.47f);
    grandir(CompleteProcedureLegale, 0.17f);
    grandir(ValiderCadeau, 0.32f);
}

void CadeauView::DesactiveModeYouWon() {
    montrer(YOUWON, false);
    montrer(CompleteProcedureLegale, false);
    montrer(ValiderCadeau, false);
}

// Bound to the screen, so the blinking ends with it.
void CadeauView::clignoter() {
    if (auto* t = TexteYouWon.get()) {
        const std::string won = texte(ModelTexte::CAVE_CADEAU_VOUS_AVEZ_GAGNE);
        // The text is chosen before the flip, so after this method etatBandeau_ is true while the
        // white face is showing.
        t->setText(etatBandeau_ ? won : std::string(TagBandeauBlanc) + won);
    }
    etatBandeau_ = !etatBandeau_;
    // Each call schedules the next, giving a full cycle of 0.4 s. Start it once per screen: a
    // second start would add a second chain of flips.
    tween::delayedCall(ClignotementBandeau, Callback::bind<&CadeauView::clignoter>(this)).setTarget(this);
}

// --- spending

void CadeauView::UpdatePlateauPP(Callback after) {
    // The reply may have rebuilt the catalogue: the record to read is the current one.
    if (auto g = ModelCaverne::getCadeauActu()) cadeau = g;
    // The reply made the gift won: the board's objects leave, and the won mode starts when the
    // shrinking ends. `after` is not run on this path, so the buttons are enabled again here.
    if (estGagne(cadeau.get())) {
        if (auto* p = PartieBasse.get()) {
            auto& rt = RectTransform::of(*p);
            tween::kill(&rt);
            tween::anchorPosY(rt, ValueBassePartieBasse, 0.275f).setEase(tween::Ease::InBack, 1.15f);
        }
        if (auto* f = FondImage.get()) {
            auto& rt = RectTransform::of(*f);
            tween::kill(&rt);
            tween::anchorPosY(rt, 0, 0.275f).setEase(tween::Ease::InBack, 1.15f);
        }
        fondreBloc(FondImage, 1, 0.275f);
        if (auto* w = WinWith.get()) retrecir(platform::Ref<GameObject>(&w->gameObject()));
        retrecir(BoutonSpendPP);
        retrecir(Cadre);
        tween::delayedCall(TempsDisparitionGOPP, Callback::bind<&CadeauView::afficherGagneApresDisparition>(this))
            .setTarget(this);
        EnableBoutons();
        return;
    }
    // Holds one callback only, so another call during the wait replaces it. The wait is 0.27 +
    // 0.16 + 0.25 = 0.68 s, which leaves the board's animation time to finish.
    apresReponse_ = std::move(after);
    UpdatePP();
    tween::delayedCall(TempsTotalAnimation + 0.25f, Callback::bind<&CadeauView::suiteCompletion>(this)).setTarget(this);
}

// The objects are at zero scale by now and can be switched off unseen. CadeauOuvert is cleared
// because the picture block has come back down.
void CadeauView::afficherGagneApresDisparition() {
    if (auto* w = WinWith.get()) w->gameObject().SetActive(false);
    montrer(BoutonSpendPP, false);
    montrer(Cadre, false);
    montrer(PartieBasse, false);
    CadeauOuvert = false;
    AfficheModeYouWon();
}

void CadeauView::suiteCompletion() {
    // Emptied before the call, so that the callback can start another spend without its own
    // callback being erased afterwards.
    auto cb = std::move(apresReponse_);
    apresReponse_ = {};
    if (cb) cb();
}

void CadeauView::EnableBoutons() {
    for (auto& b : Boutons)
        if (auto* p = b.get()) p->setEnabled(true);
}

void CadeauView::DisableBoutons() {
    // The sound follows the spend button's current type, as in UpdateView; another type is silent
    // but still disables the buttons.
    if (ModelCaverne::bouton_pp_type == "upgrade")
        SFXManager::PlayFX(SFXManager::SonsSFX::BoutonSTD);
    else if (ModelCaverne::bouton_pp_type == "buy")
        SFXManager::PlayFX(SFXManager::SonsSFX::BoutonAchat);
    for (auto& b : Boutons)
        if (auto* p = b.get()) p->setEnabled(false);
}

void CadeauView::AfficherDocuments() { CadeauController::AfficheDocuments(); }
