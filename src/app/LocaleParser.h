#pragma once
#include <map>
#include <optional>
#include <string>

// The localised text table: numeric id to text, from the text file of the
// player's language.
class LocaleParser {
public:
    // Replaces the table (the text-file reader calls it once a file is read).
    static void SetTable(std::map<int, std::string> table) { table_ = std::move(table); }
    static void Clear() { table_.reset(); }
    static bool IsLoaded() { return table_.has_value(); }
    // The text of id; nothing when the table lacks it or none is loaded.
    static std::optional<std::string> GetText(int id) {
        if (!table_) return std::nullopt;
        auto it = table_->find(id);
        if (it == table_->end()) return std::nullopt;
        return it->second;
    }

private:
    static inline std::optional<std::map<int, std::string>> table_;
};
