/*
 * Builds the object trees of the mailbox, the mail reader and the settings entirely in code. Small
 * helpers make the panel with its ribbon, the close button, the scroll view and the other buttons;
 * each Build function then adds the pop-up's component to the root and hands it references to
 * those parts. Positions are fixed offsets inside a panel of constant size, so a change to one
 * size or offset has to be checked against its neighbours. Register ties the builders to their
 * pop-up kinds.
 */
#include "home/HomePopUps.h"

#include <array>
#include <string>

#include "app/PopUpTemplates.h"
#include "home/Cliker2.h"
#include "home/DataPopUpLectureMessage.h"
#include "home/DataPopUpMessagerie.h"
#include "home/ItemPopUpMessagerie.h"
#include "home/PopUpLectureMessage.h"
#include "home/PopUpMessagerie.h"
#include "home/PopUpsSettings.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/ButtonSimple.h"
#include "ui/FixScrollRect.h"
#include "ui/SceneBuilding.h"

namespace {

using platform::ArtCatalog;
using platform::GameObject;
using platform::TextAlign;
using platform::TextVerticalAlign;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

const Color kBrun = rgb(90, 50, 25);

// The pop-ups' labels come without text and some hang left.
RichTextLabel* label(GameObject* o, float size, Color color, bool wrap, TextAlign align = TextAlign::Center,
                     const std::string& material = "") {
    auto* l = SceneBuilding::addLabel(o, "", size, color, wrap, material);
    l->setAlignment(align);
    return l;
}

// Anchor and pivot are both at the top centre: y = 0 touches the parent's top edge, and an object
// made taller grows downwards.
void ancrerEnHaut(GameObject* o) { SceneBuilding::anchorAt(o, {0.5f, 1}, {0.5f, 1}); }

// A skinned button; its label shrinks to fit and keeps clear of the rounded edge.
BoutonBase* bouton(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, int couleur, float police) {
    SceneBuilding::ButtonStyle style;
    style.colour = couleur;
    style.iconSide = taille.y * 0.6f;
    style.fontSize = police;
    style.fontMin = police * 0.6f;
    // The padding follows the button's size up to a cap. The 140 x 66 read button gets 15.4 by
    // 7.92, while the 280 x 84 write button reaches the caps of 20 and 10.
    style.labelPadding = {std::min(20.0f, taille.x * 0.11f), std::min(10.0f, taille.y * 0.12f)};
    return SceneBuilding::skinnedButton(rect(parent, nom, taille, pos), taille, style);
}

// Callers pass the panel's top right corner moved in by 20 on both axes. With a half side of 36,
// the button sticks out 16 units past both edges.
BoutonBase* boutonFermer(GameObject* root, Vec2 pos) {
    BoutonBase* b = bouton(root, "BoutonClose", {72, 72}, pos, BoutonColors::CLOSE, 34);
    b->taille = BoutonColors::SMALL;
    // Replaces the 7.92 by 8.64 that bouton works out for this size, leaving the whole face to the
    // single letter.
    b->labelPadding = {0, 0};
    b->SetText("X");
    return b;
}

// The panel and its title ribbon; returns the title label.
RichTextLabel* panneau(GameObject& root, Vec2 taille, platform::Ref<GameObject>* groupeOut = nullptr) {
    RectTransform::of(root).setSizeDelta(taille);
    root.addComponent<platform::ui::CanvasGroup>();
    addImage(stretched(&root, "Fond"), "panel/popup");
    // The ribbon straddles the top edge: its centre is 20 below it and its half height is 45, so
    // 25 units stand above the panel. Taking 140 off the width leaves 14 units between the ribbon
    // and the close button, whatever the panel's width.
    GameObject* groupe = rect(&root, "GroupeTitre", {taille.x - 140, 90}, {0, taille.y / 2 - 20});
    addImage(groupe, "panel/header");
    GameObject* titre = stretched(groupe, "Titre");
    auto& t = RectTransform::of(*titre);
    t.setOffsetMin({30, 10});
    t.setOffsetMax({-30, -10});
    // The settings pop-up has no use for the ribbon object and leaves this null.
    if (groupeOut) *groupeOut = groupe;
    return label(titre, 40, Color::white(), false, TextAlign::Center, "BubCyrilic_OutlineShadow");
}

// A clipped scroll view whose content hangs from its top edge.
Gesture::FixScrollRect* defilement(GameObject* parent, Vec2 taille, Vec2 pos, GameObject** contenuOut) {
    GameObject* vue = rect(parent, "Scroll", taille, pos);
    addImage(vue, "ui/white", rgb(247, 229, 200));
    // The mask sits on the same object that serves as viewport, so what is clipped and what is
    // scrolled share one rectangle.
    vue->addComponent<platform::ui::RectMask2D>();
    // Starts exactly as large as the view, which leaves nothing to scroll until the content is
    // made taller. The pointer goes back through contenuOut, which is written without a test and
    // so must not be null.
    GameObject* contenu = rect(vue, "Contenu", {taille.x, taille.y}, {});
    ancrerEnHaut(contenu);
    auto* s = vue->addComponent<Gesture::FixScrollRect>();
    s->setViewport(&RectTransform::of(*vue));
    s->setContent(&RectTransform::of(*contenu));
    s->setHorizontal(false);
    s->setVertical(true);
    *contenuOut = contenu;
    return s;
}

// One mailbox row: the envelope, subject and time, and the read button.
ItemPopUpMessagerie* ligneMessagerie(GameObject& parent) {
    GameObject* o = rect(&parent, "ItemPopUpMessagerie", {560, 92}, {});
    // Rows hang from the top like the content that holds them, so a row's y is counted down from
    // the start of the list.
    ancrerEnHaut(o);
    addImage(o, "ui/white", rgb(255, 250, 240));
    GameObject* enveloppes = rect(o, "Enveloppes", {1, 1}, {}, false);
    // Two tiny images that carry the looks of a read and an unread mail: the same sprite, greyed
    // for the read one. The envelope of the row is the separate 62 x 62 image below.
    auto* lu = addImage(rect(enveloppes, "Lu", {1, 1}, {}), ArtCatalog::iconSprite(2), rgb(170, 160, 150));
    auto* nonLu = addImage(rect(enveloppes, "NonLu", {1, 1}, {}), ArtCatalog::iconSprite(2));
    auto* icone = addImage(rect(o, "Enveloppe", {62, 62}, {-236, 0}), ArtCatalog::iconSprite(2));
    // Lets a press on the envelope reach the row's background, where Cliker2 listens.
    icone->setRaycastTarget(false);
    // The texts span x from -190 to 110. That leaves 15 units after the envelope, which ends at
    // -205, and 16 before the button, which starts at 126.
    auto* titre = label(rect(o, "Titre", {300, 46}, {-40, 17}), 28, kBrun, false, TextAlign::Left);
    auto* heure = label(rect(o, "Heure", {300, 32}, {-40, -24}), 20, rgb(130, 95, 60), false, TextAlign::Left);
    BoutonBase* lire = bouton(o, "BoutonLire", {140, 66}, {196, 0}, BoutonColors::VERT, 28);
    auto* clic = o->addComponent<Cliker2>();
    auto* item = o->addComponent<ItemPopUpMessagerie>();
    item->titre = titre;
    item->heure = heure;
    // The order counts: index 0 is the read look and index 1 the unread one.
    item->Enveloppes = {lu, nonLu};
    item->EnveloppeIcone = icone;
    item->MyClik = clic;
    item->MonBoutonLire = lire;
    // Row and click relay point at each other, so both must exist before either link is set.
    clic->MyItem = item;
    return item;
}

}  // namespace

