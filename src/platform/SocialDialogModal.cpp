/*
 * Builds a modal window out of plain UI objects and hands the pressed button's answer to a
 * callback. Show makes a root that survives scene loads, puts a full-screen ground and a panel
 * under it, and adds three buttons. The buttons share one flag and one callback, so the first
 * press settles the dialog and removes the root.
 */
#include "platform/SocialDialogModal.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace platform {

namespace {

GameObject* rect(GameObject* parent, const std::string& name, ui::Vec2 size, ui::Vec2 pos) {
    GameObject* o = GameObject::Create(name, parent);
    auto& rt = ui::RectTransform::of(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

ui::RichTextLabel* label(GameObject* o, const std::string& text, float size) {
    auto* l = o->addComponent<ui::RichTextLabel>();
    l->setText(text);
    l->setFontSize(size);
    l->setColor(ui::Color::white());
    l->setAlignment(TextAlign::Center);
    l->setVerticalAlignment(TextVerticalAlign::Middle);
    l->setRaycastTarget(false);
    l->setAutoSize(true);
    // Auto-sizing may shrink a text to half its size: the question, asked at 30, can go down to
    // 15.
    l->setFontSizeRange(size * 0.5f, size);
    l->setWordWrap(true);
    return l;
}

}  // namespace

GameObject* SocialDialogModal::Show(Engine& engine, const std::string& question,
                                    std::function<void(const std::string&)> answer) {
    GameObject* root = engine.createObject(NAME);
    engine.dontDestroyOnLoad(root);
    root->addComponent<ui::Canvas>()->setSortingOrder(30000);
    root->addComponent<ui::CanvasScaler>()->setMatchWidthOrHeight(0.5f);
    // The dimmed ground takes every tap: nothing under the modal is reached.
    GameObject* fond = GameObject::Create("Fond", root);
    auto& frt = ui::RectTransform::of(*fond);
    // Anchors on opposite corners with zero offsets stretch the ground over the whole root.
    frt.setAnchors({0, 0}, {1, 1});
    frt.setOffsetMin({0, 0});
    frt.setOffsetMax({0, 0});
    fond->addComponent<ui::Image>()->setColor({0, 0, 0, 0.6f});
    GameObject* panneau = rect(root, "Panneau", {620, 330}, {0, 0});
    panneau->addComponent<ui::Image>()->setColor({0.23f, 0.35f, 0.6f, 1});
    label(rect(panneau, "Question", {560, 170}, {0, 60}), "Facebook\n" + question, 30);

    // Held by shared pointers because each button's listener has its own copy of the lambda; all
    // three must see the same flag and the same answer.
    auto fait = std::make_shared<bool>(false);
    auto reponse = std::make_shared<std::function<void(const std::string&)>>(std::move(answer));
    const struct {
        const char* nom;
        const char* texte;
        // Positions 200 apart with buttons 180 wide leave a gap of 20 between neighbours.
        float x;
    } choix[] = {{"accept", "Accept", -200}, {"partial", "Partial", 0}, {"cancel", "Cancel", 200}};
    for (const auto& c : choix) {
        GameObject* b = rect(panneau, c.texte, {180, 76}, {c.x, -100});
        auto* fondBouton = b->addComponent<ui::Image>();
        fondBouton->setColor({0.95f, 0.95f, 0.95f, 1});
        auto* bouton = b->addComponent<ui::Button>();
        bouton->setTargetGraphic(fondBouton);
        auto* l = label(rect(b, "Texte", {170, 70}, {0, 0}), c.texte, 28);
        l->setColor({0.1f, 0.15f, 0.3f, 1});
        const std::string nom = c.nom;
        Engine* e = &engine;
        bouton->onClick().addListener(Callback::lambda(root, [fait, reponse, nom, root, e] {
            if (*fait) return;
            *fait = true;
            // The root goes first and the callback is moved into a local, so the answer can open
            // another dialog without meeting this one's state.
            e->destroy(root);
            auto f = std::move(*reponse);
            if (f) f(nom);
        }));
    }
    return root;
}

}  // namespace platform
