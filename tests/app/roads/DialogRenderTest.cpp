// The dialogs as a player sees them: drawn offscreen with the game's fonts, at
// the reference size and at half of it, in each language, with each
// language's longest button label. Every label's pixels stay inside its box,
// every button inside the panel; the pictures are left in screenshots/dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "boot/AppBoot.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "net/ModelTexte.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Utf8.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

using platform::GameObject;
using platform::PixelImage;
using platform::RectI;
using platform::ui::RichTextLabel;

// The button labels the shell's dialogs show.
constexpr int kLabelsDeBoutons[] = {1541, 2075, 2217, 1455, 2307, 2308, 2262, 2265, 2268, 2269,
                                    2272, 2273, 2276, 2281, 2282, 2377, 2378, 1535, 2060};

// An id without a text gives an empty string; a label built from it then fails the pixel count in
// verifierLabel instead of throwing here.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Length is counted in code points, not bytes, so an accented letter weighs as much as a plain
// one: "é" is two bytes in UTF-8 but counts as one. On a tie the first label in the list wins. The
// result depends on the language set at the time of the call, so it is worked out afresh for each
// button.
std::string plusLongLabel() {
    std::string best;
    for (int id : kLabelsDeBoutons) {
        std::string t = texte(id);
        if (platform::ui::decodeUtf8(t).size() > platform::ui::decodeUtf8(best).size()) best = t;
    }
    return best;
}

// Shows an error dialog with n buttons, each carrying the longest label, the hardest case for the
// layout. n must stay between 1 and 3, since couleurs holds three entries and is indexed without a
// check.
void boutons(int n) {
    auto d = std::make_shared<DataPopUp_Dialog>();
    d->titre = texte(ModelTexte::POPUP_ERREUR_SERVEUR_TITRE);
    d->texte = texte(ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE);
    std::vector<DialogButton> b(static_cast<std::size_t>(n));
    const int couleurs[] = {BoutonColors::JAUNE, BoutonColors::ROUGE, BoutonColors::VERT};
    for (int i = 0; i < n; ++i) {
        b[static_cast<std::size_t>(i)].texte = plusLongLabel();
        b[static_cast<std::size_t>(i)].size = BoutonColors::BIG;
        b[static_cast<std::size_t>(i)].color = couleurs[i];
    }
    d->boutons = b;
    d->showClose = n == 1;  // a title and a close button side by side
    PopUpsManager::InstancierPopUp(d);
}

// One dialog to draw. montrer is a plain function pointer, so the lambdas in the table cannot
// capture anything; boutons is the number of active slots the test then expects to find.
struct Cas {
    const char* nom;
    void (*montrer)();
    int boutons;
};

// Some cases build their request here, others go through the game's own calls, such as an idle
// time one past the warning threshold. The names end up in the picture file names, so they must be
// unique and valid there.
const Cas kCas[] = {
    {"1-button", [] { boutons(1); }, 1},
    {"2-buttons", [] { boutons(2); }, 2},
    {"3-buttons", [] { boutons(3); }, 3},
    {"inactivity", [] { GameController::SetInactiveTime(GameController::TIME_BEFORE_WARNING + 1); }, 1},
    {"rating", [] { ViewManager::AffichePopupRating(); }, 2},
    {"no-button", [] { ViewManager::AfficheVIP(); }, 0},
    {"pages",
     [] {
         // A text longer than the bubble, shown page by page.
         auto d = std::make_shared<DataPopUp_Dialog>();
         d->titre = texte(ModelTexte::POPUP_RATING_TITRE);
         std::string t;
         // The space after each copy leaves the layout a place to break the line between two
         // copies.
         for (int i = 0; i < 12; ++i) t += texte(ModelTexte::POPUP_RATING_TEXTE) + " ";
         d->texte = t;
         d->scrollableTxt = true;
         DialogButton b;
         b.texte = texte(ModelTexte::POPUP_ERREUR_SERVEUR_BOUTON);
         d->boutons = std::vector<DialogButton>{b};
         PopUpsManager::InstancierPopUp(d);
     },
     1},
};