void HomePopUps::BuildMessagerie(GameObject& root) {
    constexpr Vec2 kTaille{660, 820};
    platform::Ref<GameObject> groupe;
    RichTextLabel* titre = panneau(root, kTaille, &groupe);
    GameObject* contenu = stretched(&root, "ContentMessagerie");
    GameObject* lignes = nullptr;
    auto* fix = defilement(contenu, {600, 580}, {0, 10}, &lignes);
    // Replaces the helper's generic name "Contenu" for this list alone.
    lignes->setName("ParentScroll");
    // Shares the centre of the list, so the empty-mailbox notice appears in the middle of the area
    // where rows would be.
    auto* vide = label(rect(contenu, "VousnavezpasdeMsgs", {520, 120}, {0, 10}), 32, kBrun, true);
    GameObject* ecrire = stretched(&root, "ContentEcrireMessage");
    auto* titreFactice = label(rect(ecrire, "TitreFactice", {520, 60}, {0, 250}), 32, kBrun, false);
    auto* ecrireFactice = label(rect(ecrire, "EcrireFactice", {520, 60}, {0, 180}), 28, kBrun, false);
    // The pop-up starts on the list; the writing page is built with it but stays hidden.
    ecrire->SetActive(false);
    // Centred at y = -338 and 84 high, it tops out at -296, 16 units below the list's lower edge
    // at -280.
    BoutonBase* ecrireBtn = bouton(&root, "BoutonEcrire", {280, 84}, {0, -kTaille.y / 2 + 72}, BoutonColors::BLEU, 34);
    BoutonBase* close = boutonFermer(&root, {kTaille.x / 2 - 20, kTaille.y / 2 - 20});

    auto* p = root.addComponent<PopUpMessagerie>();
    // Both title fields lead to the ribbon's single label, so a text written through either one
    // shows in the same place.
    p->titre = titre;
    p->TexteTitre = titre;
    p->groupeTitre = groupe;
    p->boutonClose = &close->gameObject();
    p->TitreFactice = titreFactice;
    p->EcrireFactice = ecrireFactice;
    p->VousnavezpasdeMsgs = vide;
    p->BoutonEcrire = ecrireBtn;
    p->ParentScroll = &RectTransform::of(*lignes);
    p->ContentMessagerie = contenu;
    p->ContentEcrireMessage = ecrire;
    p->FixRect = fix;
    // Gives the pop-up a way to make rows on demand, one for each call. The lambda captures
    // nothing, so it stays valid long after this function has returned.
    p->ItemTemplate = [](GameObject& parent) { return ligneMessagerie(parent); };
}

