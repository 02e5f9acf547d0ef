/*
 * Keeps the players and named sections in memory and mirrors them to one JSON file. load fills
 * both maps and moves the id counter past the ids it read; after that, each change updates a map
 * and calls saveLocked before releasing the mutex, so the file follows the order of the changes.
 * Reads hand out copies, which means a caller changes a player by finding it, editing the copy and
 * putting it back. PlayerState converts itself to and from JSON and fills in defaults for fields
 * that are absent.
 */
#include "PlayerStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace localserver {

platform::Json PlayerState::toJson() const {
    platform::Json j;
    j["idj"] = idj;
    j["device_id"] = deviceId;
    j["lang"] = lang;
    j["gems"] = gems;
    j["lives"] = lives;
    j["lives_max"] = livesMax;
    j["next_life_at"] = nextLifeAt;
    j["piggy_bank_cents"] = piggyBankCents;
    j["tokens"] = tokens;
    j["level_reached"] = levelReached;
    j["visits"] = visits;
    j["shared"] = sharedData;
    j["level_in_progress"] = levelInProgress;
    j["level_in_progress_number"] = levelInProgressNumber;
    j["bonus_day"] = bonusDay;
    j["bonus_pending"] = bonusPending;
    j["profile_bonus_given"] = profileBonusGiven;
    return j;
}

std::optional<PlayerState> PlayerState::fromJson(const platform::Json& j) {
    // The id is the one mandatory field. The checks run in this order because indexing a const
    // object needs the key to exist.
    if (!j.is_object() || !j.contains("idj") || !j["idj"].is_number_integer()) return std::nullopt;
    PlayerState p;
    // A key with the wrong type counts as missing: "gems": 3.5 or "gems": "3" both give the
    // fallback.
    auto intOr = [&](const char* key, int fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
    };
    auto textOr = [&](const char* key, std::string fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
    };
    p.idj = j["idj"].get<long long>();
    p.deviceId = textOr("device_id", "");
    p.lang = textOr("lang", "fr");
    p.gems = intOr("gems", 0);
    p.lives = intOr("lives", 5);
    p.livesMax = intOr("lives_max", 5);
    if (auto it = j.find("next_life_at"); it != j.end() && it->is_number_integer()) p.nextLifeAt = it->get<long long>();
    p.piggyBankCents = intOr("piggy_bank_cents", 0);
    p.tokens = intOr("tokens", 0);
    p.levelReached = intOr("level_reached", 1);
    p.visits = intOr("visits", 0);
    // Without an object here the member keeps its default, an empty object for the shared data and
    // null for the level in progress, so later code can rely on the shape.
    if (auto it = j.find("shared"); it != j.end() && it->is_object()) p.sharedData = *it;
    if (auto it = j.find("level_in_progress"); it != j.end() && it->is_object()) p.levelInProgress = *it;
    p.levelInProgressNumber = intOr("level_in_progress_number", 0);
    if (auto it = j.find("bonus_day"); it != j.end() && it->is_number_integer()) p.bonusDay = it->get<long long>();
    if (auto it = j.find("bonus_pending"); it != j.end() && it->is_object()) p.bonusPending = *it;
    if (auto it = j.find("profile_bonus_given"); it != j.end() && it->is_boolean()) p.profileBonusGiven = it->get<bool>();
    return p;
}

PlayerStore::PlayerStore(std::filesystem::path file, int startGems)
    : file_(std::move(file)), startGems_(startGems) {}

PlayerStore::Loaded PlayerStore::load(std::string* error) {
    std::lock_guard lock(mutex_);
    players_.clear();
    sections_.clear();
    // With no file there is nothing to read, which is a normal first start and not an error.
    if (file_.empty() || !std::filesystem::exists(file_)) return Loaded::Read;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto doc = platform::parseJson(text.str(), &why, kFileDepth);
    // The object test has to come first, since indexing by key needs an object. A missing
    // "players" is inserted as null by this non-const access, fails the array test and sends the
    // file down the unreadable path.
    if (!doc || !doc->is_object() || !(*doc)["players"].is_array()) {
        // Kept aside, never overwritten: the server starts and the file can be mended by hand.
        auto aside = file_;
        aside += ".unreadable-" + std::to_string(std::time(nullptr));
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        if (error)
            *error = "unreadable player file " + file_.string() + (why.empty() ? "" : " (" + why + ")") +
                     (ec ? ", cannot move it aside: " + ec.message() : ", kept as " + aside.filename().string());
        // Failed means the unreadable file still sits at file_, where the next save would replace
        // it.
        return ec ? Loaded::Failed : Loaded::KeptAside;
    }
    for (const auto& [name, value] : doc->items())
        if (name != "players") sections_[name] = value;
    for (const auto& entry : (*doc)["players"]) {
        if (auto p = PlayerState::fromJson(entry)) {
            // Keeps new ids above the loaded ones: an entry with idj 100050 moves the counter to
            // 100051, while one with idj 42 leaves it alone.
            if (p->idj >= nextIdj_) nextIdj_ = p->idj + 1;
            players_[p->idj] = std::move(*p);
        }
    }
    return Loaded::Read;
}