// The parameter is the language code and the window's width in pixels.
class DialogRender : public testing_support::OffscreenPlayerFixture,
                     public testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    DialogRender() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellTemplates::placeholderExit = 0;
        // Without a player there is no engine to drive. The constructor cannot fail the test
        // itself, so it leaves early and the test's first assertion reports it.
        if (!started) return;
        const int largeur = std::get<1>(GetParam());
        // The window keeps a 3:4 shape: width 768 gives height 1024, and 384 gives 512.
        player->backend().resize(largeur, largeur * 4 / 3);
        run(2);  // the player hands the new size to the interface
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        // The texts come from the offline file of the language under test, so no server is needed.
        // They must be in place before the first dialog is built, because boutons reads them when
        // it is called.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier(std::get<0>(GetParam()))), "");
        GameController::_txtLoaded = true;
        GameController::InitCanceled = false;
        avancer(0.1);
        // Over the home screen, as a player meets them.
        GameController::AfficherVue(Scenes::Home);
        // Waits at most five simulated seconds for the home screen to settle. The result is not
        // checked here.
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60);
        avancer(0.5);
    }
    // This state is static and outlives the fixture, so it is put back for the next language and
    // size.
    ~DialogRender() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        platform::savedPreferences().DeleteAll();
    }

    // Steps the game without drawing: only the frames looked at are drawn.
    void avancer(double secondes) { engine().runFor(secondes, 1.0 / 60); }

    // True when in lies within out widened by marge on every side. With out spanning x 100 to 150
    // and a marge of 1, in may run from 99 to 151.
    static bool dedans(const RectI& in, const RectI& out, int marge) {
        return in.x >= out.x - marge && in.y >= out.y - marge && in.x + in.w <= out.x + out.w + marge &&
               in.y + in.h <= out.y + out.h + marge;
    }

    // The pixels a label draws: the frame with and without it.
    RectI pixelsDe(RichTextLabel& l, const PixelImage& avec, int* n) {
        // avec must show the very state the game is in now. If the game were stepped between the
        // two frames, anything that moved would be counted as the label's pixels.
        l.setEnabled(false);
        PixelImage sans = drawFrame();
        l.setEnabled(true);
        // The bounds start inside out, so the first differing pixel sets all four of them.
        int x0 = avec.width(), y0 = avec.height(), x1 = -1, y1 = -1;
        *n = 0;
        for (int y = 0; y < avec.height(); ++y)
            for (int x = 0; x < avec.width(); ++x)
                if (!(avec.at(x, y) == sans.at(x, y))) {
                    ++*n;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // Both ends are included, hence the + 1: columns 10 to 19 make a width of 10. With no
        // differing pixel the bounds are still inside out, so an empty rectangle is returned
        // instead.
        return *n ? RectI{x0, y0, x1 - x0 + 1, y1 - y0 + 1} : RectI{};
    }

    // Checks one label's pixels lie inside box (window pixels, a pixel of slack).
    void verifierLabel(RichTextLabel& l, const RectI& boite, const PixelImage& frame, const std::string& quoi) {
        int n = 0;
        RectI px = pixelsDe(l, frame, &n);
        EXPECT_GT(n, 20) << quoi << " draws nothing: \"" << l.text() << "\"";
        EXPECT_TRUE(dedans(px, boite, 1)) << quoi << " \"" << l.text() << "\" drawn at " << px.x << "," << px.y << " "
                                          << px.w << "x" << px.h << " outside " << boite.x << "," << boite.y << " "
                                          << boite.w << "x" << boite.h;
        EXPECT_FALSE(l.layout().wordBroken) << quoi << " breaks a word: \"" << l.text() << "\"";
        // Nothing is cut off at the box's edge: every run drawn is as wide as it was laid out.
        const platform::RichTextLayout& lay = l.layout();
        for (const auto& it : lay.items) {
            // Items on other pages are laid out but not drawn, so they are passed over. The rest
            // must end within the layout's width plus one: at width 200, a run starting at 150 may
            // measure 51 but not 52.
            if (it.kind != platform::LaidOutItem::Kind::Text || !lay.onShownPage(it)) continue;
            EXPECT_LE(it.x + RichTextLabel::shaper().measure(it.font, it.text), lay.width + 1)
                << quoi << " cuts \"" << it.text << "\"";
        }
    }
};

