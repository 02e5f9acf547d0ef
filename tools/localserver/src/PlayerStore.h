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

    platform::Json toJson() const;
    static std::optional<PlayerState> fromJson(const platform::Json& j);
};

// Players by number, kept in memory and written through to a JSON file after
// every change, so a restart keeps the accounts. Thread-safe.
class PlayerStore {
public:
    // An empty path keeps everything in memory only.
    explicit PlayerStore(std::filesystem::path file, int startGems = 50);

    // Loads the file when it exists; a malformed file is left untouched and an
    // empty store is used (the reason goes to *error).
    bool load(std::string* error = nullptr);

    PlayerState create(const std::string& deviceId, const std::string& lang);
    std::optional<PlayerState> find(long long idj) const;
    std::optional<PlayerState> findByDevice(const std::string& deviceId) const;
    void put(const PlayerState& player);
    std::size_t size() const;

private:
    void saveLocked() const;

    std::filesystem::path file_;
    int startGems_;
    mutable std::mutex mutex_;
    std::map<long long, PlayerState> players_;
    long long nextIdj_ = 100001;
};

}  // namespace localserver