void HomePopUps::BuildLectureMessage(GameObject& root) {
    constexpr Vec2 kTaille{660, 820};
    platform::Ref<GameObject> groupe;
    RichTextLabel* titre = panneau(root, kTaille, &groupe);
    // Sits between the ribbon, which ends at y = 345, and the scroll view, which starts at 260:
    // the date takes 290 to 330.
    auto* date = label(rect(&root, "Date", {560, 40}, {0, kTaille.y / 2 - 100}), 24, rgb(130, 95, 60), false);
    GameObject* contenu = nullptr;
    defilement(&root, {600, 620}, {0, -50}, &contenu);
    // Stretched over the content, the text follows its height; the side offsets leave 552 of the
    // 600 units for the lines.
    GameObject* texte = stretched(contenu, "Message");
    auto& t = RectTransform::of(*texte);
    t.setOffsetMin({24, 0});
    t.setOffsetMax({-24, 0});
    auto* message = label(texte, 28, kBrun, true, TextAlign::Left);
    // A short mail then starts at the top of the view instead of floating in its middle.
    message->setVerticalAlignment(TextVerticalAlign::Top);
    // Read at one size however long: the body grows and scrolls instead.
    message->setAutoSize(false);
    BoutonBase* close = boutonFermer(&root, {kTaille.x / 2 - 20, kTaille.y / 2 - 20});

    auto* p = root.addComponent<PopUpLectureMessage>();
    p->titre = titre;
    p->Titre = titre;
    p->Date = date;
    p->Message = message;
    // This is the scrolled content, not the label's own rectangle: making it taller is what gives
    // the text more room and the view something to scroll.
    p->RectMessage = &RectTransform::of(*contenu);
    p->groupeTitre = groupe;
    p->boutonClose = &close->gameObject();
}

namespace {

// A flag drawn from bands of colour.
void drapeau(GameObject* o, int id) {
    auto bande = [o](Vec2 taille, Vec2 pos, Color c) {
        // Bands ignore taps, which then reach the flag's own image and its ButtonSimple.
        addImage(rect(o, "Bande", taille, pos), "ui/white", c)->setRaycastTarget(false);
    };
    const Color bleu = rgb(30, 60, 150), rouge = rgb(200, 30, 45), blanc = Color::white();
    switch (id) {
        case 0:  // United States
            // Seven stripes of about 9.43 units, the first centred at 28.3 and the last at -28.3.
            // Even indexes are red, so the flag begins and ends in red.
            for (int i = 0; i < 7; ++i) bande({100, 66.0f / 7}, {0, 33 - 66.0f / 14 - i * 66.0f / 7}, i % 2 ? blanc : rouge);
            // Added after the stripes to lie over them; it covers x from -50 to -6 and y from -3
            // to 33, the top left corner.
            bande({44, 36}, {-28, 15}, bleu);
            break;
        case 1:  // United Kingdom
            // The order of the calls is the drawing order: blue ground, white cross, then the
            // thinner red cross, which leaves a white border of 4 or 5 units.
            bande({100, 66}, {}, bleu);
            bande({100, 18}, {}, blanc);
            bande({24, 66}, {}, blanc);
            bande({100, 10}, {}, rouge);
            bande({14, 66}, {}, rouge);
            break;
        case 2:  // France
            // Bands 34 wide stand 33 apart, so neighbours overlap by one unit and no gap shows
            // between them.
            bande({34, 66}, {-33, 0}, bleu);
            bande({34, 66}, {0, 0}, blanc);
            bande({34, 66}, {33, 0}, rouge);
            break;
        case 3:  // Germany
            bande({100, 22}, {0, 22}, rgb(20, 20, 20));
            bande({100, 22}, {0, 0}, rouge);
            bande({100, 22}, {0, -22}, rgb(250, 200, 30));
            break;
        // Also takes any id outside 0 to 3; the settings loop passes 4.
        default:  // Italy
            bande({34, 66}, {-33, 0}, rgb(0, 140, 70));
            bande({34, 66}, {0, 0}, blanc);
            bande({34, 66}, {33, 0}, rouge);
            break;
    }
}

}  // namespace

