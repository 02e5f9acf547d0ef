/*
 * Builds the gem shop's panel in code as one object kept across screens, fills its tiles from
 * ModelPaiements and carries their purchases through to a gain animation or a failure pop-up.
 * UpdateView redraws everything from the current models, so it can run at any time, even while the
 * panel is hidden. Show and Hide play tweens and then settle through a timer in etatAffiche or
 * etatCache, the two end states that set alpha, scale and input outright. Tile taps go through
 * AchatFric or AchatFidelite, which share the achatEnCours_ lock until their answer comes. The
 * legal page is fetched per language, turned into rich text and handed to BoutiqueLayout to be
 * measured.
 */
#include "shop/BoutiqueView.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/AnimeGainBonus.h"
#include "app/GameController.h"
#include "app/HttpWebView.h"
#include "app/RawLoader.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ViewManager.h"
#include "foundation/HTML2TMP.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "home/ModelProfil.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"
#include "net/PHP_AchatFidelite.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollRect.h"
#include "shop/Boutique.h"
#include "shop/BoutiqueLayout.h"
#include "shop/ComportementBoutique.h"
#include "shop/ModelPaiements.h"
#include "shop/OffreFidelite.h"
#include "shop/OffreFric.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/MyCanvasScaler.h"
#include "ui/SceneBuilding.h"
#include "ui/TexteLinks.h"

using platform::Callback;
using platform::GameObject;
using platform::tween::Ease;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Transform;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;
using Son = SFXManager::SonsSFX;
namespace tw = platform::tween;

namespace {

// Above the screens, below the pop-ups: the shop's dialogs show over it.
constexpr int ORDRE_BOUTIQUE = 15;

// An id without a text gives an empty string, so a label is blanked rather than left with its old
// words.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// The default sheet's crown, entry 0 of the panel's own sheet.
constexpr int COURONNE_PAR_DEFAUT = 4;

// Text shrinks from max towards min to fit its box. Raycasts are off so that a tap on the words
// reaches the tile or button behind them.
RichTextLabel* label(GameObject* o, float min, float max, Color color, bool wrap,
                     const std::string& material = "BubCyrilic_OutlineShadow") {
    auto* l = o->addComponent<RichTextLabel>();
    l->setSpriteAsset(BoutiqueView::SPRITES);
    l->setFontSize(max);
    l->setColor(color);
    l->setAlignment(platform::TextAlign::Center);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setMaterial(material);
    l->setRaycastTarget(false);
    l->setAutoSize(true);
    l->setFontSizeRange(min, max);
    l->setWordWrap(wrap);
    return l;
}

GameObject* tuile(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, Color fond) {
    GameObject* o = rect(parent, name, size, pos);
    SceneBuilding::addImage(o, "panel/popup", fond);
    return o;
}

OffreFric* tuileFric(GameObject* parent, int i, Vec2 pos) {
    // Narrow enough for the closest columns of a notched phone, at 0.9.
    GameObject* o = tuile(parent, "Paiement" + std::to_string(i), {176, 250}, pos, Color::white());
    // A large gem stands in for the pack's picture until the server's comes.
    GameObject* glyphe = rect(o, "Glyphe", {110, 90}, {0, 40});
    label(glyphe, 40, 72, Color::white(), false, "")->setText("<sprite=5>");
    GameObject* image = rect(o, "Image", {120, 100}, {0, 42});
    auto* img = image->addComponent<platform::ui::Image>();
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    // Hidden until a picture is there; meanwhile the glyph fills the same spot.
    image->SetActive(false);
    auto* f = o->addComponent<OffreFric>();
    f->ID = i;
    f->glyphe = glyphe;
    f->image_paiement = img;
    f->txt_gems = label(rect(o, "Gems", {160, 70}, {0, -35}), 14, 28, rgb(60, 200, 255), true);
    GameObject* prix = rect(o, "Prix", {150, 46}, {0, -95});
    SceneBuilding::addImage(prix, "ui/white", rgb(70, 170, 60));
    f->txt_prix = label(stretched(prix, "Texte"), 12, 24, Color::white(), false, "BubCyrilic_Butons");
    GameObject* bandeau = rect(o, "BandeauPromo", {170, 36}, {0, 112});
    SceneBuilding::addImage(bandeau, "ui/white", rgb(220, 40, 60));
    f->bandeau_promo = bandeau;
    f->bandeau_promo_txt = label(stretched(bandeau, "Texte"), 10, 20, Color::white(), false);
    bandeau->SetActive(false);
    return f;
}

OffreFidelite* tuileFidelite(GameObject* parent, int i, Vec2 pos) {
    GameObject* o = tuile(parent, "Fidelite" + std::to_string(i), {176, 150}, pos, rgb(255, 236, 190));
    auto* f = o->addComponent<OffreFidelite>();
    f->ID = i;
    f->txt_gems = label(rect(o, "Gems", {156, 60}, {0, 30}), 14, 30, rgb(60, 200, 255), false);
    f->txt_couronnes = label(rect(o, "Couronnes", {156, 50}, {0, -35}), 12, 26, rgb(255, 210, 60), false);
    return f;
}

}  // namespace

