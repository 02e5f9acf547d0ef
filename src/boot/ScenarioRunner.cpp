/*
 * Plays a script, a JSON list of steps, on the running game and answers with the problems met, as
 * text. Run takes the steps in order and step picks the work from the "do" entry: pointer and
 * keyboard input, focus changes, notifications, web page messages or match-3 moves. Game time
 * passes in advance, one frame of dt_ at a time, through the stepper when one is set and the
 * engine otherwise. A stepper that answers false sets stopped_, which ends the waits and the
 * script. A failed step adds its problem and the next one still runs.
 */
#include "boot/ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "app/ComportementsIFramesMobile.h"
#include "app/PopUpsManager.h"
#include "app/ViewManager.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RecordingWebView.h"
#include "platform/ui/Input.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/Proposition.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/BoardSeed.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/ClaquezIci.h"
#include "match3/view/Match3PieceView.h"
#include "social/FacebookController.h"

namespace {
// A missing entry and one of another type both give an empty string, so callers report the two
// alike. Run calls this before step has checked that the entry is an object.
std::string texte(const platform::Json& s, const char* cle) {
    return s.contains(cle) && s[cle].is_string() ? s[cle].get<std::string>() : std::string();
}
// The range ends at 30 days, 2,592,000 seconds. The value is written before it is checked, so
// after a false answer out may hold the refused number and must not be used.
bool secondes(const platform::Json& s, const char* cle, double& out) {
    if (!s.contains(cle) || !s[cle].is_number()) return false;
    out = s[cle].get<double>();
    return out >= 0 && out <= 86400 * 30;
}
}  // namespace

// As a player's finger finds it: settled, its intro over, no pause, no
// tutorial and no pop-up over it.
bool ScenarioRunner::BoardTakesMoves() {
    // The test for a board comes first, so the rest is skipped when there is none. The delay has
    // to have run down to -0.05 or lower: at exactly 0 the board is still counted as busy.
    return BoardState::Cases() && BoardState::bCanAct && BoardState::Actualdelaibeforenextaction <= -0.05f &&
           !ClickOnACase::HasMoved && ControllerM3::BeginningOver() && !ControllerM3::InPause &&
           ControllerM3::CanMove() && !ControllerM3::_isWin && !ControllerM3::PauseOutOfMove &&
           !ControllerM3::BlockControlsForCagnotteEnCour && !BoardState::PlayingTuto && !ClaquezIci::IsPlaying &&
           ModelPartieMatch3::Move() >= 1 && !PopUpsManager::ActualPopUp_Data;
}

namespace {
// Won or out of moves (a level still starting shows no moves yet: not an end).
bool niveauFini() {
    // A missing board counts as an end too, which is why playMoves asks this only after its first
    // move.
    return !BoardState::Cases() || ControllerM3::_isWin || ControllerM3::PauseOutOfMove ||
           ControllerM3::LooseTransition;
}
// Null when there is no board, when the grid has no such cell, or when what the cell holds is not
// a piece view, an empty cell included.
platform::GameObject* pieceEn(int i, int j) {
    BoardGrid* b = BoardState::Cases();
    if (!b || !b->find(i, j)) return nullptr;
    auto* v = dynamic_cast<Match3PieceView*>(b->at(i, j).MyGo.get());
    return v ? v->object() : nullptr;
}
// The swaps to try, as cells (i1, j1, i2, j2): the hint's first, then the
// board's other valid swaps.
std::vector<std::array<int, 4>> coupsValides() {
    // The search runs on a copy of the board. The row and column counts in UtilM3 are shared
    // static state, so they are set from that copy before the calls below.
    Shuffle::CopyMyArrayOfCasesInMyArray();
    UtilM3::lignes = Shuffle::MyArray.rows();
    UtilM3::colonnes = Shuffle::MyArray.cols();
    const auto plan = UtilM3::plan2D_to_plan1D(Shuffle::MyArray);
    std::vector<Proposition> liste;
    if (auto p = UtilM3::getPropositon(plan)) liste.push_back(*p);
    UtilM3::ListPropositions(plan, liste);
    std::vector<std::array<int, 4>> coups;
    for (const auto& p : liste) {
        const std::array<int, 4> c{UtilM3::getLI(p.id1), UtilM3::getCO(p.id1), UtilM3::getLI(p.id2), UtilM3::getCO(p.id2)};
        // The hint's swap can come back in the full list. Keeping the first occurrence leaves it
        // at the head; the same pair written the other way round, (0,0,0,1) and (0,1,0,0), stays
        // as two entries.
        if (std::find(coups.begin(), coups.end(), c) == coups.end()) coups.push_back(c);
    }
    return coups;
}
}  // namespace

