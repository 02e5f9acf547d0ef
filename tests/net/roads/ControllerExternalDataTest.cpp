/*
 * Runs ControllerExternalData through complete exchanges with the fixture's loopback server and
 * checks what leaves the client, when, and how it ends. A typical test sets the server's behaviour
 * for an action's path, calls SendAction, then moves frames and game time by hand until something
 * is recorded. Replies end in calls, failures in resets or dialogs, which the fixture's hooks
 * fill; posts, pings and reports are counted on the server. The controller's state is static and
 * the server's counts keep growing, so tests that loop over cases call restart() and compare
 * against counts taken at the start of the case.
 */
#include <gtest/gtest.h>

#include "app/GameController.h"
#include "app/ScreenLoader.h"
#include "net/ControllerExternalData.h"
#include "EchangeFixture.h"
#include "net/PHP_VideoM3.h"
#include "net/Vigenere.h"
#include "support/DialogTaps.h"
#include "support/ShellOnScreen.h"

using namespace nettest;
using A = ActionsServeur;
using CED = ControllerExternalData;

namespace {

// Adds reply builders and a real on-screen dialog to the fixture. Its restart() leaves the ping
// cache, ModeInit, overlayShown and the server's history as they are, so a case that depends on
// one of these must reset it or take a baseline itself.
class ExchangeTest : public EchangeFixture {
protected:
    // Runs before the base fixture's destructor, so the screens close while the engine and the
    // recording vectors still exist.
    ~ExchangeTest() override { testing_support::closeShellScreens(); }
    // The connection-lost dialog on the shell's own pop-ups, as the game shows
    // it, each one still recorded; no loading screen over it, so taps reach it.
    void dialogsOnScreen() {
        testing_support::openShellScreens(engine());
        GameController::PopupAutorise = true;
        ScreenLoader::HideLoader(false);
        engine().runFor(1, 0.02);
        AppBoot::InstallExchangeDialog();
        // The capture jeu takes the current handler before the assignment replaces it, so the
        // wrapper calls the game's handler and not itself. Installing the exchange dialog has to
        // come first, or jeu would hold the handler that was there before it.
        ShellEchange::InstancierPopUp = platform::Delegate<const ShellEchange::Dialogue&>::lambda(
            [this, jeu = ShellEchange::InstancierPopUp](const ShellEchange::Dialogue& d) {
                dialogs.push_back(d);
                jeu(d);
            });
    }
    // Taps the shown dialog's button and lets it close; the frames go by
    // without waiting on the sockets.
    bool pressDialogButton() {
        return testing_support::answerDialog(0, [this] { engine().step(0.02); });
    }
    // Waits for the held post of the path and answers it with a body built from
    // the id of the request in flight.
    void answer(const std::string& p, const std::function<std::string(std::int32_t)>& body) {
        // _xml_id changes with each resend, so it is read only once the server holds the post;
        // read earlier, it could belong to another one. A failed ASSERT leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(pumpUntil([&] { return server.heldOpen(p) == 1; })) << p;
        ASSERT_TRUE(server.answerHeld(p, S::reply(body(CED::_xml_id))));
    }
    // extra goes after the inner object, so it must start with its own comma: notif(7, ",\"x\":1")
    // gives {"fonctions_notif":{"xml_id":7},"x":1}.
    static std::string notif(std::int32_t id, const std::string& extra = "") {
        return "{\"fonctions_notif\":{\"xml_id\":" + std::to_string(id) + "}" + extra + "}";
    }
    // The gem_total of 40 is the value that tests look for, or look for the absence of, in
    // ModelJoueur::NbGems.
    static std::string video(std::int32_t id) {
        return "{\"service_video\":{\"xml_id\":" + std::to_string(id) + ",\"gem_gagne\":2,\"gem_total\":40}}";
    }
    // Covers the whole test, earlier cases included, hence the r0 baselines in the loops.
    std::vector<S::Seen> reports() { return server.requests("/report"); }
    // Back to a fresh session after a failure, as the shell's reset does.
    void restart() {
        CED::Clear();
        // Must follow Clear(), which sets LoginReady to false; in the other order SendAction would
        // refuse ordinary actions.
        CED::LoginReady = true;
        resets.clear();
        dialogs.clear();
        calls.clear();
    }
};

}  // namespace