// Returns the existing panel if there is one, so it can be called again freely. Otherwise it
// builds the whole tree, wires the view and the layout to it and leaves the panel hidden but
// filled.
BoutiqueView* BoutiqueView::Instancier(platform::Engine& engine) {
    if (auto* v = Instance.get()) return v;
    // Only entry 0 is remapped: "<sprite=0>" shows entry 4 of the default sheet, while
    // "<sprite=5>", the tiles' gem, keeps its number.
    RichTextLabel::setSpriteSheet(SPRITES, [](int i) {
        return platform::ArtSprites::inlineSprite(i == 0 ? COURONNE_PAR_DEFAUT : i);
    });
    GameObject* root = engine.createObject(NOM);
    engine.dontDestroyOnLoad(root);
    root->addComponent<RectTransform>();
    auto* canvas = root->addComponent<platform::ui::Canvas>();
    canvas->setSortingOrder(ORDRE_BOUTIQUE);
    auto* scaler = root->addComponent<platform::ui::CanvasScaler>();
    scaler->setReferenceResolution({768, 1024});
    scaler->setMatchWidthOrHeight(1);
    // A phone fits the panel to its width, a screen wider than 3:4 to its height.
    auto* ajustement = root->addComponent<Layout::MyCanvasScaler>();
    ajustement->matchWidthPillar = 1;
    ajustement->matchWidthLetter = 0;
    ajustement->matchWidthSTD = 0;
    auto* groupe = root->addComponent<platform::ui::CanvasGroup>();
    SceneBuilding::addImage(stretched(root, "Overlay"), "ui/white", {0, 0, 0, 0.6f});

    // As wide as the screen leaves, as tall as the reference: the side columns
    // follow its width.
    GameObject* panneau = rect(root, "Panneau", {-48, 960}, {0, 0});
    // Anchored to both side edges, so the -48 is a difference from the parent's width, not a
    // width: 768 units across give a panel of 720.
    RectTransform::of(*panneau).setAnchors({0, 0.5f}, {1, 0.5f});
    SceneBuilding::addImage(panneau, "panel/popup");
    GameObject* entete = rect(panneau, "Entete", {550, 90}, {0, 455});
    SceneBuilding::addImage(entete, "panel/header");
    auto* titre = label(stretched(entete, "Titre"), 20, 40, Color::white(), false);
    // The content area is a vertical scroll view: its upper part holds the
    // tiles, the legal text (eligible players only) goes below them.
    GameObject* container = rect(panneau, "Container", {-60, 860}, {0, -30});
    // Same stretching as the panel: a 720 wide panel leaves 720 - 60 = 660 here, the width given
    // to the tiles' block below.
    RectTransform::of(*container).setAnchors({0, 0.5f}, {1, 0.5f});
    container->addComponent<platform::ui::RectMask2D>();
    // Clear, but it takes the finger: a drag between the tiles or under them scrolls too.
    SceneBuilding::addImage(container, "ui/white", {1, 1, 1, 0});
    auto* scroll = container->addComponent<platform::ui::ScrollRect>();
    GameObject* contenu = GameObject::Create("ScrollContent", container);
    auto& contenuRt = RectTransform::of(*contenu);
    // Hung from the top edge with its pivot there, so that a greater height extends the content
    // downwards and leaves the tiles where they are.
    contenuRt.setAnchors({0, 1}, {1, 1});
    contenuRt.setPivot({0.5f, 1});
    contenuRt.setSizeDelta({0, 860});
    scroll->setContent(&contenuRt);
    scroll->setHorizontal(false);
    // Scrolling starts off: at 860 the content is exactly as tall as the container and there is
    // nothing to scroll to.
    scroll->setVertical(false);
    scroll->setMovementType(platform::ui::ScrollRect::MovementType::Clamped);
    GameObject* tuiles = rect(contenu, "Tuiles", {660, 860}, {0, 0});
    auto& tuilesRt = RectTransform::of(*tuiles);
    // Fixed to the content's top centre, so the tiles keep their place when the content grows for
    // the legal text.
    tuilesRt.setAnchors({0.5f, 1}, {0.5f, 1});
    tuilesRt.setPivot({0.5f, 1});
    GameObject* groupeLegal = rect(contenu, "GroupLegal", {680, 40}, {0, 0});
    auto& legalRt = RectTransform::of(*groupeLegal);
    // Fixed to the content's bottom edge, the opposite of the tiles: growing the content is what
    // moves this block down and away from them.
    legalRt.setAnchors({0.5f, 0}, {0.5f, 0});
    legalRt.setPivot({0.5f, 0});
    auto* legalElement = groupeLegal->addComponent<platform::ui::LayoutElement>();
    GameObject* texteLegal = stretched(groupeLegal, "TexteLegal");
    // Its top margin reaches up beside the crowns, under the tiles' part.
    RectTransform::of(*texteLegal).setOffsetMin({40, 0});
    RectTransform::of(*texteLegal).setOffsetMax({-40, -BoutiqueLayout::MARGE_LEGAL});
    auto* legal = texteLegal->addComponent<RichTextLabel>();
    legal->setFontSize(20);
    legal->setColor(rgb(90, 60, 30));
    legal->setAlignment(platform::TextAlign::Left);
    legal->setVerticalAlignment(platform::TextVerticalAlign::Top);
    legal->setWordWrap(true);
    // Its links (the game rules) take taps.
    legal->setRaycastTarget(true);
    auto* liensLegaux = texteLegal->addComponent<TexteLinks>();
    // Off at first, as the text below the tiles is for eligible players only.
    groupeLegal->SetActive(false);

    // Adding the component wakes it at once, which sets Instance and registers the refresher while
    // its references are still empty. The references are filled in below, so the code that runs at
    // wake has to check each one.
    auto* v = root->addComponent<BoutiqueView>();
    auto* layout = root->addComponent<BoutiqueLayout>();
    layout->headerGroup = &RectTransform::of(*entete);
    layout->container = &RectTransform::of(*container);
    layout->ScrollableView = scroll;
    layout->ScrollContent = &contenuRt;
    layout->GroupLegal = legalElement;
    layout->TexteLegal = legal;
    v->texte_legal = legal;
    // Bound only now because it needs the view, which did not exist when the link component was
    // added.
    liensLegaux->AddOnLinkClicked(TexteLinks::OnLinkClicked::bind<&BoutiqueView::lienLegal>(v));
    v->panneau = panneau;
    v->cGroup = groupe;
    v->titre = titre;
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows from one index: tile 0 lands at (-220, 280), tile 4 at column
        // 4 % 3 - 1 = 0 and row 4 / 3 = 1, so (0, 10). The row relies on integer division. These
        // are starting places, since the layout also holds each tile's transform.
        auto* f = tuileFric(tuiles, i, {(i % 3 - 1) * 220.0f, 280.0f - (i / 3) * 270.0f});
        v->offres_fric[static_cast<std::size_t>(i)] = f;
        layout->paiements[static_cast<std::size_t>(i)] = &RectTransform::of(f->gameObject());
    }
    GameObject* groupeFidelite = rect(tuiles, "GroupeFidelite", {660, 200}, {0, -300});
    layout->GroupeFidelite = &RectTransform::of(*groupeFidelite);
    v->explication_couronnes =
        label(rect(tuiles, "ExplicationCouronnes", {600, 50}, {0, -175}), 12, 24, rgb(90, 60, 30), true, "");
    for (int i = 0; i < 3; ++i) {
        // The three tiles stand at x = -220, 0 and 220 inside their group, under the pack columns.
        auto* f = tuileFidelite(groupeFidelite, i, {(i - 1) * 220.0f, -10});
        v->offres_fidelite[static_cast<std::size_t>(i)] = f;
        layout->fidelites[static_cast<std::size_t>(i)] = &RectTransform::of(f->gameObject());
    }
    GameObject* couronnes = rect(tuiles, "Couronnes", {300, 50}, {0, -410});
    v->txt_couronnes = label(couronnes, 14, 30, rgb(255, 210, 60), false);

    GameObject* fermer = SceneBuilding::dialogButton(panneau, "BoutonClose", {80, 80}, {-30, 450}, false);
    // Anchored to the panel's right edge, so the button stays in the corner whatever the panel's
    // width.
    RectTransform::of(*fermer).setAnchors({1, 0.5f}, {1, 0.5f});
    auto* bb = fermer->getComponent<BoutonBase>();
    bb->SetColor(BoutonColors::CLOSE, BoutonColors::SMALL);
    bb->SetText("X");
    v->bb_boutonClose = fermer;

    // Woken before its parts were given: it takes its hidden state now.
    v->etatCache();
    // Filled once while hidden, so every label and tile has its content before the first opening.
    v->UpdateView();
    return v;
}