TEST_P(DialogRender, LabelsStayInTheirButtonsAndButtonsInThePanel) {
    ASSERT_TRUE(started);
    const auto [langue, largeur] = GetParam();
    const std::filesystem::path dossier = std::filesystem::absolute("screenshots/dialogs");
    std::filesystem::create_directories(dossier);
    // All the cases share one running game, so each closes the previous pop-up and sets the flags
    // again before showing its own.
    for (const Cas& c : kCas) {
        PopUpsManager::CloseAllPopUp();
        GameController::PopupAutorise = true;
        GameController::_alerteDeco = false;
        avancer(0.5);
        c.montrer();
        avancer(1);
        // The cast gives null when no pop-up is up or when it is not a dialogue. The assertion
        // then ends the whole test, as everything below reads through p.
        auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_TRUE(p && p->PopupReady()) << c.nom;
        // This one frame is the reference for every label of the case; the game is not stepped
        // again until the next case.
        PixelImage frame = drawFrame();
        const std::string nom = std::string(langue) + "-" + std::to_string(largeur) + "-" + c.nom;
        std::string erreur;
        EXPECT_TRUE(platform::writePng(frame, (dossier / (nom + ".png")).string(), &erreur)) << erreur;

        const RectI panneau = windowRect(p->gameObject());
        // The panel fits the screen.
        EXPECT_TRUE(dedans(panneau, RectI{0, 0, frame.width(), frame.height()}, 0)) << nom;
        std::vector<RectI> rangee;
        // Slots the dialog does not use stay in the list but are inactive, so only the active ones
        // are measured and counted.
        for (auto& slot : p->boutons) {
            if (!slot->activeSelf()) continue;
            const RectI b = windowRect(*slot);
            rangee.push_back(b);
            EXPECT_TRUE(dedans(b, panneau, 0)) << nom << ": " << slot->name() << " leaves the panel";
            verifierLabel(*slot->getComponent<BoutonBase>()->Texte(), b, frame, nom + ": " + slot->name());
        }
        ASSERT_EQ(static_cast<int>(rangee.size()), c.boutons) << nom;
        if (p->boutonClose->activeSelf()) {
            const RectI x = windowRect(*p->boutonClose);
            verifierLabel(*p->boutonClose->getComponent<BoutonBase>()->Texte(), x, frame, nom + ": close");
            EXPECT_FALSE(p->groupeTitre->activeSelf() &&
                         x.x < windowRect(*p->groupeTitre).x + windowRect(*p->groupeTitre).w)
                << nom << ": the close button covers the title";
        }
        if (p->groupeTitre->activeSelf()) {
            verifierLabel(*p->titre, windowRect(*p->groupeTitre), frame, nom + ": title");
        }
        verifierLabel(*p->texte, windowRect(p->layoutBulle->gameObject()), frame, nom + ": text");
        // A dialog without buttons has no row to check, and front() below needs at least one
        // element.
        if (rangee.empty()) continue;
        // The row's labels share one size.
        for (auto& slot : p->boutons) {
            if (!slot->activeSelf()) continue;
            EXPECT_FLOAT_EQ(slot->getComponent<BoutonBase>()->Texte()->shownFontSize(),
                            p->boutons[0]->getComponent<BoutonBase>()->Texte()->shownFontSize())
                << nom << ": " << slot->name();
        }
        // One row, centred in the panel, without overlap.
        int gauche = rangee.front().x, droite = rangee.front().x + rangee.front().w;
        for (std::size_t i = 0; i < rangee.size(); ++i) {
            EXPECT_EQ(rangee[i].y, rangee[0].y) << nom;
            gauche = std::min(gauche, rangee[i].x);
            droite = std::max(droite, rangee[i].x + rangee[i].w);
            // Each pair is compared once. The comparisons are strict, so buttons that merely touch
            // pass: 100 to 200 and 200 to 300 do not overlap.
            for (std::size_t j = i + 1; j < rangee.size(); ++j)
                EXPECT_FALSE(rangee[i].x < rangee[j].x + rangee[j].w && rangee[j].x < rangee[i].x + rangee[i].w)
                    << nom << ": buttons " << i << " and " << j << " overlap";
        }
        // Dividing by 2.0 keeps half pixels: a row from 100 to 667 has its centre at 383.5, which
        // is accepted in a panel centred at 384.
        EXPECT_NEAR((gauche + droite) / 2.0, panneau.x + panneau.w / 2.0, 2) << nom << ": the row is not centred";
    }
}

INSTANTIATE_TEST_SUITE_P(LanguesEtTailles, DialogRender,
                         testing::Combine(testing::Values("fr", "en", "de", "it"), testing::Values(768, 384)),
                         [](const testing::TestParamInfo<DialogRender::ParamType>& i) {
                             // Gives names like "fr_768". GoogleTest accepts only letters, digits
                             // and underscores here, so the hyphens of the picture names would not
                             // do.
                             return std::string(std::get<0>(i.param)) + "_" + std::to_string(std::get<1>(i.param));
                         });

}  // namespace
