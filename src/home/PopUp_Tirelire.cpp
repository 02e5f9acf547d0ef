/*
 * Shows the piggy bank just won and, on continue, flies it into the level's own piggy bank while
 * handing control back to the level. UpdateView makes the flying object and wires the button;
 * ActionTirelire gives vol to the pop-up as its answer, and vol starts the tweens, the delayed
 * steps and either the next end step or a close step stored in the request. The outcome travels
 * through statics of ControllerM3 and through StopOutMoveForPiggy, which DisposePopup reads when
 * it decides on the out-of-moves path.
 */
#include "home/PopUp_Tirelire.h"

#include <string>

#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "home/LevelPopUps.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Engine.h"
#include "platform/PlaceholderArt.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
namespace tw = platform::tween;

void PopUp_Tirelire::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_TirelireGagnee = std::dynamic_pointer_cast<DataPopUp_Tirelire>(request);
    // A null request, or one of another type, is replaced by a default one. The base receives that
    // same object, so both work on one request.
    if (!param_TirelireGagnee) {
        param_TirelireGagnee = std::make_shared<DataPopUp_Tirelire>();
        request = param_TirelireGagnee;
    }
    // One piggy bank per opening: a refresh while shown keeps the one there.
    if (GameObject* ancien = TirelireObject.get()) gameObject().engine().destroyImmediate(ancien);
    // Cleared together: the amount label belongs to the destroyed piggy bank, and UpdateView makes
    // a new one only while TirelireObject is empty.
    TirelireObject = nullptr;
    ProchaineCagnotte = nullptr;
    PopUpNiveau::InitialisationAffichage(std::move(request));
}

void PopUp_Tirelire::UpdateView() {
    auto* p = param_TirelireGagnee.get();
    if (!p) return;
    platform::Engine& e = gameObject().engine();
    ParentTirelire = e.find(CHEMIN_TIRELIRE_NIVEAU);
    if (!TirelireObject && ParentPigInitial) {
        TirelireObject = NouvelleTirelire(*ParentPigInitial);
        ProchaineCagnotte = TirelireObject->getComponentInChildren<platform::ui::RichTextLabel>(true);
        auto& r = RectTransform::of(*TirelireObject);
        r.setLocalScale({1, 1, 1});
        r.setAnchoredPosition3D({PosInitialePig.x, PosInitialePig.y, 0});
    }
    // Set again at each update because vol shrinks the rosette to 0; without this it would stay
    // invisible at the next opening.
    if (GameObject* ro = Rosace.get()) RectTransform::of(*ro).setLocalScale({1.2f, 1.2f, 1.2f});
    if (auto* t = titre.get()) t->setText(p->titre);
    if (auto* t = texteRamasser.get()) t->setText(p->texte);
    if (auto* t = ProchaineCagnotte.get()) t->setText("+ " + p->NextCagnotte);
    if (auto* t = texteDansBouton.get()) t->setText(p->Continue);
    if (auto* b = MyButtonContinuer ? MyButtonContinuer->getComponent<BoutonBase>() : nullptr)
        b->AddClickListener(Callback::bind<&PopUp_Tirelire::ActionTirelire>(this));
    PopUpNiveau::UpdateView();
}

void PopUp_Tirelire::ActionTirelire() {
    auto p = param_TirelireGagnee;
    // Continue acts once, when the pop-up is on screen; it always closes it,
    // also when there is no piggy bank to fly.
    if (!p || !PopupReady()) return;
    // The flight is handed over as the answer rather than started here, so a second tap cannot
    // launch it twice.
    Callback suite = Callback::bind<&PopUp_Tirelire::vol>(this);
    Repondre(suite, true);
}