BoutiqueView::~BoutiqueView() = default;

// Runs inside addComponent, before Instancier has assigned any part: etatCache finds only null
// references here and merely clears isShow.
void BoutiqueView::Awake() {
    Instance = this;
    GameController::AddViewRefresher(Callback::bind<&BoutiqueView::rafraichir>(this));
    etatCache();
}

void BoutiqueView::rafraichir() {
    if (isShow) UpdateView();
}

// Undoes what Awake and the transitions registered. A refresher, loader or timer left behind would
// call into a destroyed view.
void BoutiqueView::OnDestroy() {
    GameController::RemoveViewRefresher(Callback::bind<&BoutiqueView::rafraichir>(this));
    if (texteLegalLoader) texteLegalLoader->Dispose();
    // Either end state may still be pending if the panel goes during a transition; removing one
    // that is not pending is part of normal use, as doShow and doHide do it too.
    SetTimeout::Remove(Callback::bind<&BoutiqueView::etatAffiche>(this));
    SetTimeout::Remove(Callback::bind<&BoutiqueView::etatCache>(this));
    // Instance is cleared only if it still points here, so a newer panel is not forgotten when an
    // older one goes.
    if (Instance.get() == this) Instance = nullptr;
}

// Does nothing until Instancier has built the panel. The object is activated before doShow so that
// the tweens and the timer start on an active panel.
void BoutiqueView::Show() {
    auto* v = Instance.get();
    if (!v) return;
    // The panel may have been deactivated after a welcome-pack gain.
    v->gameObject().SetActive(true);
    v->doShow();
    GameController::LoaderAffiche();
    BoutiqueLayout::Ouverture();
}