TEST_F(ExchangeTest, RequestsLeaveInOrderOneAtATime) {
    const std::string p = path(A::POPUP_NOTIFS);
    server.setDefault(p, S::hold());
    auto a = request(A::POPUP_NOTIFS, "a");
    auto b = request(A::POPUP_NOTIFS, "b");
    auto c = request(A::POPUP_NOTIFS, "c");
    // When a's callbacks run, b has already left.
    a->callback_data = platform::Delegate<const platform::Json&>::lambda([&](const platform::Json&) {
        calls.push_back("a:data");
        EXPECT_EQ(CED::_actionActu, b);
        EXPECT_TRUE(CED::_actionEnCours);
    });
    for (auto& r : {a, b, c}) ASSERT_TRUE(CED::SendAction(r));
    // settle() runs frames of zero seconds: b and c get the chance to leave, while a cannot time
    // out.
    settle();
    EXPECT_EQ(server.count(p), 1u);  // b and c wait while a is held
    answer(p, [](std::int32_t id) { return notif(id); });
    ASSERT_TRUE(pumpUntil([&] { return server.count(p) == 2; }));
    answer(p, [](std::int32_t id) { return notif(id); });
    answer(p, [](std::int32_t id) { return notif(id); });
    // Two callbacks for each of three requests make six entries, and their order shows that one
    // request's pair is not mixed with the next one's.
    ASSERT_TRUE(pumpUntil([&] { return calls.size() == 6; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:data", "a:empty", "b:data", "b:empty", "c:data", "c:empty"}));
    const auto seen = server.requests(p);
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // lid numbers the posts from 0 in the order they leave, so the three carry "0", "1" and
        // "2".
        EXPECT_EQ(field(seen[i], "lid"), std::to_string(i));
        EXPECT_EQ(field(seen[i], "uid"), ModelPrincipal::game_id);
    }
    EXPECT_EQ(server.count("/ping"), 1u);  // one ping, then its cached answer
    EXPECT_FALSE(CED::_actionEnCours);
    EXPECT_TRUE(resets.empty());
}

// Follows one request through its automatic resends, the dialog, and then one post per button
// press up to the reset. duree is how long the first post may wait and posts is how many leave
// before the first dialog.
TEST_F(ExchangeTest, TheTimeOutLadderEndsInTheDialogsThenDeco) {
    struct Case {
        const char* name;
        bool modeInit;
        std::size_t posts;
        double duree;
    } cases[] = {{"after login", false, 4, 18}, {"start-up", true, 3, 10}};
    dialogsOnScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Forgets the cached ping answer, so the second case does not start with the first one's.
        PingUtility::ResetForTesting();
        CED::ModeInit = c.modeInit;
        overlayShown = 0;
        const std::string p = path(A::POPUP_NOTIFS);
        server.setDefault(p, S::hold());
        const auto p0 = server.count(p);
        const auto r0 = reports().size();
        ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
        settle();
        ASSERT_EQ(server.count(p) - p0, 1u);
        // The clock stands at 9.5 s and then at 10.5 s, on either side of the 10 s mark at which
        // the overlay appears.
        advance(9.5);
        EXPECT_EQ(overlayShown, 0);
        advance(1);
        EXPECT_EQ(overlayShown, 1);
        // After login this is 18 - 10.75 = 7.25 s, which brings the clock to 17.75 s, one frame
        // before the time-out. At start-up it is -0.75, so advance() runs no frame and the count
        // is taken at 10.5 s, before a second post has arrived.
        advance(c.duree - 10.5 - 0.25);
        EXPECT_EQ(server.count(p) - p0, 1u);  // the first post still waits
        // Frames of 0.25 s, at most 4000 of them, allow up to 1000 s of game time for the rest of
        // the ladder.
        ASSERT_TRUE(pumpUntil([&] { return !dialogs.empty(); }, 0.25, 4000));
        EXPECT_EQ(server.count(p) - p0, c.posts);
        // Still 1 after the resends: the overlay is raised once for the request, not once per
        // post.
        EXPECT_EQ(overlayShown, 1);
        // Every abandoned post closed its socket.
        ASSERT_TRUE(pumpUntil([&] { return server.heldOpen(p) == 0; }));
        for (const auto& s : server.requests(p)) EXPECT_TRUE(s.closedByClient || s.answered);
        // The dialog and its report.
        const auto& d = dialogs.back();
        EXPECT_TRUE(d.forceOnTop && d.forceAffichage && d.clearQueue);
        EXPECT_FALSE(d.showClose);
        EXPECT_EQ(d.son, "PopupSTD");
        ASSERT_TRUE(pumpUntil([&] { return reports().size() == r0 + 1; }));
        const auto rep = reports().back();
        // 4242 and 77 are the player numbers set by the fixture, and a24 is the address it gives
        // slot 24. The comparison is between vectors, so the order of the fields counts as well as
        // their values.
        const std::vector<Formulaire::Champ> attendu = {{"force", "1"},
                                                        {"file", "timeout_echange_serveur"},
                                                        {"erreur", "idj: 4242 - service: a24 - 1/3"},
                                                        {"idj", "4242"},
                                                        {"no_joueur_v2", "77"},
                                                        {"no_fb_v2", ""},
                                                        {"service", "a24"},
                                                        {"retry", "1"},
                                                        {"retry_max", "3"}};
        EXPECT_EQ(form(rep), attendu);
        // Each press gives one more post and, when it times out, the dialog again.
        for (int n = 2; n <= 4; ++n) {
            const auto before = server.count(p);
            const auto nd = dialogs.size();
            ASSERT_TRUE(pressDialogButton());
            // Accepts either outcome, because the last press ends in a reset where the earlier
            // ones end in a dialog.
            ASSERT_TRUE(pumpUntil([&] { return dialogs.size() > nd || !resets.empty(); }, 0.25, 4000));
            EXPECT_EQ(server.count(p), before + 1);
            ASSERT_TRUE(pumpUntil([&] { return reports().size() == r0 + n; }));
            EXPECT_EQ(field(reports().back(), "retry"), std::to_string(n));
        }
        EXPECT_EQ(dialogs.size(), 3u);
        EXPECT_EQ(resets, std::vector<std::int32_t>{5});
        EXPECT_FALSE(overlayOn);
        EXPECT_TRUE(calls.empty());
    }
}

// INIT climbs the same start-up ladder of three posts to the dialog, but without a report,
// although the fixture has set a report address.
TEST_F(ExchangeTest, InitNeverPostsATimeOutReport) {
    CED::ModeInit = true;
    CED::LoginReady = false;
    server.setDefault(path(A::INIT), S::hold());
    ASSERT_TRUE(CED::SendAction(request(A::INIT, "init")));
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.empty(); }, 0.25, 4000));
    // Gives a report already on its way time to reach the server, so that the empty list below
    // means something.
    settle();
    EXPECT_EQ(server.count(path(A::INIT)), 3u);
    EXPECT_TRUE(reports().empty());
}

