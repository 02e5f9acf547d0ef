/*
 * Plays a JSON list of steps against the engine, turning each into a direct call on input, focus,
 * push, web page or social code. The text entry point parses and hands over to the list one, which
 * sends the steps in order through a single dispatcher. Steps that act on the game then run frames
 * through the shared time loop, so their effects get engine time before the next step. The frame
 * length is kept between steps, and a problem is collected as text with the step's index, counted
 * from 0, instead of ending the run.
 */
#include "app/ScenarioRunner.h"

#include <map>

#include "app/ComportementsIFramesMobile.h"
#include "app/ViewManager.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/RecordingWebView.h"
#include "platform/ui/Input.h"
#include "social/FacebookController.h"

namespace {
std::string texte(const platform::Json& s, const char* cle) {
    return s.contains(cle) && s[cle].is_string() ? s[cle].get<std::string>() : std::string();
}
// Accepts 0 to 2,592,000 s (30 days). The value is written before the range test, so a refused one
// still lands in out and the result must be checked first.
bool secondes(const platform::Json& s, const char* cle, double& out) {
    if (!s.contains(cle) || !s[cle].is_number()) return false;
    out = s[cle].get<double>();
    return out >= 0 && out <= 86400 * 30;
}
}  // namespace

std::vector<std::string> ScenarioRunner::RunText(std::string_view json) {
    std::string erreur;
    const auto script = platform::parseJson(json, &erreur);
    if (!script) return {"the script is not JSON: " + erreur};
    return Run(*script);
}

std::vector<std::string> ScenarioRunner::Run(const platform::Json& script) {
    std::vector<std::string> problems;
    if (!script.is_array()) return {"the script is not a list of steps"};
    for (std::size_t i = 0; i < script.size(); ++i) step(script[i], i, problems);
    return problems;
}

// Cuts the time into frames of dt_, the last one shortened to fit: 0.04 s at 1/60 gives two full
// frames and one of about 0.0067 s. The 1e-9 margin keeps rounding in the running sum from adding
// a sliver of a frame. It needs dt_ above 0 or the loop would not end; 0 seconds runs no frame.
void ScenarioRunner::advance(double seconds) {
    double passe = 0;
    while (passe + 1e-9 < seconds) {
        const double d = std::min(dt_, seconds - passe);
        if (stepper)
            stepper(d);
        else
            engine_.step(d);
        passe += d;
    }
}

void ScenarioRunner::step(const platform::Json& s, std::size_t index, std::vector<std::string>& problems) {
    const auto probleme = [&](const std::string& quoi) {
        problems.push_back("step " + std::to_string(index) + ": " + quoi);
    };
    if (!s.is_object()) return probleme("not an object");
    // Read before the action, so the new length already holds for this step, and stays even if the
    // step is then reported. Zero, negative or non-numeric values keep the former length.
    if (double dt = 0; secondes(s, "dt", dt)) {
        if (dt > 0) dt_ = dt;
    }
    const std::string action = texte(s, "do");
    double duree = 0;
    if (action == "advance") {
        if (!secondes(s, "seconds", duree)) return probleme("advance needs seconds");
        advance(duree);
    } else if (action == "tap") {
        const std::string path = texte(s, "path");
        auto* o = path.empty() ? nullptr : engine_.find(path);
        if (!o) return probleme("no active object at \"" + path + "\"");
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
        advance(dt_);
    } else if (action == "move") {
        if (!s.contains("x") || !s.contains("y") || !s["x"].is_number() || !s["y"].is_number())
            return probleme("move needs x and y");
        platform::ui::Input::pointerMove({s["x"].get<float>(), s["y"].get<float>()});
        advance(dt_);
    } else if (action == "focus_loss") {
        if (!secondes(s, "seconds", duree)) return probleme("focus_loss needs seconds");
        // Frames keep running while the focus is away, so timers see the time pass; with 0
        // seconds, loss and return follow each other with no frame between.
        engine_.sendApplicationFocus(false);
        advance(duree);
        engine_.sendApplicationFocus(true);
        advance(dt_);
    } else if (action == "notification") {
        ViewManager::HandleDeepLinkNotifFB(texte(s, "type"));
        advance(dt_);
    } else if (action == "push_tap") {
        // As the device delivers a tap: through the push service's click handler.
        auto& push = platform::DeviceServices::Push();
        if (!push.OnNotificationClicked) return probleme("no handler for tapped push notifications");
        std::map<std::string, std::string> donnees;
        // The key is left out when the step has none, but a "type" that is not a string is sent as
        // an empty value.
        if (s.contains("type")) donnees["type"] = texte(s, "type");
        push.OnNotificationClicked(donnees);
        advance(dt_);
    } else if (action == "page_message") {
        auto* vue = dynamic_cast<platform::RecordingWebView*>(ComportementsIFramesMobile::WebView());
        if (!vue) return probleme("no web page open");
        std::map<std::string, std::string> args;
        // Strings go in without their JSON quotes and other values as JSON text, so 5 becomes "5"
        // and true becomes "true".
        if (s.contains("args") && s["args"].is_object())
            for (const auto& [k, v] : s["args"].items()) args[k] = v.is_string() ? v.get<std::string>() : v.dump();
        const std::string from = texte(s, "from");
        vue->SendMessageFrom(from.empty() ? vue->Url() : from, texte(s, "path"), std::move(args));
        advance(dt_);
    } else if (action == "invite_friends") {
        static const std::map<std::string, TypeInvite> types{
            {"vie", TypeInvite::TYPE_VIE}, {"spin", TypeInvite::TYPE_SPIN}, {"reactivation", TypeInvite::TYPE_REACTIVATION}};
        const auto t = types.find(texte(s, "type"));
        if (t == types.end()) return probleme("invite_friends needs a type: vie, spin or reactivation");
        FacebookController::InviteAmis(t->second, std::nullopt, true, true, {});
        advance(dt_);
    } else if (action == "share") {
        // The range is tested as long long, before the narrowing to int below: 4294967297 would
        // otherwise usually come out as 1.
        if (!s.contains("type") || !s["type"].is_number_integer() || s["type"].get<long long>() < 1 ||
            s["type"].get<long long>() > 8)
            return probleme("share needs a type from 1 to 8");
        std::vector<std::string> remplace, par;
        if (s.contains("replace") && s["replace"].is_object())
            for (const auto& [k, v] : s["replace"].items()) {
                // The two lists pair up by position: {"{nb}":"4"} puts "{nb}" and "4" at the same
                // index.
                remplace.push_back(k);
                par.push_back(v.is_string() ? v.get<std::string>() : v.dump());
            }
        // Only an explicit false turns the offer off; a missing or non-boolean value counts as
        // true.
        const bool offre = !s.contains("offer") || !s["offer"].is_boolean() || s["offer"].get<bool>();
        FacebookController::Feed(static_cast<TypeFeed>(s["type"].get<int>()), {}, remplace, par, offre);
        advance(dt_);
    } else if (action == "screenshot") {
        const std::string path = texte(s, "path");
        if (path.empty()) return probleme("screenshot needs a path");
        if (!screenshot || !screenshot(path)) return probleme("no screenshot written to " + path);
    } else {
        probleme("unknown step \"" + action + "\"");
    }
}