// On a panel already hidden this still goes through etatCache, so the end step of the opening flow
// runs in that case as well.
void BoutiqueView::Hide() {
    auto* v = Instance.get();
    if (!v) return;
    v->doHide();
    GameController::LoaderHide();
}

// The lock is released before hiding, and without waiting for an answer: a purchase cut off by the
// reset would otherwise leave the tiles deaf at the next opening.
void BoutiqueView::ResetAll() {
    if (auto* v = Instance.get()) v->achatEnCours_ = false;
    Hide();
}

// False from the moment closing starts, while the panel is still fading out, and false when there
// is no panel.
bool BoutiqueView::IsShow() { return Instance && Instance->isShow; }

// Redraws a hidden panel too, unlike rafraichir, so that fresh data is in place before it is
// shown.
void BoutiqueView::UpdateBoutique() {
    if (auto* v = Instance.get()) v->UpdateView();
}

// Opens the panel from any state, including halfway through closing. The pending etatCache has to
// be cancelled first, or it would hide the panel again shortly after it was reopened.
void BoutiqueView::doShow() {
    SetTimeout::Remove(Callback::bind<&BoutiqueView::etatCache>(this));
    if (panneau) tw::kill(&Transform::of(*panneau));
    if (cGroup) tw::kill(cGroup.get());
    // Already open or opening: the tweens were just killed, so the final state is set directly.
    // Nothing is redrawn on this path; a caller with new data calls UpdateBoutique first.
    if (isShow) {
        etatAffiche();
        return;
    }
    isShow = true;
    UpdateView();
    if (cGroup) tw::fade(*cGroup, 1, 0.5f).setEase(Ease::OutBack);
    if (panneau) tw::scale(Transform::of(*panneau), 1, 0.25f).setEase(Ease::OutBack);
    // From the hidden state the panel takes no input until this fires, because only etatAffiche
    // turns raycasts back on. The 0.5 s covers both the fade (0.5 s) and the scaling (0.25 s).
    SetTimeout::Add(Callback::bind<&BoutiqueView::etatAffiche>(this), DUREE_TRANSITION);
}