// After login a request is posted five times, the first post plus four resends, and at start-up
// four times. A 500 follows the same path as a dropped connection, so a body that would parse does
// not rescue it.
TEST_F(ExchangeTest, TheNetworkErrorLadderEndsInDecoWithoutDialogOrReport) {
    struct Case {
        const char* name;
        bool modeInit;
        S::Behaviour post;
        std::size_t posts;
    } cases[] = {
        {"dropped connection", false, S::close(), 5},
        {"HTTP 500 with a valid body", false, S::reply("{\"fonctions_notif\":{\"xml_id\":1}}", 500), 5},
        {"start-up", true, S::close(), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        PingUtility::ResetForTesting();  // no cached answer: the first post pings too
        CED::ModeInit = c.modeInit;
        const std::string p = path(A::POPUP_NOTIFS);
        server.setDefault(p, c.post);
        const auto p0 = server.count(p);
        const auto pings0 = server.count("/ping");
        ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
        // The resends wait for game time, so the frames must carry some; with the default dt of 0
        // the clock would stand still and the ladder would not advance.
        ASSERT_TRUE(pumpUntil([&] { return !resets.empty(); }, 0.1, 4000));
        EXPECT_EQ(resets, std::vector<std::int32_t>{5});
        EXPECT_EQ(server.count(p) - p0, c.posts);
        // A fresh ping before every resend.
        EXPECT_EQ(server.count("/ping") - pings0, c.posts);
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(calls.empty());
    }
    settle();
    EXPECT_TRUE(reports().empty());
}

TEST_F(ExchangeTest, TheOverlayComesTenSecondsAfterTheFirstPostAndStaysToTheEnd) {
    const std::string p = path(A::POPUP_NOTIFS);
    server.setDefault(p, S::hold());
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
    settle();
    advance(2);
    ASSERT_TRUE(server.answerHeld(p, S::close()));  // the first post fails after 2 s
    ASSERT_TRUE(pumpUntil([&] { return server.count(p) == 2; }, 0.05));
    // Counts on the request having left at time 0 of the engine clock. advance() rounds up to
    // whole 0.25 s frames, so it ends between 9.75 s and just under 10 s, and the next 0.5 s
    // crosses the mark whatever the rounding was.
    advance(9.75 - engine().time().time);  // just before 10 s: not yet
    EXPECT_EQ(overlayShown, 0);
    advance(0.5);
    EXPECT_EQ(overlayShown, 1);
    EXPECT_TRUE(overlayOn);
    answer(p, [](std::int32_t id) { return notif(id); });
    ASSERT_TRUE(pumpUntil([&] { return calls.size() == 2; }));
    // The reply takes the overlay down; the resend in between neither hid it nor raised it a
    // second time.
    EXPECT_FALSE(overlayOn);
    EXPECT_EQ(overlayShown, 1);
}

TEST_F(ExchangeTest, AReplyWithinTenSecondsNeverShowsTheOverlay) {
    const std::string p = path(A::POPUP_NOTIFS);
    server.setDefault(p, S::hold());
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
    settle();
    advance(9.5);
    answer(p, [](std::int32_t id) { return notif(id); });
    ASSERT_TRUE(pumpUntil([&] { return calls.size() == 2; }));
    // Takes the clock to 14.5 s, past the 10 s mark, so an overlay timer that outlived the reply
    // would show itself.
    advance(5);
    EXPECT_EQ(overlayShown, 0);
}

// Pairs each odd body with its reset code and report. Markers are looked for in an order, so a
// body with both the closed and the version marker gives 7, not 8. The browser flag gives 6 for
// "1", is ignored for 0, and makes the whole reply a decode failure when it is not a number.
TEST_F(ExchangeTest, MalformedRepliesEndInTheirResultCode) {
    const auto raw = [](std::string s) { return [s](std::int32_t) { return s; }; };
    // Enciphers with the key of the id in flight, the one the controller will use to read the
    // reply.
    const auto chiffre = [](std::int32_t id) {
        return Vigenere::CrypteVigenere(video(id), CED::GetSecureKey(id), false);
    };
    struct Case {
        const char* name;
        A action;
        std::function<std::string(std::int32_t)> body;
        std::int32_t code;      // -1: accepted
        const char* report;     // the report's text after "idj:4242\n", or null for none
    } cases[] = {
        {"empty", A::POPUP_NOTIFS, raw(""), 3, "MAUVAIS JSON -> "},
        {"version marker", A::POPUP_NOTIFS, raw("INVALID VERSION"), 7, nullptr},
        {"version wins over closed", A::POPUP_NOTIFS, raw("ERREUR SITE FERME / INVALID VERSION"), 7, nullptr},
        {"site closed", A::POPUP_NOTIFS, raw("ERREUR SITE FERME"), 8, nullptr},
        {"site disconnected", A::POPUP_NOTIFS, raw("ERREUR SITE DECO"), 9, nullptr},
        {"wrong data marker", A::POPUP_NOTIFS, raw("WRONG DATAS XML"), 6, nullptr},
        // A player's text inside a JSON reply is never taken for a marker.
        {"marker inside JSON", A::POPUP_NOTIFS,
         [](std::int32_t id) { return notif(id, ",\"sujet\":\"INVALID VERSION\""); }, -1, nullptr},
        {"a list", A::POPUP_NOTIFS, raw("[]"), 3, "MAUVAIS JSON -> []"},
        {"cut JSON", A::POPUP_NOTIFS, raw("{bad"), 3, "MAUVAIS JSON -> {bad"},
        {"leading space", A::POPUP_NOTIFS, raw(" {}"), 3, "MAUVAIS JSON ->  {}"},
        {"browser conflict as text", A::POPUP_NOTIFS,
         [](std::int32_t id) { return notif(id, ",\"err_navigateur\":\"1\""); }, 6, nullptr},
        {"browser flag 0 ignored", A::POPUP_NOTIFS, [](std::int32_t id) { return notif(id, ",\"err_navigateur\":0"); },
         -1, nullptr},
        {"browser flag not a number", A::POPUP_NOTIFS, raw("{\"err_navigateur\":\"oui\"}"), 3,
         "MAUVAIS JSON -> {\"err_navigateur\":\"oui\"}"},
        {"wrong echo", A::POPUP_NOTIFS, [](std::int32_t id) { return notif(id + 1); }, 4, "MAUVAIS XML_ID -> "},
        {"no service object", A::POPUP_NOTIFS, raw("{\"autre\":1}"), 2, "{\"autre\":1}"},
        {"logout has no parser", A::LOGOUT, raw("{\"x\":1}"), 2, "{\"x\":1}"},
        {"ciphered action, plain reply", A::SERVICE_VIDEOS_M3, video, -1, nullptr},
        {"ciphered action, ciphered reply", A::SERVICE_VIDEOS_M3, chiffre, -1, nullptr},
        {"ciphered action, garbage", A::SERVICE_VIDEOS_M3, raw("zz\xc3\xa9zz"), 3, "MAUVAIS JSON -> zz\xc3\xa9zz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const std::string p = path(c.action);
        // script() queues a behaviour for one post only, so a case leaves nothing behind for the
        // next case on the same path.
        server.script(p, S::hold());
        const auto r0 = reports().size();
        ASSERT_TRUE(CED::SendAction(request(c.action, "x")));
        answer(p, c.body);
        // The condition is tested between frames and is true from the first callback on, so the
        // comparison below also requires that both callbacks run within the same frame.
        ASSERT_TRUE(pumpUntil([&] { return !resets.empty() || !calls.empty(); }));
        if (c.code < 0) {
            EXPECT_TRUE(resets.empty());
            EXPECT_EQ(calls, (std::vector<std::string>{"x:data", "x:empty"}));
        } else {
            EXPECT_EQ(resets, std::vector<std::int32_t>{c.code});
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(CED::_actionEnCours);  // blocked until the shell clears
        }
        if (c.report) {
            ASSERT_TRUE(pumpUntil([&] { return reports().size() == r0 + 1; }));
            const auto rep = reports().back();
            EXPECT_EQ(field(rep, "file"), "erreur_echange_serveur");
            const std::string erreur = field(rep, "erreur");
            // The prefix "idj:4242\n" is nine characters long, which is why the text proper is
            // read from position 9.
            EXPECT_EQ(erreur.substr(0, 9), "idj:4242\n");
            // The label "MAUVAIS XML_ID -> " has 18 characters, and only that much is compared; in
            // the other cases the whole text must match. For example, "{bad" is reported as
            // "MAUVAIS JSON -> {bad".
            if (c.code == 4) {
                EXPECT_EQ(erreur.substr(9, 18), c.report);
            } else {
                EXPECT_EQ(erreur.substr(9), c.report);
            }
        } else {
            // Lets an unwanted report arrive before the count is compared.
            settle();
            EXPECT_EQ(reports().size(), r0);
        }
    }
}

TEST_F(ExchangeTest, ACipheredReplyIsReadWithTheKeyOfTheRequestsOwnId) {
    const std::string p = path(A::SERVICE_VIDEOS_M3);
    server.script(p, S::hold());
    // This request does not log into calls as those from request() do, so its end is seen by
    // _actionEnCours going back to false.
    ASSERT_TRUE(CED::SendAction(std::make_shared<PHP_VideoM3>()));
    std::string envoye;
    answer(p, [&](std::int32_t id) {
        envoye = Vigenere::CrypteVigenere(video(id), CED::GetSecureKey(id), false);
        return envoye;
    });
    ASSERT_TRUE(pumpUntil([&] { return !CED::_actionEnCours; }));
    // The plain body starts with a brace, so another first character shows that the reply really
    // travelled enciphered.
    EXPECT_NE(envoye[0], '{');
    EXPECT_TRUE(resets.empty());
    EXPECT_EQ(ModelJoueur::NbGems, 40);
}

TEST_F(ExchangeTest, ASecretInAReportedBodyIsMasked) {
    const std::string p = path(A::POPUP_NOTIFS);
    server.script(p, S::hold());
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
    // Valid JSON without the expected service object: it ends in code 2, whose report quotes the
    // body, and so puts both values through the masking.
    answer(p, [](std::int32_t) { return std::string("{\"session\":\"S3CR3T\",\"token\":\"T0K3N\"}"); });
    ASSERT_TRUE(pumpUntil([&] { return reports().size() == 1; }));
    const std::string erreur = field(reports()[0], "erreur");
    EXPECT_EQ(erreur.find("S3CR3T"), std::string::npos);
    EXPECT_EQ(erreur.find("T0K3N"), std::string::npos);
    EXPECT_EQ(resets, std::vector<std::int32_t>{2});
}

TEST_F(ExchangeTest, ARetryRequestResendsUnderANewIdWithTheNamedKey) {
    const std::string p = path(A::SERVICE_VIDEOS_M3);
    server.setDefault(p, S::hold());
    ASSERT_TRUE(CED::SendAction(std::make_shared<PHP_VideoM3>()));
    std::int32_t premier = 0;
    answer(p, [&](std::int32_t id) {
        premier = id;
        return std::string("{\"erreur_xml_must_retry\":{\"xml_id\":12345678}}");
    });
    // Requires the second post itself, not just a held one. The 0.05 s frames let the pause before
    // the resend run out.
    ASSERT_TRUE(pumpUntil([&] { return server.heldOpen(p) == 1 && server.count(p) == 2; }, 0.05));
    EXPECT_EQ(CED::_old_xml_id, 12345678);
    EXPECT_NE(CED::_xml_id, premier);
    // The new post is ciphered with the key of the named id and carries the new id.
    const auto second = server.requests(p)[1];
    // The key is the decimal text of the id named by the server, not the id the first post was
    // sent under.
    auto payload = platform::parseJson(Vigenere::DecrypteVigenere(field(second, "cr_datas"), "12345678", false));
    ASSERT_TRUE(payload && payload->is_object());
    EXPECT_EQ((*payload)["xml_id"], CED::_xml_id);
    answer(p, [](std::int32_t id) { return video(id); });
    ASSERT_TRUE(pumpUntil([&] { return !CED::_actionEnCours; }));
    EXPECT_TRUE(resets.empty());
    // Once a reply is accepted, the id named by the server gives way to the one just used.
    EXPECT_EQ(CED::_old_xml_id, CED::_xml_id);
}

TEST_F(ExchangeTest, RetryRequestsShareTheCountWithNetworkErrors) {
    const std::string p = path(A::POPUP_NOTIFS);
    const std::string retry = "{\"erreur_xml_must_retry\":{\"xml_id\":5000}}";
    server.script(p, S::close());
    server.script(p, S::close());
    // Two dropped connections and three retry replies make five posts, the same limit as for
    // network errors alone. The last failure decides the ending: code 2 with a report, where a
    // network error would give 5 without one.
    for (int i = 0; i < 3; ++i) server.script(p, S::reply(retry));
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
    ASSERT_TRUE(pumpUntil([&] { return !resets.empty(); }, 0.1));
    EXPECT_EQ(resets, std::vector<std::int32_t>{2});
    EXPECT_EQ(server.count(p), 5u);
    ASSERT_TRUE(pumpUntil([&] { return reports().size() == 1; }));
    EXPECT_EQ(field(reports()[0], "erreur"), "idj:4242\nWRONG_XML_MAX_RETRY -> " + retry);
}

TEST_F(ExchangeTest, OnlyTheStartUpAndPaymentActionsPassBeforeTheLogin) {
    const auto passe = [](A a) {
        return a == A::INIT || a == A::LOGIN || a == A::LOGIN_V2 || a == A::GET_PAIEMENT_MOBILE ||
               a == A::VALIDE_PAIEMENT_MOBILE;
    };
    for (int i = 0; i < NB_ACTIONS_SERVEUR; ++i) {
        const auto a = static_cast<A>(i);
        // Also drops the action accepted in the previous turn, so each one is tried against an
        // idle controller.
        CED::Clear();  // LoginReady false
        EXPECT_EQ(CED::SendAction(request(a, "x")), passe(a)) << NomAction(a);
    }
    CED::Clear();
    settle();
    for (int i = 0; i < NB_ACTIONS_SERVEUR; ++i) {
        if (!passe(static_cast<A>(i))) {
            EXPECT_EQ(server.count(path(static_cast<A>(i))), 0u) << i;
        }
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(ExchangeTest, NothingIsPostedWhileDisconnectedNotEvenDeco) {
    CED::SetIsDeco(true);
    EXPECT_FALSE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
    EXPECT_FALSE(CED::SendAction(request(A::DECO, "deco")));  // the disconnection cleared LoginReady
    settle();
    // Looks at every path, so a ping would fail this too.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ExchangeTest, AfterAFailureNothingLeavesUntilTheShellClears) {
    const std::string p = path(A::POPUP_NOTIFS);
    server.script(p, S::reply("INVALID VERSION"));
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "a")));
    ASSERT_TRUE(pumpUntil([&] { return !resets.empty(); }));
    // SendAction returns true because the request is accepted into the queue; it stays there,
    // since the failed one still occupies the controller.
    EXPECT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "b")));
    // Longer than the time-outs and pauses of the ladder, so a request that was merely delayed
    // would have left by now.
    advance(60);
    EXPECT_EQ(server.count(p), 1u);
    EXPECT_EQ(CED::_queue.size(), 1u);
    EXPECT_TRUE(calls.empty());
    CED::Clear();
    EXPECT_TRUE(CED::_queue.empty());
}

