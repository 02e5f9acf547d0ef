// What a careless or hostile server may send (the local server's hostile-text
// fixtures: huge sizes, unknown and HTML tags, 10 kB messages, 200-character
// subjects, values of odd kinds), played by a scenario of tools/scenarios on
// the game's boot: the login and the mailbox are taken, no tag is drawn as
// text, and every text cut to its box stays inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameController.h"
#include "boot/Vues.h"
#include "home/ModelMessages.h"
#include "home/ModelNotifs.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/road/GameRoadFixture.h"
#include "support/road/ShownLabels.h"

namespace {

using platform::ui::RichTextLabel;

class HostileTextsRoadTest : public localserver::testing::GameRoadFixture {
protected:
    HostileTextsRoadTest() : GameRoadFixture("zf-hostile-texts") {}

    // What each screenshot step shows wrong, and the texts it shows.
    std::vector<std::string> defauts;
    std::vector<std::string> textes;
    std::vector<Scenes> ecrans;

    void regarder() {
        ecrans.push_back(GameController::_vueActuelleId);
        const std::vector<RichTextLabel*> labels = localserver::testing::shownLabels(*engine);
        std::string tout;
        for (RichTextLabel* l : labels) {
            if (!l->richText()) continue;
            const std::string& shown = l->layout().plainText;
            tout += shown + "\n";
            for (const char* tag : {"<h1", "<p>", "<td", "<table", "<img", "<blink>The", "<marquee", "<size=200", "<unknown"})
                if (shown.find(tag) != std::string::npos)
                    defauts.push_back(l->gameObject().path() + " draws the tag " + tag);
            if (!l->ellipsis() || l->paged()) continue;
            const auto r = platform::ui::RectTransform::of(l->gameObject()).rect();
            if (l->preferredWidth() > r.width + 0.5f)
                defauts.push_back(l->gameObject().path() + " is wider than its box");
            if (l->layout().lines.size() > 1 && l->preferredHeight() > r.height + 0.5f)
                defauts.push_back(l->gameObject().path() + " is taller than its box");
        }
        textes.push_back(std::move(tout));
    }
};

TEST_F(HostileTextsRoadTest, TheLoginAndTheMailboxAreTakenAndEveryTextStaysInItsBox) {
    editFixture("hostile_texts.json", [](platform::Json& j) { j["active"] = true; });
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    EXPECT_EQ(playScenario("textes_hostiles.json", [this] { regarder(); }), std::vector<std::string>{});
    EXPECT_EQ(defauts, std::vector<std::string>{});
    // The three start-up messages, the last one first: none drawn as its tags.
    EXPECT_NE(textes[0].find("42"), std::string::npos);
    EXPECT_NE(textes[1].find("Heading\npara\ncell next\nend"), std::string::npos) << textes[1].substr(0, 300);
    EXPECT_NE(textes[2].find("The mine opens"), std::string::npos);
    ASSERT_EQ(ecrans.size(), 8u);
    for (Scenes e : ecrans) EXPECT_EQ(e, Scenes::Home) << "the login is never refused";
    ASSERT_TRUE(ModelNotifs::notifications);
    EXPECT_EQ(ModelNotifs::notifications->size(), 3u);
    ASSERT_TRUE(ModelMessages::ListeMessages);
    EXPECT_EQ(ModelMessages::ListeMessages->size(), 3u) << "no odd mail is left out";
    // A subject is shown as written, tags and all, and cut to its row.
    EXPECT_NE(textes[5].find("<\u2060size=300>Huge"), std::string::npos);
    // The reading pop-up: the table's cells keep every letter, the subject is cut.
    const std::string& lecture = textes[6];
    EXPECT_NE(lecture.find("Big news"), std::string::npos);
    EXPECT_NE(lecture.find("cell next cell"), std::string::npos) << lecture.substr(0, 400);
    EXPECT_NE(lecture.find("\u2026"), std::string::npos) << "the long subject ends with an ellipsis";
}

}  // namespace