void HomePopUps::BuildSettings(GameObject& root) {
    constexpr Vec2 kTaille{640, 860};
    RichTextLabel* titre = panneau(root, kTaille);
    auto ligne = [&](const std::string& nom, float y) {
        return label(rect(&root, nom, {250, 60}, {-150, y}), 32, kBrun, false, TextAlign::Left);
    };
    auto* sons = ligne("Sons", 270);
    BoutonBase* son = bouton(&root, "btnSound", {230, 76}, {140, 270}, BoutonColors::VERT, 30);
    auto* musique = ligne("Musique", 180);
    BoutonBase* music = bouton(&root, "btnMusic", {230, 76}, {140, 180}, BoutonColors::VERT, 30);
    auto* langue = label(rect(&root, "Langue", {520, 50}, {0, 100}), 32, kBrun, false);

    auto* p = root.addComponent<PopUpsSettings>();
    // The three arrays and the drawing in drapeau share one index, which also becomes the button's
    // ID. A language added or moved must change in all of them together. The names are written in
    // their own language and are not translated.
    static const std::array<const char*, 5> kNoms{"English (US)", "English (UK)", "Français", "Deutsch", "Italiano"};
    static const std::array<const char*, 5> kObjets{"flagUS", "flagEN", "flagFR", "flagDE", "flagIT"};
    static const std::array<const char*, 5> kMarques{"selectUS", "selectEN", "selectFR", "selectDE", "selectIT"};
    for (int i = 0; i < 5; ++i) {
        // Gives -236, -118, 0, 118 and 236: five columns centred on the panel, with 6 units
        // between markers 112 wide.
        const float x = -236.0f + static_cast<float>(i) * 118;
        // Created before the flag so that it lies behind it. It spans y from -47 to 63, enough to
        // frame both the flag and the name under it.
        GameObject* marque = rect(&root, kMarques[static_cast<std::size_t>(i)], {112, 110}, {x, 8});
        addImage(marque, "ui/white", rgb(250, 190, 40))->setRaycastTarget(false);
        GameObject* f = rect(&root, kObjets[static_cast<std::size_t>(i)], {100, 66}, {x, 20});
        addImage(f, "ui/white", rgb(60, 40, 30));
        drapeau(f, i);
        label(rect(f, "Nom", {112, 30}, {0, -50}), 18, kBrun, false)->setText(kNoms[static_cast<std::size_t>(i)]);
        auto* b = f->addComponent<ButtonSimple>();
        b->ID = i;
        p->flags[static_cast<std::size_t>(i)] = b;
        p->selects[static_cast<std::size_t>(i)] = marque;
    }
    BoutonBase* fb = bouton(&root, "ButtonSedecoFB", {440, 96}, {0, -150}, BoutonColors::BLEU, 32);
    BoutonBase* regles = bouton(&root, "BoutonLegal", {440, 76}, {0, -260}, BoutonColors::ORANGE, 30);
    // Takes the same place and size as BoutonLegal, and is drawn over it while both are active.
    BoutonBase* logs = bouton(&root, "BoutonLinkAccount", {440, 76}, {0, -260}, BoutonColors::JAUNE, 30);
    auto* version = label(rect(&root, "Version", {560, 36}, {0, -kTaille.y / 2 + 50}), 20, rgb(130, 95, 60), false);
    BoutonBase* close = boutonFermer(&root, {kTaille.x / 2 - 20, kTaille.y / 2 - 20});

    p->Titre = titre;
    p->Sons = sons;
    p->Musique = musique;
    p->LangueTexte = langue;
    p->Version = version;
    p->btnSound = &son->gameObject();
    p->btnMusic = &music->gameObject();
    p->ButtonSedecoFB = &fb->gameObject();
    p->BoutonLegal = &regles->gameObject();
    p->BoutonLinkAccount = &logs->gameObject();
    p->BoutonFermer = &close->gameObject();
}

void HomePopUps::Register() {
    // The two mail kinds are registered with their own request type; the settings kind is
    // registered without one.
    PopUpTemplates::Register<DataPopUpMessagerie>(KindOfPopup::Messagerie, MESSAGERIE, &BuildMessagerie);
    PopUpTemplates::Register<DataPopUpLectureMessage>(KindOfPopup::LectureMessage, LECTURE_MESSAGE,
                                                      &BuildLectureMessage);
    PopUpTemplates::Register(KindOfPopup::Settings, SETTINGS, &BuildSettings);
}