PlayerState PlayerStore::create(const std::string& deviceId, const std::string& lang) {
    std::lock_guard lock(mutex_);
    PlayerState p;
    p.idj = nextIdj_++;
    p.deviceId = deviceId;
    // A code that is not exactly two characters long leaves the default language in place.
    if (lang.size() == 2) p.lang = lang;
    p.gems = startGems_;
    players_[p.idj] = p;
    saveLocked();
    return p;
}

std::optional<PlayerState> PlayerStore::find(long long idj) const {
    std::lock_guard lock(mutex_);
    auto it = players_.find(idj);
    if (it == players_.end()) return std::nullopt;
    return it->second;
}

std::optional<PlayerState> PlayerStore::findByDevice(const std::string& deviceId) const {
    // Players stored without a device id hold an empty one, so an empty search would match the
    // first of them.
    if (deviceId.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    for (const auto& [id, p] : players_)
        if (p.deviceId == deviceId) return p;
    return std::nullopt;
}

void PlayerStore::put(const PlayerState& player) {
    std::lock_guard lock(mutex_);
    // Replaces the whole record, or adds it if the id is new. Fields changed by another put since
    // the caller's find are overwritten with the caller's copy.
    players_[player.idj] = player;
    saveLocked();
}

void PlayerStore::put(const PlayerState& player, const std::string& section, platform::Json value) {
    std::lock_guard lock(mutex_);
    players_[player.idj] = player;
    sections_[section] = std::move(value);
    saveLocked();
}

void PlayerStore::putSection(const std::string& section, platform::Json value) {
    std::lock_guard lock(mutex_);
    sections_[section] = std::move(value);
    saveLocked();
}

platform::Json PlayerStore::section(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = sections_.find(name);
    return it == sections_.end() ? platform::Json() : it->second;
}

std::size_t PlayerStore::size() const {
    std::lock_guard lock(mutex_);
    return players_.size();
}

// The caller must hold mutex_; locking it again here would be wrong, as it is not recursive. A
// failure is only logged, so memory may be ahead of the file until a later save succeeds.
void PlayerStore::saveLocked() const {
    if (file_.empty()) return;
    platform::Json doc;
    doc["players"] = platform::Json::array();
    for (const auto& [id, p] : players_) doc["players"].push_back(p.toJson());
    // A section named "players" would replace the player array, so it is left out.
    for (const auto& [name, value] : sections_)
        if (name != "players") doc[name] = value;
    std::error_code ec;
    // The result is not checked here: if the folder cannot be made, the open below fails and
    // reports it. The rename reuses ec.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Written aside, flushed to the disk, then renamed: a crash or a full disk
    // never leaves half a file, and a failed write never replaces the good one.
    auto tmp = file_;
    tmp += ".tmp";
    const std::string text = doc.dump(1);
    auto fail = [&](const std::string& what) {
        platform::logLine(platform::LogLevel::Error,
                          "[localserver] cannot " + what + " " + tmp.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create");
    // write may take only part of the text, so the loop goes on from the bytes already done, and a
    // call interrupted by a signal is tried again.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("sync");
    }
    if (::close(fd) != 0) return fail("close");
    // The temporary file lies in the same folder, hence on the same file system, where a POSIX
    // rename replaces the target in one step.
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        platform::logLine(platform::LogLevel::Error,
                          "[localserver] cannot replace " + file_.string() + ": " + ec.message());
        ::unlink(tmp.c_str());
        return;
    }
    // The rename itself reaches the disk with its folder.
    const auto folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    // A folder that cannot be opened is passed over, as the new file is already in place.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace localserver