// Mirror of doShow: the pending etatAffiche is cancelled first, since it would set isShow again
// and bring a closing panel back.
void BoutiqueView::doHide() {
    SetTimeout::Remove(Callback::bind<&BoutiqueView::etatAffiche>(this));
    if (panneau) tw::kill(&Transform::of(*panneau));
    if (cGroup) tw::kill(cGroup.get());
    // Hidden or already closing: the end state is set at once instead of playing the animation a
    // second time.
    if (!isShow) {
        etatCache();
        return;
    }
    // Cleared before the animation, not after it: the group still takes taps while it fades, and
    // AchatFric and AchatFidelite ignore them by testing isShow.
    isShow = false;
    if (cGroup) tw::fade(*cGroup, 0, 0.25f).setEase(Ease::InBack);
    // Grows to 3 while fading out, the same scale etatCache sets, so the next opening shrinks back
    // from it to 1.
    if (panneau) tw::scale(Transform::of(*panneau), 3, 0.35f).setEase(Ease::InBack);
    SetTimeout::Add(Callback::bind<&BoutiqueView::etatCache>(this), DUREE_TRANSITION);
}

// Sets the final values outright, wherever the tweens stopped. This is the one place where the
// panel starts to take input.
void BoutiqueView::etatAffiche() {
    isShow = true;
    if (cGroup) {
        cGroup->setAlpha(1);
        cGroup->setBlocksRaycasts(true);
        cGroup->setInteractable(true);
    }
    if (panneau) Transform::of(*panneau).setLocalScale({1, 1, 1});
}

// The end of every closing, also called at wake and by a Hide on a hidden panel. Besides making
// the panel invisible and deaf to taps, it ends the opening flow through BoutiqueClosed.
void BoutiqueView::etatCache() {
    isShow = false;
    // Pictures still on their way are dropped with the panel's showing: the
    // next opening asks again (from the disk cache once one has come).
    for (auto& f : offres_fric)
        if (f) f->AnnulerImage();
    if (cGroup) {
        cGroup->setAlpha(0);
        cGroup->setBlocksRaycasts(false);
        cGroup->setInteractable(false);
    }
    // Left at 3 so that the next opening has something to shrink from; a scale of 1 here would
    // make its scaling tween invisible.
    if (panneau) Transform::of(*panneau).setLocalScale({3, 3, 1});
    // Not at wake: no opening is under way then.
    if (started()) ComportementBoutique::BoutiqueClosed();
}

namespace {

// Changes ASCII letters only, byte for byte, so the result has the same length as the input. The
// callers depend on this: a position found in the lower-case copy is used directly in the
// original.
std::string minuscules(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Replaces every (lower-case) tag of the table in one left-to-right pass.
std::string remplacerBalises(const std::string& s, const std::string& bas,
                             std::initializer_list<std::pair<const char*, const char*>> table) {
    // Here s and bas must have the same length and match position by position: tags are recognised
    // in bas, while the other characters are copied from s and keep their case.
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool fait = false;
        if (s[i] == '<')
            for (const auto& [de, vers] : table) {
                // The whole tag is compared, closing bracket included: "<P>" matches through its
                // lower-case copy, but "<pre>" or a "<p>" with attributes does not and passes
                // through unchanged. Skipping the full tag and appending straight to r means a
                // replacement is not scanned again.
                const std::string_view d(de);
                if (bas.compare(i, d.size(), d) == 0) {
                    r += vers;
                    i += d.size();
                    fait = true;
                    break;
                }
            }
        if (!fait) r += s[i++];
    }
    return r;
}

}  // namespace

