#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
namespace platform::ui {
class CanvasGroup;
class RichTextLabel;
}  // namespace platform::ui
class AnimeGainBonus;
class RawLoader;
class OffreFric;
class OffreFidelite;

// The gem shop's panel, laid over whatever screen shows and kept across screen
// changes: six pack tiles bought through the store, three loyalty tiles that
// trade crowns for gems, the player's crowns, a close button and, for players
// eligible for real gifts, the server's legal text below them. Its hidden
// state runs the opening flow's end step.
class BoutiqueView : public platform::Component {
public:
    static constexpr const char* NOM = "BoutiqueView";
    static constexpr float DUREE_TRANSITION = 0.5f;
    // The sprite sheet of the panel's texts: "<sprite=0>" is a crown there.
    static constexpr const char* SPRITES = "Boutique";
    static inline platform::Ref<BoutiqueView> Instance;

    // A gain animation of the panel's own when the scene gives one; the
    // screen's instance otherwise.
    platform::Ref<AnimeGainBonus> anime_gain;
    platform::Ref<platform::ui::RichTextLabel> titre, explication_couronnes, txt_couronnes, texte_legal;
    platform::Ref<platform::GameObject> bb_boutonClose, panneau;
    std::array<platform::Ref<OffreFric>, 6> offres_fric;
    std::array<platform::Ref<OffreFidelite>, 3> offres_fidelite;
    platform::Ref<platform::ui::CanvasGroup> cGroup;
    // The legal text's queue (made on first use), the language asked for last
    // and the text as rich text.
    std::unique_ptr<RawLoader> texteLegalLoader;
    std::string texte_legal_loaded, texte_legal_texte;
    // Where the legal text was asked for: its links are relative to it.
    std::string texte_legal_adresse;
    int last_fric = -1, last_fidelite = -1;
    bool isShow = false;

    // The panel's object (a root kept across screens, hidden), built once.
    static BoutiqueView* Instancier(platform::Engine& engine);

    static void Show();
    static void Hide();
    // The game's reset: the panel hides and forgets the purchase under way,
    // whose answer the reset drops, so its tiles take taps again.
    static void ResetAll();
    static bool IsShow();
    static void UpdateBoutique();
    // The gain of a purchase made outside the panel (the welcome pack), on the
    // screen's gain animation; c runs once it has played.
    static void AchatOKExternal(platform::Callback c);
    // The legal text's address for a language: the server's pattern with
    // "{lang}" replaced; nothing for a language that is not two letters a-z or
    // without a pattern.
    static std::optional<std::string> AdresseTexteLegal(const std::string& langue);
    // The legal page as the panel's rich text: the body only (a whole page
    // comes with its head), blanks collapsed as a browser does, headings bold
    // and paragraphs apart, links coloured.
    static std::string TexteLegalDepuisHtml(std::string_view html);

    ~BoutiqueView() override;

    void UpdateView();
    void AchatFric(int i);
    void AchatFidelite(int i);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void doShow();
    void doHide();
    void etatAffiche();
    void etatCache();
    void achatFricFini(bool ok);
    void achatFideliteFini();
    void gain(platform::GameObject* depuis);
    void majTexteLegal();
    void texteLegalRecu(const std::optional<std::string>& html);
    // A tapped link of the legal text opens its page in the game's frame.
    void lienLegal(const std::string& id, const std::string& text);
    // The root controller's refresh (a language or sound change): only a
    // panel on screen is redrawn.
    void rafraichir();
    // A purchase is under way: the tiles ignore taps until it answers.
    bool achatEnCours_ = false;
};