// Interrupts a request at three points: post unanswered, waiting to resend, and waiting for the
// ping before the resend. In each of them Clear() must stop the old request without a callback,
// dialog or reset, and leave the controller free for a new one.
TEST_F(ExchangeTest, AClearEndsEveryPartOfTheRequestInFlight) {
    enum Stage { HungPost, ResendPause, PingUnderWay };
    const struct Case {
        const char* name;
        Stage stage;
    } cases[] = {{"hung post", HungPost}, {"resend pause", ResendPause}, {"ping under way", PingUnderWay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        PingUtility::ResetForTesting();
        server.setDefault("/ping", S::reply("ok"));
        const std::string p = path(A::POPUP_NOTIFS);
        server.setDefault(p, S::hold());
        ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "old")));
        ASSERT_TRUE(pumpUntil([&] { return server.heldOpen(p) == 1; }));
        // advance() rounds up to 73 frames of 0.25 s, so the clock reaches 18.25 s, between the
        // time-out at 18 s and the resend step at 18.5 s.
        if (c.stage == ResendPause) advance(18.1);  // timed out: in the 0.5 s pause
        if (c.stage == PingUnderWay) {
            // Changed only after the first post has left, because that post needs an answered
            // ping; it is the ping before the resend that must hang.
            server.setDefault("/ping", S::hold());
            advance(18.75);  // timed out, paused, pinging
            ASSERT_TRUE(pumpUntil([&] { return server.heldOpen("/ping") == 1; }));
        }
        const auto posts = server.count(p);
        CED::Clear();
        // Pings are answered again before the long wait, so an old request still alive would find
        // its way open and be counted.
        server.setDefault("/ping", S::reply("ok"));
        advance(60);
        settle();
        EXPECT_EQ(server.count(p), posts);  // the old request is never sent again
        EXPECT_EQ(server.heldOpen(p), 0u);
        EXPECT_FALSE(CED::_actionEnCours);
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(resets.empty());
        // The next session's request leaves on its own.
        CED::LoginReady = true;
        server.setDefault(p, S::hold());
        ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "new")));
        answer(p, [](std::int32_t id) { return notif(id); });
        ASSERT_TRUE(pumpUntil([&] { return calls.size() == 2; }));
        EXPECT_EQ(calls, (std::vector<std::string>{"new:data", "new:empty"}));
        settle();
    }
}

