#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// The device's small key-value store of saved preferences (sound switches,
// remembered player numbers, ...). A key holds either a text or an integer;
// reading it as the other kind answers the default.
class SavedPreferences {
public:
    virtual ~SavedPreferences() = default;

    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Forgets every key (the values of a new install).
    virtual void DeleteAll() = 0;

    std::string GetString(std::string_view key, const std::string& def) const { return GetString(key).value_or(def); }
    std::int32_t GetInt(std::string_view key, std::int32_t def) const { return GetInt(key).value_or(def); }
};

// Kept in memory only: the store of tests and of a device without storage.
class MemoryPreferences : public SavedPreferences {
public:
    using Value = std::variant<std::string, std::int32_t>;
    using SavedPreferences::GetInt;
    using SavedPreferences::GetString;

    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<std::int32_t> GetInt(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetString(std::string_view key, std::string value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

protected:
    // Called after every change; the file store writes itself here.
    virtual void changed() {}
    std::map<std::string, Value, std::less<>> values_;
};

// Saved in one JSON file. Every change rewrites the file atomically: the whole
// store goes to a temporary file beside it, which is flushed to the disk and
// then renamed over the old one, so a crash or a full disk leaves either the
// old file or the new one, never a mix. A file that cannot be read back (cut
// short, garbage, not an object) is reported in the log and the store starts
// from defaults; the next change replaces it.
class FilePreferences : public MemoryPreferences {
public:
    explicit FilePreferences(std::string path);

    const std::string& path() const { return path_; }
    // False when the last write failed (the old file then stays as it was).
    bool lastWriteOk() const { return lastWriteOk_; }

    // Tests only: called once the temporary file is written and flushed, just
    // before the rename; answering false stops the write there, as a crash
    // would.
    std::function<bool()> beforeRenameForTesting;

protected:
    void changed() override;

private:
    void load();
    bool write();

    std::string path_;
    bool lastWriteOk_ = true;
};

// The process-wide store (a memory store until the shell installs the file
// one). The store is not owned; install nullptr to go back to the memory store.
void setSavedPreferences(SavedPreferences* store);
SavedPreferences& savedPreferences();

}  // namespace platform
