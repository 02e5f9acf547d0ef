#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace localserver {

// A URL-encoded form as the client posted it: fields keep their order, and a
// repeated name keeps every occurrence.
class FormData {
public:
    static FormData parse(std::string_view body);

    std::optional<std::string> get(std::string_view name) const;
    std::string getOr(std::string_view name, std::string fallback = {}) const;
    bool has(std::string_view name) const { return get(name).has_value(); }
    void add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    std::vector<std::string> names() const;

    // Fields as "name=value&..." with the values of secret fields blanked, for log lines.
    std::string toRedactedText() const;

    static std::string decode(std::string_view text);
    static bool isSecretField(std::string_view name);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace localserver