void PopUp_Tirelire::vol() {
    auto p = param_TirelireGagnee;
    if (GameObject* pig = TirelireObject.get()) {
        auto& r = RectTransform::of(*pig);
        // Moved before the tween, so that PositionTirelireFinale is measured inside the level's
        // piggy bank. With no target found, the piggy bank stays under the pop-up and flies to the
        // same coordinates there.
        if (GameObject* cible = ParentTirelire.get()) pig->setParent(cible, true);
        tw::anchorPos(r, PositionTirelireFinale, DureeVol)
            .onComplete(Callback::lambda(pig, [pig] { pig->engine().destroy(pig); }));
        // Lasts as long as the move, 0.55 s, so the piggy bank is down to 0.35 of its size just as
        // it arrives.
        tw::scale(r, 0.35f, DureeVol).onComplete(Callback::lambda(pig, [pig] {
            RectTransform::of(*pig).setLocalScale({0, 0, 0});
        }));
    }
    if (auto* t = ProchaineCagnotte.get()) tw::scale(t->rectTransform(), 0, 0.2f);
    if (GameObject* ro = Rosace.get()) tw::scale(RectTransform::of(*ro), 0, 0.25f);
    UITexts::OnlyTirelireReward = true;
    // The delays are set around the 0.55 s flight: sparkles at 0.42 s and the animated pig at 0.5
    // s, both just before landing, then the end of the gain at 0.8 s, 0.25 s after it.
    SetTimeout::Add(Callback::bind<&PopUp_Tirelire::particules>(this), 0.42f);
    SetTimeout::Add(Callback::bind<&PopUp_Tirelire::cochonAnime>(this), 0.5f);
    // The amounts and the feed kind are in place before the branch below, so the next end step or
    // the later share finds this gain's values.
    ControllerM3::ActualCagnotte = ModelPrincipal::FormatCurrency(ModelJoueur::Tirelire, true);
    ControllerM3::ActualReward = ModelPrincipal::FormatCurrency(ModelObjectifM3::reward, true);
    ControllerM3::FeedToDo = TypeFeed::FEED_GAIN_TIRELIRE;
    // Keeps the win for DisposePopup, which then skips OutOfMove even if _isWin has changed by
    // that time.
    StopOutMoveForPiggy = ControllerM3::_isWin;
    SetTimeout::Add(Callback::bindStatic<&PopUp_Tirelire::finGainTirelire>(), 0.8f);
    // Only a won level goes on with its next end step; any other gets its board
    // and the share back once the pop-up has gone, never the win's steps.
    if (!ControllerM3::CheckAfterGainTirelire && ControllerM3::_isWin)
        ControllerM3::Fais_Moi_Une_Action(1);
    else if (p)
        p->onClose = Callback::bindStatic<&PopUp_Tirelire::partageFinDeSequence>();
    // Reset only after the branch above has read it. When it was set, even a won level takes the
    // close step instead of the next end step.
    ControllerM3::CheckAfterGainTirelire = false;
}

void PopUp_Tirelire::particules() {
    // The level's piggy-bank sparkles, when its screen has them.
    GameObject* cible = ParentTirelire.get();
    if (auto* ps = cible ? cible->getComponentInChildren<platform::ui::ParticleSystem>(true) : nullptr) ps->Play();
}

void PopUp_Tirelire::cochonAnime() {
    if (GameObject* c = Match3ViewElements::Cochonanimated.get()) c->SetActive(true);
}

void PopUp_Tirelire::finGainTirelire() { ControllerM3::GaintirelireEnCours = false; }

// Runs as the request's close step. It uses no pop-up field, so it does not matter that
// DisposePopup empties param_TirelireGagnee.
void PopUp_Tirelire::partageFinDeSequence() {
    if (auto* b = ControllerM3::Plateaux.get()) b->_Show(0.75f);
    ControllerM3::FeedFinDeSequence(Callback::bindStatic<&ControllerM3::SuiteFeedFinDeSequence>());
}

void PopUp_Tirelire::DisposePopup() {
    // The piggy bank won on the last move of a level not won: the out-of-moves
    // path comes first, before the board and the share.
    if (ModelPartieMatch3::Move() == 0 && !ControllerM3::_isWin && !StopOutMoveForPiggy) ControllerM3::OutOfMove();
    param_TirelireGagnee.reset();
    if (auto* b = MyButtonContinuer ? MyButtonContinuer->getComponent<BoutonBase>() : nullptr) b->RemoveClickListeners();
    PopUpNiveau::DisposePopup();
}

// UpdateView takes the label it finds under this object as the amount, so a second label added
// here could be picked in its place.
GameObject* PopUp_Tirelire::NouvelleTirelire(GameObject& parent) {
    GameObject* pig = SceneBuilding::rect(&parent, "Tirelire", {190, 190}, {});
    SceneBuilding::addImage(pig, platform::ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))->setRaycastTarget(false);
    LevelPopUps::Texte(pig, "Montant", {240, 56}, {0, -110}, 40, SceneBuilding::rgb(255, 230, 90), false,
                       LevelPopUps::CONTOUR);
    return pig;
}

void PopUp_Tirelire::Build(GameObject& root) {
    constexpr platform::ui::Vec2 kTaille{600, 620};
    // The component is added before the panel is built, because Panneau receives it.
    auto* p = root.addComponent<PopUp_Tirelire>();
    LevelPopUps::Panneau(root, kTaille, *p);
    p->texteRamasser = LevelPopUps::Bulle(&root, "texteRamasser", {520, 90}, {0, 185});
    GameObject* rosace = SceneBuilding::rect(&root, "Rosace", {210, 210}, {0, 0});
    SceneBuilding::addImage(rosace, "ui/white", SceneBuilding::rgb(255, 215, 120, 0.55f))->setRaycastTarget(false);
    p->Rosace = rosace;
    // A point without size that only places the piggy bank: at -10, plus 29.9 from PosInitialePig,
    // it starts 19.9 above the centre.
    p->ParentPigInitial = SceneBuilding::rect(&root, "ParentPigInitial", {0, 0}, {0, -10});
    platform::ui::RichTextLabel* texteBouton = nullptr;
    // Height -620 / 2 + 75 = -235, which is 75 above the panel's lower edge. The label comes back
    // through texteBouton, so it can be stored only after this call.
    p->MyButtonContinuer = LevelPopUps::Bouton(&root, "BoutonContinuer", {300, 90}, {0, -kTaille.y / 2 + 75},
                                               BoutonColors::VERT, BoutonIcones::NONE, &texteBouton);
    p->texteDansBouton = texteBouton;
}
