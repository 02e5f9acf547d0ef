/*
 * Plays the social SDK on a desktop, with a session taken from the device profile. Login, app
 * requests and sharing pass through one dialog routine, which takes a scripted answer or shows the
 * modal; graph calls go to the configured HTTP client or get a small local answer. Delayed answers
 * are queued through StandInDeviceServices::Later. Callbacks that can outlive the instance check a
 * weak pointer to vie_ first and do nothing once it has expired. The session opens only after Init
 * has succeeded, so calls that need one depend on that order.
 */
#include "platform/SocialSdkStandIn.h"

#include <algorithm>
#include <fstream>
#include <locale>
#include <sstream>

#include "platform/Engine.h"
#include "platform/SocialDialogModal.h"
#include "platform/StandInDeviceServices.h"

namespace platform {

namespace {

// Shared by every instance in the process: the graph server, the added answers and the interactive
// switch can be set before an SDK object exists and outlive it.
struct Transport {
    std::shared_ptr<HttpClient> http;
    std::string base;
    std::deque<std::string> answers;
    bool interactive = false;
};
Transport& transport() {
    static Transport t;
    return t;
}

// Graph paths the stand-in sends: plain segments only, so nothing a server
// gave can reach another address or carry a query.
bool cheminSur(const std::string& path) {
    // No slash at either end and none doubled, so no segment is empty. The loop then admits ASCII
    // letters, digits, underscore and slash: "me/friends" passes, while "me?x" and "../me" are
    // refused.
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return false;
    for (char c : path)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/'))
            return false;
    return true;
}

// Joins with commas and no spaces: "a" and "b" give "a,b", and an empty list gives an empty text.
std::string joint(const std::vector<std::string>& l) {
    std::string s;
    for (const auto& v : l) s += (s.empty() ? "" : ",") + v;
    return s;
}

SocialResult erreur(std::string why) {
    SocialResult r;
    r.error = std::move(why);
    return r;
}

// The smallest useful delay. Later runs a step of delay 0 inside the call, so a tiny positive one
// is what sends the answer through the timer queue instead.
const DeviceProfile::Step kSuivant{DeviceProfile::Outcome::Success, 1e-6};

}  // namespace

// The profile is copied, then the fixture file may replace its token, links and graph version.
// Each field is taken only when present and a string; a file that does not parse to an object
// leaves the profile's values as they are.
SocialSdkStandIn::SocialSdkStandIn(const DeviceProfile& profile) : p_(profile), loggedIn_(profile.socialLoggedIn) {
    answers_.assign(p_.socialAnswers.begin(), p_.socialAnswers.end());
    if (p_.socialFixture.empty()) return;
    std::ifstream in(p_.socialFixture, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = parseJson(ss.str());
    if (!j || !j->is_object()) return;
    const Json& users = (*j)["users"];
    // The user is looked up by the profile's id, and contains is asked before each read because
    // indexing a const object needs the key to exist.
    if (users.is_object() && users.contains(p_.socialUserId) && users[p_.socialUserId].is_object()) {
        const Json& u = users[p_.socialUserId];
        if (u.contains("token") && u["token"].is_string()) p_.socialToken = u["token"].get<std::string>();
    }
    if (j->contains("app_link") && (*j)["app_link"].is_string()) p_.appLink = (*j)["app_link"].get<std::string>();
    if (j->contains("deferred_app_link") && (*j)["deferred_app_link"].is_string())
        p_.deferredAppLink = (*j)["deferred_app_link"].get<std::string>();
    if (j->contains("graph_version") && (*j)["graph_version"].is_string())
        p_.socialGraphVersion = (*j)["graph_version"].get<std::string>();
}

// Read again at each request, so a change applies to existing instances from their next call.
void SocialSdkStandIn::SetGraphServer(std::shared_ptr<HttpClient> http, std::string base) {
    transport().http = std::move(http);
    transport().base = std::move(base);
}

void SocialSdkStandIn::ScriptAnswers(const std::vector<std::string>& answers) {
    for (const auto& a : answers) transport().answers.push_back(a);
}

// The graph server stays set, and answers an instance took from its profile stay with it.
void SocialSdkStandIn::ResetForTesting() {
    transport().answers.clear();
    transport().interactive = false;
}

void SocialSdkStandIn::SetInteractive(bool interactive) { transport().interactive = interactive; }

// The instance's own answers are used up before the shared ones. With "cancel" in the profile and
// "partial" added by ScriptAnswers, three dialogs get "cancel", "partial" and "accept".
std::string SocialSdkStandIn::nextAnswer() {
    auto& l = answers_.empty() ? transport().answers : answers_;
    if (l.empty()) return "accept";
    std::string a = l.front();
    l.pop_front();
    return a;
}

void SocialSdkStandIn::hide(bool shown) {
    if (onHideUnity_) onHideUnity_(shown);
}

// A dialog covers the game until its answer, which comes after the login delay.
void SocialSdkStandIn::dialog(const std::string& what, std::function<void(const std::string&)> answer) {
    // Captured beside this: the lambdas below may run after the instance is gone, and must test it
    // before touching a member.
    std::weak_ptr<int> vivant = vie_;
    Engine* e = Engine::currentOrNull();
    // The modal needs an engine to live in, and any scripted answer left takes precedence over the
    // person at the screen.
    if (transport().interactive && e && answers_.empty() && transport().answers.empty()) {
        // In a window, with no scripted answer: the person at the screen answers.
        DeviceEventLog::Record("social." + what + " -> asked");
        hide(false);
        SocialDialogModal::Show(*e, what, [this, vivant, answer = std::move(answer)](const std::string& a) {
            if (vivant.expired()) return;
            DeviceEventLog::Record("social.answer " + a);
            // The game is told it is uncovered before it gets the answer, here and in the scripted
            // branch, so the callback runs with the dialog already gone.
            hide(true);
            answer(a);
        });
        return;
    }
    // Taken now, not when the delay ends, so overlapping dialogs receive the scripted answers in
    // the order they were opened.
    const std::string a = nextAnswer();
    DeviceEventLog::Record("social." + what + " -> " + a);
    hide(false);
    DeviceProfile::Step etape = p_.socialLogin;
    // Only a missing delay is raised, so that the answer is not given inside this call. The
    // outcome is kept: with NoAnswer, Later drops the step and the dialog stays unanswered.
    if (etape.delay <= 0) etape.delay = kSuivant.delay;
    StandInDeviceServices::Later(etape, [this, vivant, a, answer = std::move(answer)] {
        if (vivant.expired()) return;
        hide(true);
        answer(a);
    });
}

void SocialSdkStandIn::Init(Callback onInitComplete, Delegate<bool> onHideUnity) {
    DeviceEventLog::Record("social.init");
    onHideUnity_ = std::move(onHideUnity);
    std::weak_ptr<int> vivant = vie_;
    // Completion is reported for a failure as well as for a success; the caller tells them apart
    // with IsInitialized. With NoAnswer it is not reported.
    StandInDeviceServices::Later(p_.socialInit, [this, vivant, onInitComplete] {
        if (vivant.expired()) return;
        initialised_ = p_.socialInit.outcome == DeviceProfile::Outcome::Success;
        // A session the profile says is open holds the base permissions.
        if (initialised_ && loggedIn_ && granted_.empty()) granted_ = {"public_profile", "user_link"};
        onInitComplete();
    });
}

void SocialSdkStandIn::ActivateApp() { DeviceEventLog::Record("social.activate_app"); }

// An outcome other than Success skips the dialog, so no scripted answer is used up. Failure
// reports an error after the delay; NoAnswer leaves done uncalled. Otherwise the dialog's answer
// decides what is granted.
void SocialSdkStandIn::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                Delegate<const SocialLoginResult&> done) {
    if (p_.socialLogin.outcome != DeviceProfile::Outcome::Success) {
        DeviceEventLog::Record("social.login " + joint(permissions) + " -> failure");
        std::weak_ptr<int> vivant = vie_;
        StandInDeviceServices::Later(p_.socialLogin, [vivant, done] {
            if (vivant.expired()) return;
            SocialLoginResult r;
            r.error = "login failed";
            done(r);
        });
        return;
    }
    dialog("login " + joint(permissions), [this, permissions, done](const std::string& a) {
        SocialLoginResult r;
        // Initialisation is tested when the answer arrives, not when login was asked: an SDK that
        // is still not ready turns even "accept" into a cancelled login.
        if (a == "cancel" || !initialised_) {
            r.cancelled = true;
        } else {
            loggedIn_ = true;
            // Partial: the first permission of several, none of one.
            const std::size_t n = a == "partial" ? (permissions.size() > 1 ? 1 : 0) : permissions.size();
            // Grants add up over several logins, and a name already held is not added twice. A
            // "partial" answer to a single permission adds nothing, yet the session is open.
            for (std::size_t i = 0; i < n; ++i)
                if (std::find(granted_.begin(), granted_.end(), permissions[i]) == granted_.end())
                    granted_.push_back(permissions[i]);
        }
        done(r);
    });
}

// IsLoggedIn also requires initialisation, so a profile with an open session gives no token until
// Init has succeeded.
std::optional<SocialAccessToken> SocialSdkStandIn::CurrentAccessToken() const {
    if (!IsLoggedIn()) return std::nullopt;
    return SocialAccessToken{p_.socialUserId, p_.socialToken, granted_};
}

// The granted names are left in place; it is a successful delete of "me/permissions" in Api that
// empties them.
void SocialSdkStandIn::LogOut() {
    DeviceEventLog::Record("social.logout");
    loggedIn_ = false;
}

// Checks the path, then either answers locally when no server is set or sends an HTTP request. The
// journal line holds the verb and path but not the form, which may carry the token.
void SocialSdkStandIn::Api(const std::string& path, SocialHttpMethod method, const SocialForm& form,
                           Delegate<const SocialResult&> done) {
    const char* verbe = method == SocialHttpMethod::Delete ? "DELETE" : "GET";
    DeviceEventLog::Record(std::string("social.graph ") + verbe + " " + path);
    std::weak_ptr<int> vivant = vie_;
    // Used for answers known at once: they are still put off to the timer queue, so done does not
    // run before Api has returned.
    auto repondre = [vivant, done](SocialResult r) {
        StandInDeviceServices::Later(kSuivant, [vivant, done, r = std::move(r)] {
            if (!vivant.expired()) done(r);
        });
    };
    auto& t = transport();
    if (!cheminSur(path)) return repondre(erreur("unsupported graph path"));
    if (!t.http || t.base.empty()) {
        // No graph server: the session's own profile and an empty request list
        // from the device profile, so a session opens all the same.
        const bool amis = !form.empty() && form.front().second.rfind("friends", 0) == 0;
        if (method == SocialHttpMethod::Get && path == "me" && !amis && IsLoggedIn()) {
            SocialResult r;
            r.resultDictionary = Json{{"id", p_.socialUserId},   {"first_name", "Local"},
                                      {"last_name", p_.socialUserId}, {"name", "Local " + p_.socialUserId},
                                      {"locale", p_.socialLocale}};
            r.rawResult = r.resultDictionary.dump();
            return repondre(std::move(r));
        }
        if (method == SocialHttpMethod::Get && path == "me/apprequests" && IsLoggedIn()) {
            SocialResult r;
            r.resultDictionary = Json{{"data", Json::array()}};
            r.rawResult = r.resultDictionary.dump();
            return repondre(std::move(r));
        }
        return repondre(erreur("no graph server"));
    }

    HttpRequest req;
    std::vector<HttpField> champs;
    for (const auto& [k, v] : form) {
        // The token leaves the form here, so it ends up neither in the query nor in the posted
        // body.
        if (k == "access_token") req.headers.push_back({"Authorization", "Bearer " + v});
        else champs.push_back({k, v});
    }
    req.url = t.base + path;
    if (method == SocialHttpMethod::Delete) {
        // The graph's own override: a form post that says it deletes.
        req.method = HttpMethod::PostForm;
        champs.push_back({"method", "delete"});
        req.form = std::move(champs);
    } else if (!champs.empty()) {
        // A GET whose form held nothing but the token keeps the bare address, without a question
        // mark.
        req.url += "?" + encodeForm(champs);
    }
    req.maxBodyBytes = 1024 * 1024;
    req.timeouts.totalSeconds = 20;
    // Worked out before sending because the completion runs later and captures neither the path
    // nor the method.
    const bool revoque = method == SocialHttpMethod::Delete && path == "me/permissions";
    t.http->send(std::move(req), HttpCompletion::lambda([this, vivant, done, revoque](const HttpResponse& rep) {
        if (vivant.expired()) return;
        // Revoked on the graph: the session keeps only what it asks again.
        if (revoque && rep.ok()) granted_.clear();
        SocialResult r;
        if (rep.outcome != HttpOutcome::Completed) {
            // No complete HTTP answer arrived, so there is no body or status to report; the error
            // must still be non-empty, since an empty one means success.
            r.error = rep.error.empty() ? "network" : rep.error;
        } else {
            // The body is kept for error statuses too. The dictionary stays null when the body is
            // not a JSON object.
            r.rawResult = rep.body;
            auto j = parseJson(rep.body);
            if (j && j->is_object()) r.resultDictionary = std::move(*j);
            if (!rep.ok()) {
                // A fallback such as "HTTP 404", replaced when the body carries a text at
                // error.message. Each level's type is checked first, as the body may have another
                // shape.
                r.error = "HTTP " + std::to_string(rep.status);
                if (r.resultDictionary.is_object() && r.resultDictionary.contains("error") &&
                    r.resultDictionary["error"].is_object() && r.resultDictionary["error"].contains("message") &&
                    r.resultDictionary["error"]["message"].is_string())
                    r.error = r.resultDictionary["error"]["message"].get<std::string>();
            }
        }
        done(r);
    }));
}

// One dialog decides the request: "cancel" ends it, "partial" shortens the recipients, and what is
// left is answered locally or posted to the graph server.
void SocialSdkStandIn::AppRequest(const SocialAppRequest& request, Delegate<const SocialResult&> done) {
    const std::string qui = request.to.empty() ? "filter " + request.filter : "to " + joint(request.to);
    std::weak_ptr<int> vivant = vie_;
    dialog("app_request " + qui, [this, vivant, request, done](const std::string& a) {
        SocialResult r;
        if (a == "cancel") {
            r.cancelled = true;
            r.rawResult = R"({"cancelled":true})";
            done(r);
                return;
        }
        std::vector<std::string> to = request.to;
        // Three recipients become the first one; a single recipient is kept, unlike a lone
        // permission in a partial login.
        if (a == "partial" && to.size() > 1) to.resize(1);
        auto& t = transport();
        // The session is tested again after the dialog, since a logout may have happened while it
        // was open.
        if (to.empty() || !t.http || t.base.empty() || !IsLoggedIn()) {
            // The players the filter offers are unknown here: no "to" list then.
            r.resultDictionary = Json{{"did_complete", true}, {"request", "1000000001"}};
            if (!to.empty()) r.resultDictionary["to"] = to;
            r.rawResult = r.resultDictionary.dump();
            done(r);
                return;
        }
        // Sent through the graph server, which lists it for each recipient.
        HttpRequest req;
        req.method = HttpMethod::PostForm;
        req.url = t.base + "me/apprequests";
        req.headers.push_back({"Authorization", "Bearer " + p_.socialToken});
        req.form = {{"to", joint(to)}, {"title", request.title}, {"message", request.message}};
        req.maxBodyBytes = 64 * 1024;
        req.timeouts.totalSeconds = 20;
        t.http->send(std::move(req), HttpCompletion::lambda([vivant, done](const HttpResponse& rep) {
            if (vivant.expired()) return;
            SocialResult r;
            auto j = rep.outcome == HttpOutcome::Completed ? parseJson(rep.body) : std::nullopt;
            // A failed transfer, an error status and a body that is not an object all end here, so
            // the code below can rely on having an object.
            if (!rep.ok() || !j || !j->is_object()) {
                r.error = rep.error.empty() ? "HTTP " + std::to_string(rep.status) : rep.error;
                done(r);
                return;
            }
            r.resultDictionary = std::move(*j);
            // Added before the dump, so the raw text and the dictionary agree and the answer has
            // the same flag as the local one.
            r.resultDictionary["did_complete"] = true;
            r.rawResult = r.resultDictionary.dump();
            done(r);
        }));
    });
}

void SocialSdkStandIn::ShareLink(const std::string& contentUrl, Delegate<const SocialResult&> done) {
    // The address is the post: the record keeps it whole.
    dialog("share " + contentUrl, [done](const std::string& a) {
        SocialResult r;
        // Nothing can be shared in part, so "partial" counts as accepted here.
        if (a == "cancel") {
            r.cancelled = true;
        } else {
            r.resultDictionary = Json{{"postId", "1000000002"}};
            r.rawResult = r.resultDictionary.dump();
        }
        done(r);
    });
}

// The link is copied into the answer at the time of the call. With no link in the profile, both
// url and rawResult are empty and no error is set.
void SocialSdkStandIn::GetAppLink(Delegate<const SocialAppLink&> done) {
    DeviceEventLog::Record("social.app_link");
    SocialAppLink l;
    l.url = p_.appLink;
    l.rawResult = p_.appLink.empty() ? "" : Json{{"url", p_.appLink}}.dump();
    std::weak_ptr<int> vivant = vie_;
    StandInDeviceServices::Later(kSuivant, [vivant, done, l] {
        if (!vivant.expired()) done(l);
    });
}

// Differs from GetAppLink in giving the link as targetUrl too and in naming it "target_url" in the
// raw text.
void SocialSdkStandIn::FetchDeferredAppLinkData(Delegate<const SocialAppLink&> done) {
    DeviceEventLog::Record("social.deferred_link");
    SocialAppLink l;
    l.url = p_.deferredAppLink;
    l.targetUrl = p_.deferredAppLink;
    l.rawResult = p_.deferredAppLink.empty() ? "" : Json{{"target_url", p_.deferredAppLink}}.dump();
    std::weak_ptr<int> vivant = vie_;
    StandInDeviceServices::Later(kSuivant, [vivant, done, l] {
        if (!vivant.expired()) done(l);
    });
}

void SocialSdkStandIn::LogPurchase(double amount, const std::string& currency) {
    std::ostringstream o;
    // The classic locale keeps a point as decimal mark whatever the global locale is: 4.99 is
    // recorded as "4.99", not "4,99".
    o.imbue(std::locale::classic());
    o << amount;
    DeviceEventLog::Record("social.purchase " + o.str() + " " + currency);
}

}  // namespace platform