// Works in a fixed order: cut out the body, collapse blanks, replace block tags, tidy the breaks,
// convert the remaining markup, trim. Text without a body tag is taken whole.
std::string BoutiqueView::TexteLegalDepuisHtml(std::string_view html) {
    std::string bas = minuscules(html);
    std::string_view corps = html;
    // Searched without its closing bracket so that a body tag with attributes is found too; the
    // next '>' then marks where the content starts.
    if (const auto b = bas.find("<body"); b != std::string::npos) {
        const auto debut = bas.find('>', b);
        const auto fin = bas.find("</body", b);
        if (debut != std::string::npos) {
            const std::size_t d = debut + 1;
            // For "<body>Hi</body>" the tag ends at 5, so d = 6 and fin = 8, which leaves the two
            // characters "Hi". Without a closing tag, or with one placed before d, the text runs
            // to the end instead of the length wrapping around.
            corps = html.substr(d, (fin == std::string::npos || fin < d ? html.size() : fin) - d);
        }
    }
    // Blanks collapse to one space, as on a web page.
    std::string plat;
    plat.reserve(corps.size());
    for (char c : corps) {
        const bool blanc = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blanc) {
            // A run of blanks adds one space at most, and blanks before the first character add
            // none because plat is still empty.
            if (!plat.empty() && plat.back() != ' ') plat += ' ';
        } else {
            plat += c;
        }
    }
    // The copy has to be made again: collapsing blanks shifted the positions, and the earlier one
    // no longer lines up with plat.
    bas = minuscules(plat);
    // "<h1>Gifts</h1> <p>One</p>" becomes "<b>Gifts</b><br><br> One<br><br>" here, and the loop
    // below then removes the space before "One".
    std::string t = remplacerBalises(plat, bas,
                                     {{"<h1>", "<b>"}, {"<h2>", "<b>"}, {"<h3>", "<b>"}, {"</h1>", "</b><br><br>"},
                                      {"</h2>", "</b><br><br>"}, {"</h3>", "</b><br><br>"}, {"<p>", ""},
                                      {"</p>", "<br><br>"}});
    // A blank beside a line break would start or end a line.
    for (const char* b : {" <br>", "<br> "})
        for (std::size_t at; (at = t.find(b)) != std::string::npos;) t.replace(at, 5, "<br>");
    // Entities are decoded last, so that one standing for '<' in the text is not taken for a tag
    // by the markup conversion.
    t = HTML2TMP::DecodeHtmlChars(HTML2TMP::FromHtmlToTMPMarkup(t, "#0000FC"));
    // No blank lines left hanging at either end.
    auto debutOk = [&] { return t.rfind(' ', 0) == 0 || t.rfind("<br>", 0) == 0; };
    while (!t.empty() && debutOk()) t.erase(0, t[0] == ' ' ? 1 : 4);
    // Spaces and breaks can alternate at the end, so each turn removes one of either kind until
    // neither is left. The length test keeps the subtraction from wrapping on a text shorter than
    // "<br>".
    for (;;) {
        if (!t.empty() && t.back() == ' ') t.pop_back();
        else if (t.size() >= 4 && t.compare(t.size() - 4, 4, "<br>") == 0) t.erase(t.size() - 4);
        else break;
    }
    return t;
}

// The language becomes part of an address, so only two lower-case letters are accepted: "fr"
// passes, "FR" and "fr-CA" give nothing.
std::optional<std::string> BoutiqueView::AdresseTexteLegal(const std::string& langue) {
    const bool deuxLettres =
        langue.size() == 2 && langue[0] >= 'a' && langue[0] <= 'z' && langue[1] >= 'a' && langue[1] <= 'z';
    std::string url = ParamServeur::URL_TXT_LEGAL_BOUTIQUE;
    const auto at = url.find("{lang}");
    if (!deuxLettres || url.empty()) return std::nullopt;
    // 6 is the length of "{lang}". A pattern without the placeholder is used as it stands, the
    // same address for every language.
    if (at != std::string::npos) url.replace(at, 6, langue);
    return ParamServeur::AvecPrefixe(url);
}

// Called by each UpdateView, so it must be cheap when nothing changed: a request leaves only for
// an eligible player whose language differs from the one asked for last.
void BoutiqueView::majTexteLegal() {
    const std::string& langue = ModelJoueur::Langue;
    if (texte_legal_loaded != langue && ModelProfil::typeEligible == 1) {
        if (auto url = AdresseTexteLegal(langue)) {
            // Noted when the request leaves, not when the text arrives; otherwise each redraw in
            // between would ask again. texteLegalRecu clears it on failure.
            texte_legal_loaded = langue;
            texte_legal_adresse = *url;
            // One loader serves all requests and is made again only if it has been disposed.
            if (!texteLegalLoader || texteLegalLoader->Disposed()) texteLegalLoader = std::make_unique<RawLoader>();
            // A text of another language still on its way is not wanted any more.
            texteLegalLoader->Clear();
            texteLegalLoader->AddToLoad(*url, RawLoader::OnComplete::bind<&BoutiqueView::texteLegalRecu>(this), {},
                                        false, true, true);
        } else {
            Logger::LogError("[BoutiqueView] no legal text address for this language");
        }
    }
    // Shows the text received last, so after a language change the previous one stays until the
    // new one arrives. It is empty before the first.
    if (texte_legal) texte_legal->setText(texte_legal_texte);
}