bool ScenarioRunner::advanceUntil(const std::function<bool()>& cond, double seconds) {
    // The condition is tested before each frame and once more after the last, so a wait of 0 still
    // tests it once. Frames are whole here: with dt_ at 0.4, a wait of 1 second runs three frames,
    // 1.2 seconds.
    for (double t = 0; t < seconds && !stopped_; t += dt_) {
        if (cond()) return true;
        advance(dt_);
    }
    return cond();
}

// A script's waits are sized for a machine at rest; on a loaded one the
// server's reply, and the pop-up it opens, can come later. An object that is not
// there yet is waited for, then given time to finish coming in before the tap.
platform::GameObject* ScenarioRunner::objetAttendu(const std::string& path) {
    if (path.empty()) return nullptr;
    // An object already there is returned at once, without the settling time.
    if (auto* o = engine_.find(path)) return o;
    constexpr double kAttenteObjet = 10;
    constexpr double kArrivee = 1.5;
    if (!advanceUntil([&] { return engine_.find(path) != nullptr; }, kAttenteObjet)) return nullptr;
    platform::logLine(platform::LogLevel::Info, "scenario: \"" + path + "\" came late; waiting for it to settle");
    advance(kArrivee);
    // Looked up again because the object may have gone or been replaced during the 1.5 seconds
    // just played.
    return engine_.find(path);
}

// One swap as a finger plays it: pressed on a piece, dragged onto its
// neighbour, let go there. Answers whether the board counted the move.
bool ScenarioRunner::drag(const std::array<int, 4>& c) {
    platform::GameObject* a = pieceEn(c[0], c[1]);
    platform::GameObject* b = pieceEn(c[2], c[3]);
    if (!a || !b) return false;
    // The move counter is read before the press, since its drop is the only sign used to tell that
    // the swap was accepted.
    const int avant = ModelPartieMatch3::Move();
    const auto pa = platform::ui::Input::screenPointOf(*a);
    platform::ui::Input::pointerDown(pa);
    advance(dt_);
    const auto pb = platform::ui::Input::screenPointOf(*b);
    platform::ui::Input::pointerMove(pb);
    advance(dt_);

    // The release comes before the outcome is known, so a refused swap leaves the pointer up for
    // the next try.
    platform::ui::Input::pointerUp(pb);
    advance(dt_);
    return advanceUntil([avant] { return ModelPartieMatch3::Move() < avant; }, 1.5);
}

void ScenarioRunner::playMoves(const platform::Json& s, std::size_t index, std::vector<std::string>& problems) {
    const auto probleme = [&](const std::string& quoi) {
        problems.push_back("step " + std::to_string(index) + ": " + quoi);
    };
    // This limit applies to each move of a repeated step, not to the step as a whole.
    double attente = 20;
    if (s.contains("wait") && !secondes(s, "wait", attente)) return probleme("play_move: wait must be seconds");
    int fois = 1;
    if (s.contains("repeat")) {
        // Compared as a long long, so a huge number is refused here rather than cut down to an int
        // below.
        if (!s["repeat"].is_number_integer() || s["repeat"].get<long long>() < 1 || s["repeat"].get<long long>() > 500)
            return probleme("play_move: repeat must be from 1 to 500");
        fois = s["repeat"].get<int>();
    }
    std::optional<std::array<int, 4>> impose;
    if (s.contains("cells")) {
        const auto& c = s["cells"];
        if (!c.is_array() || c.size() != 4) return probleme("play_move: cells must be [i1, j1, i2, j2]");
        std::array<int, 4> v{};
        for (std::size_t k = 0; k < 4; ++k) {
            // Only the type is checked. Cells outside the board find no piece later, so drag
            // answers false and the step reports that no swap was played.
            if (!c[k].is_number_integer()) return probleme("play_move: cells must be [i1, j1, i2, j2]");
            v[k] = c[k].get<int>();
        }
        impose = v;
    }
    for (int coup = 0; coup < fois; ++coup) {
        // The first move waits for the board (a level still starting shows the
        // last one's end); a repeated step stops where its moves ended the level.
        const bool pret = advanceUntil([coup] { return BoardTakesMoves() || (coup > 0 && niveauFini()); }, attente);
        // The wait also ends well when an earlier move finished the level, so the board is asked
        // again. That case stops without a problem; a first move that finds no ready board, or a
        // wait that ran out, is reported.
        if (!BoardTakesMoves()) {
            if (coup == 0 || !pret) probleme("play_move: the board never took a move");
            return;
        }
        // An imposed swap the board turned down (its input still closed for a
        // moment on a loaded machine) is tried again, as a player would.
        const auto coups = impose ? std::vector<std::array<int, 4>>(3, *impose) : coupsValides();
        if (coups.empty()) return probleme("play_move: no valid swap on the board");
        bool joue = false;
        // As a player would: a pair the board turns down is followed by another.
        for (std::size_t k = 0; k < coups.size() && k < 6 && !joue; ++k) {
            // At most six swaps are tried, three when the cells are imposed. A refused swap can
            // leave the board busy, so each further try gives it up to 5 seconds; if it is still
            // closed the move is given up and reported.
            if (k > 0 && !advanceUntil(BoardTakesMoves, 5)) break;
            joue = drag(coups[k]);
        }
        if (!joue) return probleme("play_move: no swap was played on the board");
    }
}

