/*
 * Queues short messages and plays them one at a time. Lance adds a kind to the queue of the
 * component registered in Awake; Update takes the front one when the controller allows messages
 * and none is playing, raises MessageCentreEnCours and starts animIn. A timer then leads to
 * animOut, whose end lowers the flag through ReinitMyPlaying, and the next Update may go on. A
 * path that raises the flag must end there, or the queue stops and Playing stays true.
 */
#include "match3/view/TexteScalable.h"

#include <array>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3SFX.h"
#include "match3/rules/SonsMatch3.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::tween::Ease;
namespace ui = platform::ui;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

const std::array<const char*, 3> kMateriaux = {"BubCyrilic_TexteScalable_PL", "BubCyrilic_TexteScalable_PM",
                                               "BubCyrilic_TexteScalable_PB"};
}  // namespace

bool TexteScalable::Playing() { return ControllerM3::MessageCentreEnCours; }

std::string TexteScalable::TexteDe(TexteAAff kind) {
    using K = TexteAAff;
    switch (kind) {
        case K::Shuffle: return texte(1865);
        case K::Compliment1:
        case K::Compliment2:
        case K::Compliment3: {
            // The compliments have the values 1 to 3, the tables start at 0: Compliment2 gives n =
            // 1, the second material and the second text.
            const int n = static_cast<int>(kind) - 1;
            return std::string("<font=\"BubCyrilic SDF\" material=\"") + kMateriaux[n] + "\">" +
                   texte(ModelTexte::MATCH_3_COMPLIMENTS[n]);
        }
        case K::Bonus: {
            // A multiplier outside 1..3 reads as the normal mode.
            int m = ModelPartieMatch3::bonus_multiplicateur;
            if (m < 1 || m > 3) m = 1;
            return texte(ModelTexte::MATCH_3_BONUS[m - 1]);
        }
        case K::Gain_Coup: return texte(1938);
        case K::NB_Coups_To_Win: return texte(1937);
        case K::NB_Coups_Restants: return texte(1421);
        case K::Derniere_Vie: return texte(1422);
        case K::NB_Vies_Insuffisants: return texte(1423);
        case K::Bonus_Prct: return texte(1516);
    }
    return {};
}

int TexteScalable::SonDe(TexteAAff kind) {
    using K = TexteAAff;
    switch (kind) {
        case K::Compliment1: return SonsMatch3::Compliment1;
        case K::Compliment2: return SonsMatch3::Compliment1 + 1;
        case K::Compliment3: return SonsMatch3::Compliment1 + 2;
        case K::Bonus: return SonsMatch3::BonusMult;
        case K::Gain_Coup: return SonsMatch3::GainCoups;
        case K::Bonus_Prct: return SonsMatch3::BonusPerc;
        default: return 0;
    }
}

void TexteScalable::LanceMoiUnMessage(TexteAAff kind) { MesProchainsMessages.push_back(kind); }

void TexteScalable::Lance(TexteAAff kind) {
    if (auto* t = Messagest.get()) t->LanceMoiUnMessage(kind);
}

void TexteScalable::LanceCompliment(int n) {
    // The number is cast straight to the enum, which works because Compliment1 to Compliment3 are
    // the values 1 to 3; other numbers are dropped.
    if (n >= 1 && n <= 3) Lance(static_cast<TexteAAff>(n));
}

void TexteScalable::Awake() {
    ControllerM3::MessageCentreEnCours = false;
    Messagest = this;
}

void TexteScalable::Start() {
    if (LeMessage) {
        // References set beforehand are kept; only empty ones are looked up on the label's object.
        if (!Mytxt) Mytxt = LeMessage->getComponent<ui::RichTextLabel>();
        if (!MyRect) MyRect = LeMessage->getComponent<ui::RectTransform>();
    }
    if (Mytxt) {
        Mytxt->setColor({1, 1, 1, 0});
        Mytxt->setRaycastTarget(false);
    }
    if (MyRect) MyRect->setLocalScale({20, 20, 1});
    if (LeMessage) LeMessage->SetActive(false);
}

void TexteScalable::OnDestroy() {
    ControllerM3::MessageCentreEnCours = false;
    // The timer is bound to this object and must not fire after it is gone.
    SetTimeout::Remove(Callback::bind<&TexteScalable::animOut>(this));
    // Another component may have registered itself since; its reference must stay.
    if (Messagest.get() == this) Messagest = nullptr;
}

void TexteScalable::Update() {
    // The flag stays up during the whole win, so the clearing below happens once, on the first
    // frame after it.
    if (ControllerM3::_isWin) HasToReinit = true;
    if (!ControllerM3::_isWin && HasToReinit) {
        HasToReinit = false;
        MesProchainsMessages.clear();
        ControllerM3::PointCombo = 0;
    }
    if (ReinitMesTextes) {
        MesProchainsMessages.clear();
        ReinitMesTextes = false;
    }
    // Returning while a message plays also keeps the branch below from hiding its label.
    if (!ControllerM3::AuthorisationMessageSurLecran || Playing()) return;
    if (!MesProchainsMessages.empty()) {
        ControllerM3::MessageCentreEnCours = true;
        MonTexte = MesProchainsMessages.front();
        MesProchainsMessages.pop_front();
        InitialiseMonMessage();
    } else if (LeMessage && LeMessage->activeSelf()) {
        LeMessage->SetActive(false);
    }
}

void TexteScalable::InitialiseMonMessage() {
    if (LeMessage) LeMessage->SetActive(true);
    if (Mytxt) {
        Mytxt->setColor({1, 1, 1, 0});
        Mytxt->setText(TexteDe(MonTexte));
    }
    if (MyRect) MyRect->setLocalScale({20, 20, 1});
    if (const int son = SonDe(MonTexte)) Match3SFX::PlayFX(son);
    animIn();
}

void TexteScalable::animIn() {
    if (MyRect) platform::tween::scale(*MyRect, 1, 0.25f).setEase(Ease::OutBack, 0.9f);
    if (Mytxt) platform::tween::fade(*Mytxt, 1, 0.15f);
    // The 1.5 s count from the start of the pop-in, so its 0.25 s are part of them; with the 0.2 s
    // shrink the centre is free after about 1.7 s.
    SetTimeout::Add(Callback::bind<&TexteScalable::animOut>(this), TempsAffichage);
}

void TexteScalable::animOut() {
    // Without a rectangle there is no tween to wait for, so the flag is lowered here.
    if (!MyRect) {
        ReinitMyPlaying();
        return;
    }
    // A shrink cut short still frees the centre for the next message.
    platform::tween::scale(*MyRect, 0, 0.2f)
        .onComplete(Callback::bind<&TexteScalable::ReinitMyPlaying>(this))
        .onKill(Callback::bind<&TexteScalable::ReinitMyPlaying>(this));
}

void TexteScalable::ReinitMyPlaying() { ControllerM3::MessageCentreEnCours = false; }