TEST_F(ExchangeTest, ADialogOfAnOldSessionDoesNothing) {
    server.setDefault("/ping", S::reply("", 500));
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.empty(); }, 0.25));
    EXPECT_EQ(server.count(path(A::POPUP_NOTIFS)), 0u);  // unreachable: no post
    // A copy, so that the button can still be pressed after Clear() has ended its session.
    const auto bouton = dialogs.back().action;
    CED::Clear();
    // Counted after Clear(), so that a single ping caused by the stale button would show.
    const auto pings = server.count("/ping");
    bouton();
    advance(10);
    EXPECT_EQ(server.count("/ping"), pings);
}

// The fixture starts with no cached ping, so a count of 0 after the first post means the ping was
// skipped. The second request has to queue behind it and loses that privilege, although it passes
// the same true.
TEST_F(ExchangeTest, SendNowSkipsThePingOnlyWhenTheRequestLeavesAtOnce) {
    const std::string p = path(A::POPUP_NOTIFS);
    server.setDefault(p, S::hold());
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "now"), true));
    ASSERT_TRUE(pumpUntil([&] { return server.heldOpen(p) == 1; }));
    EXPECT_EQ(server.count("/ping"), 0u);
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "queued"), true));
    answer(p, [](std::int32_t id) { return notif(id); });
    ASSERT_TRUE(pumpUntil([&] { return server.heldOpen(p) == 1 && server.count(p) == 2; }));
    EXPECT_EQ(server.count("/ping"), 1u);  // the queued one was pinged for
    answer(p, [](std::int32_t id) { return notif(id); });
    ASSERT_TRUE(pumpUntil([&] { return calls.size() == 4; }));
}