// Empty links and those starting with '#', which point within the page itself, open nothing.
void BoutiqueView::lienLegal(const std::string& id, const std::string&) {
    // The page's links are written as a web page's, relative to its own address.
    if (id.empty() || id.front() == '#') return;
    ViewManager::AfficheLink(HttpWebView::Resoudre(texte_legal_adresse, id));
}

void BoutiqueView::texteLegalRecu(const std::optional<std::string>& html) {
    if (!html) {
        // Asked again at the next refresh rather than never.
        texte_legal_loaded.clear();
        return;
    }
    // Kept in a member as well as in the label, because majTexteLegal writes it back at each
    // redraw.
    texte_legal_texte = TexteLegalDepuisHtml(*html);
    if (auto* t = texte_legal.get()) {
        t->setText(texte_legal_texte);
        t->setFontSize(20);
    }
    // The new text has another height, so the layout is told to measure it and size the scroll
    // content again.
    BoutiqueLayout::MajScrollContentSize();
}

// Rewrites texts, tiles and click listeners from the models and keeps nothing from the previous
// drawing. Each reference is checked because the parts may be missing.
void BoutiqueView::UpdateView() {
    majTexteLegal();
    if (titre) titre->setText(texte(ModelTexte::BOUTIQUE_TITRE));
    if (explication_couronnes) explication_couronnes->setText(texte(ModelTexte::BOUTIQUE_EXPLICATION_COURONNES));
    if (txt_couronnes) txt_couronnes->setText("<sprite=0> " + Texte::ToSpacedString(ModelJoueur::PtsFidelite, 0));
    if (auto* bb = bb_boutonClose ? bb_boutonClose->getComponent<BoutonBase>() : nullptr)
        bb->AddClickListener(Callback::bindStatic<&BoutiqueView::Hide>());
    const auto& packs = ModelPaiements::paiements;
    for (std::size_t i = 0; i < offres_fric.size(); ++i) {
        auto* f = offres_fric[i].get();
        if (!f) continue;
        // A tile needs both an index within the catalogue and a pack that is not null. With four
        // packs, tiles 4 and 5 are switched off; packs beyond the sixth have no tile.
        const bool present = i < packs.size() && packs[i];
        f->gameObject().SetActive(present);
        if (!present) continue;
        f->UpdateItem(*packs[i]);
        f->AddClickListener(platform::Delegate<int>::bind<&BoutiqueView::AchatFric>(this));
    }
    const auto& offres = ModelPaiements::offres_fidelite;
    for (std::size_t i = 0; i < offres_fidelite.size(); ++i) {
        auto* f = offres_fidelite[i].get();
        if (!f) continue;
        // The loyalty offers are held by value, so the index alone decides; offers beyond the
        // third are not shown.
        const bool present = i < offres.size();
        f->gameObject().SetActive(present);
        if (!present) continue;
        f->UpdateItem(offres[i]);
        f->AddClickListener(platform::Delegate<int>::bind<&BoutiqueView::AchatFidelite>(this));
    }
}

// Starts a store purchase that ends in achatFricFini. Taps are dropped while another purchase is
// waiting or the panel is closing.
void BoutiqueView::AchatFric(int i) {
    if (achatEnCours_ || !isShow) return;
    const auto& packs = ModelPaiements::paiements;
    // A catalogue that shrank since the panel was drawn: the panel is redrawn.
    if (i < 0 || static_cast<std::size_t>(i) >= packs.size() || !packs[static_cast<std::size_t>(i)]) {
        UpdateView();
        return;
    }
    // Remembered so that achatFricFini can start the gain animation from the tile that was tapped.
    last_fric = i;
    // Lock and overlay are set before the purchase starts, so that an answer given within the call
    // itself finds them in place to undo.
    achatEnCours_ = true;
    ScreenLoader::ShowOverlay();
    Boutique::BuyConsumable(packs[static_cast<std::size_t>(i)],
                            platform::Delegate<bool>::bind<&BoutiqueView::achatFricFini>(this));
}