std::vector<std::string> ScenarioRunner::RunText(std::string_view json) {
    std::string erreur;
    const auto script = platform::parseJson(json, &erreur);
    // A script that cannot be parsed gives this single problem and no step is played.
    if (!script) return {"the script is not JSON: " + erreur};
    return Run(*script);
}

std::vector<std::string> ScenarioRunner::Run(const platform::Json& script) {
    std::vector<std::string> problems;
    if (!script.is_array()) return {"the script is not a list of steps"};
    // A stop ends the list without adding a problem, so an empty answer does not prove that the
    // last step was reached. Run does not clear stopped_ either.
    for (std::size_t i = 0; i < script.size() && !stopped_; ++i) {
        platform::logLine(platform::LogLevel::Info, "scenario: step " + std::to_string(i) + " " + texte(script[i], "do"));
        step(script[i], i, problems);
    }
    return problems;
}

void ScenarioRunner::advance(double seconds) {
    double passe = 0;
    // The tolerance absorbs rounding: ten frames of 0.1 add up to 0.9999999999999999, and without
    // it a wait of 1 second would play an eleventh, almost empty frame.
    while (passe + 1e-9 < seconds && !stopped_) {
        // The last frame is shortened to fit: 1 second with dt_ at 0.4 gives 0.4, 0.4 and 0.2.
        const double d = std::min(dt_, seconds - passe);
        if (stepper)
            stopped_ = !stepper(d);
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
    // Any step may carry "dt", and the new frame length stays for the steps after it. Zero is
    // ignored because the loops in advance and advanceUntil would then never move forward; an
    // invalid value is ignored without a problem.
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
        auto* o = objetAttendu(path);
        if (!o) return probleme("no active object at \"" + path + "\"");
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
        advance(dt_);
    } else if (action == "seed") {
        // Negative and fractional numbers are refused, as the seed is read as an unsigned 64-bit
        // value.
        if (!s.contains("value") || !s["value"].is_number_unsigned()) return probleme("seed needs a whole number");
        BoardSeed::Seed(s["value"].get<std::uint64_t>());
    } else if (action == "wheel" || action == "drag") {
        // The pointer over the object's centre, then the wheel turned there, or
        // a press dragged by (dx, dy) screen pixels over a few frames and let go.
        const std::string path = texte(s, "path");
        auto* o = objetAttendu(path);
        if (!o) return probleme("no active object at \"" + path + "\"");
        // A missing or non-numeric offset counts as 0, so a drag without dx and dy presses and
        // releases in place.
        const auto nombre = [&](const char* cle) {
            return s.contains(cle) && s[cle].is_number() ? s[cle].get<float>() : 0.0f;
        };
        const platform::ui::Vec2 depart = platform::ui::Input::screenPointOf(*o);
        const platform::ui::Vec2 d{nombre("dx"), nombre("dy")};
        // Checked before any pointer event, so a refused step leaves no button pressed.
        if (std::fabs(d.x) > 10000 || std::fabs(d.y) > 10000) return probleme(action + ": dx and dy within 10000");
        // One frame with the pointer over the object comes first, so the wheel or the press finds
        // it already there.
        platform::ui::Input::pointerMove(depart);
        advance(dt_);
        if (action == "wheel") {
            platform::ui::Input::scroll(d);
        } else {
            platform::ui::Input::pointerDown(depart);
            advance(dt_);
            constexpr int kPas = 12;
            for (int k = 1; k <= kPas; ++k) {
                // Each point is computed from the start, not added to the last one: with dx at 120
                // the pointer goes to 10, 20 and so on up to 120, and the twelfth point is exactly
                // where the release happens.
                platform::ui::Input::pointerMove(depart + d * (static_cast<float>(k) / kPas));
                advance(dt_);
            }
            platform::ui::Input::pointerUp(depart + d);
        }
        advance(dt_);
    } else if (action == "type") {
        // Typed on the keyboard into the entry field that has the focus; "key"
        // presses a named key ("return", "backspace", "escape") instead.
        if (s.contains("key")) platform::ui::Input::pressKey(texte(s, "key"));
        else platform::ui::Input::typeText(texte(s, "text"));
        advance(dt_);
    } else if (action == "move") {
        if (!s.contains("x") || !s.contains("y") || !s["x"].is_number() || !s["y"].is_number())
            return probleme("move needs x and y");
        platform::ui::Input::pointerMove({s["x"].get<float>(), s["y"].get<float>()});
        advance(dt_);
    } else if (action == "focus_loss") {
        if (!secondes(s, "seconds", duree)) return probleme("focus_loss needs seconds");
        // The game keeps receiving frames while out of focus. Focus is given back even when the
        // stepper stops the run during the wait.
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
        // Without a "type" the handler receives an empty map, not an entry with an empty value.
        if (s.contains("type")) donnees["type"] = texte(s, "type");
        push.OnNotificationClicked(donnees);
        advance(dt_);
    } else if (action == "page_message") {
        // Only the recording web view can be sent messages from here, so another kind of view is
        // reported in the same way as no page at all.
        auto* vue = dynamic_cast<platform::RecordingWebView*>(ComportementsIFramesMobile::WebView());
        if (!vue) return probleme("no web page open");
        // Arguments are passed as text: strings as they are, other values in their JSON form, so 3
        // becomes "3" and true becomes "true".
        std::map<std::string, std::string> args;
        if (s.contains("args") && s["args"].is_object())
            for (const auto& [k, v] : s["args"].items()) args[k] = v.is_string() ? v.get<std::string>() : v.dump();
        const std::string from = texte(s, "from");
        // Without a "from", the message is given the open page's own address as its sender.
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
        if (!s.contains("type") || !s["type"].is_number_integer() || s["type"].get<long long>() < 1 ||
            s["type"].get<long long>() > 8)
            return probleme("share needs a type from 1 to 8");
        // Two parallel lists: the entry at one index of par replaces the entry at the same index
        // of remplace, so they must grow together.
        std::vector<std::string> remplace, par;
        if (s.contains("replace") && s["replace"].is_object())
            for (const auto& [k, v] : s["replace"].items()) {
                remplace.push_back(k);
                par.push_back(v.is_string() ? v.get<std::string>() : v.dump());
            }
        // True unless "offer" is the boolean false; a 0 or a "false" string still counts as true.
        const bool offre = !s.contains("offer") || !s["offer"].is_boolean() || s["offer"].get<bool>();
        FacebookController::Feed(static_cast<TypeFeed>(s["type"].get<int>()), {}, remplace, par, offre);
        advance(dt_);
    } else if (action == "play_move") {
        playMoves(s, index, problems);
    } else if (action == "screenshot") {
        const std::string path = texte(s, "path");
        if (path.empty()) return probleme("screenshot needs a path");
        // An unset screenshot hook and one that answers false give the same problem.
        if (!screenshot || !screenshot(path)) return probleme("no screenshot written to " + path);
    } else {
        // A step with no "do", or one that is not a string, also ends here, with an empty name in
        // the message.
        probleme("unknown step \"" + action + "\"");
    }
}