TEST_F(ExchangeTest, ARefusedAddressIsNeverPosted) {
    ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(A::POPUP_NOTIFS)] = "http://192.0.2.1/x";
    ASSERT_TRUE(CED::SendAction(request(A::POPUP_NOTIFS, "x")));
    ASSERT_TRUE(pumpUntil([&] { return !resets.empty(); }, 0.1));
    // A refused address ends in the same code as the network-error ladder, and nothing is left in
    // flight.
    EXPECT_EQ(resets, std::vector<std::int32_t>{5});
    EXPECT_EQ(http->inFlight(), 0u);
}

TEST_F(ExchangeTest, WithoutAReportEndpointFailuresAreNotReported) {
    // Before the INIT reply slot 31 is empty: an empty INIT body gives 3, and a
    // time-out of another action brings the dialog, both without a post.
    ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(A::ERROR_LOGGER_2)].clear();
    CED::LoginReady = false;
    server.script(path(A::INIT), S::reply(""));
    ASSERT_TRUE(CED::SendAction(request(A::INIT, "init")));
    ASSERT_TRUE(pumpUntil([&] { return !resets.empty(); }));
    EXPECT_EQ(resets, std::vector<std::int32_t>{3});
    restart();
    server.setDefault(path(A::LOGIN), S::hold());
    ASSERT_TRUE(CED::SendAction(request(A::LOGIN, "login")));
    settle();
    advance(14.75);  // a login post gets 15 s after login
    EXPECT_EQ(server.count(path(A::LOGIN)), 1u);
    // From 14.75 s to 15.75 s: the time-out at 15 s and the 0.5 s pause both fit in, so the second
    // post has left by then.
    advance(1);
    settle();
    EXPECT_EQ(server.count(path(A::LOGIN)), 2u);
    ASSERT_TRUE(pumpUntil([&] { return !dialogs.empty(); }, 0.25, 4000));
    EXPECT_EQ(server.count(path(A::LOGIN)), 4u);
    settle();
    EXPECT_TRUE(reports().empty());
}

