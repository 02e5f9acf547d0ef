#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace localserver {

// What the server remembers of one player between runs.
struct PlayerState {
    long long idj = 0;
    std::string deviceId;
    std::string lang = "fr";
    int gems = 0;
    int lives = 5;
    int livesMax = 5;
    long long nextLifeAt = 0;  // Unix time the next life comes back, 0 when full
    int piggyBankCents = 0;   // the piggy bank, in cents of its currency
    int tokens = 0;           // slot-machine tokens
    int levelReached = 1;     // highest level open to the player
    int visits = 0;
    platform::Json sharedData = platform::Json::object();
    platform::Json levelInProgress;  // the last save record of an unfinished level, or null
    int levelInProgressNumber = 0;
    // The daily bonus the day's first login offered, kept with the player so a
    // restart neither offers it again nor lets it be claimed twice.
    long long bonusDay = 0;                  // the day (Unix days) of the last offer, 0 for none
    platform::Json bonusPending;             // that offer while unclaimed, else null
    bool profileBonusGiven = false;          // the completed profile's gems granted (once)

    platform::Json toJson() const;
    static std::optional<PlayerState> fromJson(const platform::Json& j);
};

// Players by number, and named sections of other books (the shop's ledger),
// kept in memory and written through to one JSON file after every change, so a
// restart keeps the accounts and a change to a player and a section reaches the
// disk as one write. Thread-safe.
class PlayerStore {
public:
    // Nesting the file may hold: what a request may store in a player (the
    // decoder's default bound) plus the file's own levels around it, so no
    // request can make the file unreadable.
    static constexpr std::size_t kFileDepth = platform::kJsonMaxDepth + 8;

    // An empty path keeps everything in memory only.
    explicit PlayerStore(std::filesystem::path file, int startGems = 50);

    enum class Loaded { Read, KeptAside, Failed };
    // Loads the file when it exists. A file it cannot read is renamed aside
    // (its name + ".unreadable-<Unix time>") and an empty store is used; only
    // when it cannot be moved does the load fail. The reason goes to *error.
    Loaded load(std::string* error = nullptr);

    PlayerState create(const std::string& deviceId, const std::string& lang);
    std::optional<PlayerState> find(long long idj) const;
    std::optional<PlayerState> findByDevice(const std::string& deviceId) const;
    void put(const PlayerState& player);
    // The player and a section written together, in one write.
    void put(const PlayerState& player, const std::string& section, platform::Json value);
    void putSection(const std::string& section, platform::Json value);
    // A section as last written, null when there is none.
    platform::Json section(const std::string& name) const;
    std::size_t size() const;

private:
    void saveLocked() const;
    std::map<std::string, platform::Json> sections_;

    std::filesystem::path file_;
    int startGems_;
    mutable std::mutex mutex_;
    std::map<long long, PlayerState> players_;
    long long nextIdj_ = 100001;
};

}  // namespace localserver
