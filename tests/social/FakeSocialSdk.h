/*
 * Plays the social SDK in memory, so a test decides when and how each dialog or server reply comes
 * back. Calls that expect an answer only store their callback; the matching answer or finish
 * method takes it out and runs it at once, inside the test's own call. Logins, graph requests, app
 * requests and shares wait in queues answered oldest first, while init and the app links have a
 * single slot each. The answer methods need an entry waiting in their queue. The log in calls
 * keeps the order across the different kinds of call.
 */
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/SocialSdk.h"

// A social SDK whose answers the test gives by hand: every call is recorded,
// a login or graph request waits until the test answers it.
class FakeSocialSdk : public platform::SocialSdk {
public:
    // Keeps the request beside its callback, so a test can check path, method and form before it
    // answers.
    struct Graph {
        std::string path;
        platform::SocialHttpMethod method;
        platform::SocialForm form;
        platform::Delegate<const platform::SocialResult&> done;
    };
    bool initialised = false;
    // Set to false before finishInit to play a failed start: the callback still runs, but
    // IsInitialized stays false.
    bool initSucceeds = true;
    bool loggedIn = false;
    std::string version = "3.1";
    std::string userId = "100001";
    std::string token = "tok-secret-1";
    // Grows with each answered login and is what CurrentAccessToken reports; tests may also fill
    // it directly.
    std::vector<std::string> granted;
    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> loginsAsked;
    platform::Callback pendingInit;
    platform::Delegate<bool> hide;
    std::deque<platform::Delegate<const platform::SocialLoginResult&>> pendingLogins;
    std::deque<Graph> graphs;
    // Shared by GetAppLink and FetchDeferredAppLinkData, so the later call replaces the earlier
    // callback. The test invokes it directly.
    platform::Delegate<const platform::SocialAppLink&> pendingLink;

    bool IsInitialized() const override { return initialised; }
    void Init(platform::Callback done, platform::Delegate<bool> onHide) override {
        calls.push_back("init");
        pendingInit = std::move(done);
        hide = std::move(onHide);
    }
    void finishInit() {
        // The state is set before the callback runs, so the callback already reads the outcome.
        // The slot is emptied first too, which lets the callback call Init again without its new
        // callback being wiped.
        initialised = initSucceeds;
        auto d = std::move(pendingInit);
        pendingInit = {};
        d();
    }
    void ActivateApp() override { calls.push_back("activate"); }
    // Needs both flags: a test that sets loggedIn before init has finished still gets false here,
    // and no access token.
    bool IsLoggedIn() const override { return initialised && loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& p,
                                  platform::Delegate<const platform::SocialLoginResult&> done) override {
        calls.push_back("login");
        loginsAsked.push_back(p);
        pendingLogins.push_back(std::move(done));
    }
    // The player's answer: the names granted (none with cancel).
    void answerLogin(const std::vector<std::string>& grant, bool cancel = false) {
        // Taken off the queue before it runs, so a callback that asks for another login adds a new
        // entry and leaves this one finished.
        auto d = std::move(pendingLogins.front());
        pendingLogins.pop_front();
        platform::SocialLoginResult r;
        r.cancelled = cancel;
        // A cancel leaves loggedIn and granted as they were, so a player who was already logged in
        // stays so after refusing an extra permission.
        if (!cancel) {
            loggedIn = true;
            // Added to the earlier grants, not put in their place. A name granted twice is listed
            // twice.
            for (const auto& g : grant) granted.push_back(g);
        }
        d(r);
    }
    std::optional<platform::SocialAccessToken> CurrentAccessToken() const override {
        if (!IsLoggedIn()) return std::nullopt;
        return platform::SocialAccessToken{userId, token, granted};
    }
    // Only the login flag falls. The id, token and grants stay and show again after the next
    // login.
    void LogOut() override {
        calls.push_back("logout");
        loggedIn = false;
    }
    std::string GraphApiVersion() const override { return version; }
    void Api(const std::string& path, platform::SocialHttpMethod m, const platform::SocialForm& form,
             platform::Delegate<const platform::SocialResult&> done) override {
        // Every method other than Delete is logged as "GET "; the method stored in graphs is the
        // exact one.
        calls.push_back(std::string(m == platform::SocialHttpMethod::Delete ? "DELETE " : "GET ") + path);
        graphs.push_back({path, m, form, std::move(done)});
    }
    void answerGraph(const std::string& body, const std::string& error = "") {
        Graph g = std::move(graphs.front());
        graphs.pop_front();
        platform::SocialResult r;
        r.rawResult = body;
        r.error = error;
        // Text that is not a JSON object leaves the dictionary at its default while rawResult
        // keeps it, so a test can play a malformed reply.
        if (auto j = platform::parseJson(body); j && j->is_object()) r.resultDictionary = *j;
        if (g.done) g.done(r);
    }
    void AppRequest(const platform::SocialAppRequest& r,
                    platform::Delegate<const platform::SocialResult&> done) override {
        calls.push_back("app_request");
        appRequests.push_back({r, std::move(done)});
    }
    // The oldest open app-request dialog answers with that raw text (decoded when an object).
    void answerAppRequest(const std::string& body, const std::string& error = "") {
        // Removed before the callback runs because the controller may open its next queued request
        // from inside that callback. The new request then becomes the front entry, as
        // TwoSendsInARowAnswerInOrder expects.
        auto a = std::move(appRequests.front());
        appRequests.pop_front();
        platform::SocialResult r;
        r.rawResult = body;
        r.error = error;
        if (auto j = platform::parseJson(body); j && j->is_object()) r.resultDictionary = *j;
        if (a.done) a.done(r);
    }
    struct AppRequestAsked {
        platform::SocialAppRequest request;
        platform::Delegate<const platform::SocialResult&> done;
    };
    std::deque<AppRequestAsked> appRequests;
    void ShareLink(const std::string& url, platform::Delegate<const platform::SocialResult&> done) override {
        calls.push_back("share");
        shares.push_back({url, std::move(done)});
    }
    // The oldest share dialog answers: posted, or cancelled.
    void answerShare(bool cancel) {
        auto s = std::move(shares.front());
        shares.pop_front();
        platform::SocialResult r;
        r.cancelled = cancel;
        // Only a posted share has a raw result; a cancelled one has the flag and an empty text.
        if (!cancel) r.rawResult = R"({"postId":"1"})";
        if (s.done) s.done(r);
    }
    struct ShareAsked {
        std::string url;
        platform::Delegate<const platform::SocialResult&> done;
    };
    std::deque<ShareAsked> shares;
    void GetAppLink(platform::Delegate<const platform::SocialAppLink&> d) override {
        calls.push_back("app_link");
        pendingLink = std::move(d);
    }
    void FetchDeferredAppLinkData(platform::Delegate<const platform::SocialAppLink&> d) override {
        calls.push_back("deferred_link");
        pendingLink = std::move(d);
    }
    // Only the fact of a purchase is logged; its arguments are not kept.
    void LogPurchase(double, const std::string&) override { calls.push_back("purchase"); }
};