// Lock and overlay are released first, whatever the result, so each way out below leaves the panel
// usable again.
void BoutiqueView::achatFricFini(bool ok) {
    achatEnCours_ = false;
    ScreenLoader::HideOverlay();
    GameController::StartInactivityCheck();
    GameController::UpdateView();
    // The store's success is not enough: the payment status must be "OK" too. It is cleared once
    // read, so that it cannot count for a later purchase.
    if (ok && ModelPaiements::last_payment_status == "OK") {
        ModelPaiements::last_payment_status.clear();
        const auto idx = static_cast<std::size_t>(last_fric);
        // An index still at -1 turns into a huge unsigned value and fails the bound test, in which
        // case the gain plays without a starting tile.
        gain(idx < offres_fric.size() && offres_fric[idx] ? &offres_fric[idx]->gameObject() : nullptr);
        return;
    }
    // A purchase the player cancelled asks nothing more of him.
    if (Boutique::DerniereRaisonEchec == platform::PurchaseFailure::UserCancelled) return;
    ViewManager::AffichePopupSTD_NO_BTN(texte(ModelTexte::BOUTIQUE_ECHEC_TITRE), texte(ModelTexte::BOUTIQUE_ECHEC_TEXTE),
                                        true, {}, false, Son::PopupSTD);
}

// Trades crowns for gems through a server action instead of the store. The request object carries
// the offer's index and reports back through achatFideliteFini, which reads the outcome from
// ModelPaiements.
void BoutiqueView::AchatFidelite(int i) {
    if (achatEnCours_ || !isShow) return;
    if (i < 0 || static_cast<std::size_t>(i) >= ModelPaiements::offres_fidelite.size()) {
        UpdateView();
        return;
    }
    achatEnCours_ = true;
    ScreenLoader::ShowOverlay();
    last_fidelite = i;
    // A reply without its result must not pass for the previous one.
    ModelPaiements::last_fidelite_status = -1;
    auto r = std::make_shared<PHP_AchatFidelite>();
    r->offre = i;
    r->callback_empty = Callback::bind<&BoutiqueView::achatFideliteFini>(this);
    ControllerExternalData::SendAction(std::move(r), false);
}

void BoutiqueView::achatFideliteFini() {
    achatEnCours_ = false;
    ScreenLoader::HideOverlay();
    GameController::StartInactivityCheck();
    GameController::UpdateView();
    // 0 is success and 1 means too few crowns. Any other value, including the -1 set before
    // sending, shows the general failure text.
    if (ModelPaiements::last_fidelite_status != 0) {
        ViewManager::AffichePopupSTD_NO_BTN(
            texte(ModelTexte::BOUTIQUE_ECHEC_TITRE),
            texte(ModelPaiements::last_fidelite_status == 1 ? ModelTexte::BOUTIQUE_PAS_ASSEZ_COURONNES
                                                           : ModelTexte::BOUTIQUE_ECHEC_TEXTE),
            true, {}, false, Son::PopupSTD);
        return;
    }
    const auto idx = static_cast<std::size_t>(last_fidelite);
    gain(idx < offres_fidelite.size() && offres_fidelite[idx] ? &offres_fidelite[idx]->gameObject() : nullptr);
}

// Plays the amount left in last_payment_gem, 500 giving "+ 500", so it must run after the purchase
// has updated that value. A null starting object is accepted.
void BoutiqueView::gain(GameObject* depuis) {
    const std::string g = "+ " + std::to_string(ModelPaiements::last_payment_gem);
    if (auto* a = anime_gain.get())
        a->StartGain(depuis, g, AnimeGainBonus::TypeGain::GEM, {}, true, 0, Son::AchatOK);
    else
        AnimeGainBonus::StartAnimeGain(depuis, g, AnimeGainBonus::TypeGain::GEM, {}, Son::AchatOK);
}

// The counters are refreshed first, then the panel is switched off rather than hidden, so no
// closing animation or etatCache runs. The caller's c is what ends the flow, and the next Show
// turns the object on again.
void BoutiqueView::AchatOKExternal(Callback c) {
    GameController::UpdateView();
    if (auto* v = Instance.get()) v->gameObject().SetActive(false);
    // The panel's own instance is off with it: the screen's plays the gain.
    AnimeGainBonus::StartAnimeGain(nullptr, "+ " + std::to_string(ModelPaiements::last_payment_gem),
                                   AnimeGainBonus::TypeGain::GEM, std::move(c), Son::AchatOK);
}