// Two valid-looking bodies that the decoder must refuse whole: one nesting
// 75,000 arrays (about 150 KB), one whose object is followed by a NUL byte and
// garbage. Both are decode failures (3) that reach no model, and the report
// quotes a bounded prefix of the body.
TEST_F(ExchangeTest, ADeepOrNulEndedReplyIsADecodeFailureThatReachesNoModel) {
    const std::string profond = std::string(75000, '[') + std::string(75000, ']');
    // The service_video object comes first and echoes the right id, so a decoder that kept what it
    // had read before the deep part would credit 40 gems.
    const auto profondeur = [&](std::int32_t id) {
        return "{\"service_video\":{\"xml_id\":" + std::to_string(id) + ",\"gem_gagne\":2,\"gem_total\":40},\"x\":" +
               profond + "}";
    };
    struct Case {
        const char* name;
        std::function<std::string(std::int32_t)> body;
    } cases[] = {
        {"deep", profondeur},
        {"deep, ciphered",
         [&](std::int32_t id) { return Vigenere::CrypteVigenere(profondeur(id), CED::GetSecureKey(id), false); }},
        {"NUL then garbage", [](std::int32_t id) { return video(id) + std::string("\0garbage{}", 10); }},
        {"NUL at the end", [](std::int32_t id) { return video(id) + std::string(1, '\0'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // 7 differs from the 40 in the body, and xml_id is set to 0, so a partial read into either
        // model would be noticed.
        ModelJoueur::NbGems = 7;
        ModelPrincipal::xml_id = 0;
        const std::string p = path(A::SERVICE_VIDEOS_M3);
        server.script(p, S::hold());
        const auto r0 = reports().size();
        ASSERT_TRUE(CED::SendAction(request(A::SERVICE_VIDEOS_M3, "x")));
        answer(p, c.body);
        ASSERT_TRUE(pumpUntil([&] { return !resets.empty() || !calls.empty(); }));
        EXPECT_EQ(resets, std::vector<std::int32_t>{3});
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(ModelJoueur::NbGems, 7);
        EXPECT_EQ(ModelPrincipal::xml_id, 0);
        ASSERT_TRUE(pumpUntil([&] { return reports().size() == r0 + 1; }));
        const std::string erreur = field(reports().back(), "erreur");
        // 25 characters are the 9 of "idj:4242\n" plus the 16 of the label.
        EXPECT_EQ(erreur.substr(0, 25), "idj:4242\nMAUVAIS JSON -> ");
        // The limit covers the label and the quoted body together; only the nine-character player
        // prefix comes on top.
        EXPECT_LE(erreur.size(), 9 + Settings::TAILLE_MAX_CITATION);
    }
}

TEST(Citation, MasksSecretsThenCutsBetweenCharacters) {
    EXPECT_EQ(CED::Citation("court"), "court");
    // The secret lies past the cut: masked all the same, never half quoted.
    const std::string corps = std::string(Settings::TAILLE_MAX_CITATION - 12, 'a') + "\"session\":\"abcdefghijklmnop\"";
    const std::string cite = CED::Citation(corps);
    EXPECT_EQ(cite.size(), Settings::TAILLE_MAX_CITATION);
    EXPECT_EQ(cite.find("abcdef"), std::string::npos) << cite.substr(cite.size() - 20);
    // A two-byte character across the bound is left out whole.
    const std::string accents = std::string(Settings::TAILLE_MAX_CITATION - 1, 'a') + "\xc3\xa9\xc3\xa9";
    EXPECT_EQ(CED::Citation(accents), std::string(Settings::TAILLE_MAX_CITATION - 1, 'a'));
}
