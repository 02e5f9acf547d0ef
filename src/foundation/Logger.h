#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/HookState.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace logger_detail {
// An enumeration prints its member name when its namespace offers
// `std::string_view enumName(E)`; otherwise its number.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumName(e) } -> std::convertible_to<std::string_view>;
};
}  // namespace logger_detail

// The game's one logging facade: tagged lines to the device log at three
// levels, and for what the operators follow remotely, an error report posted to
// the server. Values are joined with ", " behind the tag "__Zanfora__ ".
// Values of fields named as secrets (token, password, receipt, session, secret)
// are masked in every line and report.
class Logger {
public:
    // One value of a log call, already in its text form.
    class Value {
    public:
        Value(const std::string& s) : text_(s) {}
        Value(std::string_view s) : text_(s) {}
        Value(const char* s) : text_(s ? s : "") {}
        Value(std::nullptr_t) {}
        Value(bool b) : text_(b ? "True" : "False") {}
        Value(char c) : text_(1, c) {}
        Value(float f);
        Value(double d);
        template <class T>
            requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        Value(T v) : text_(std::to_string(v)) {}
        template <class E>
            requires std::is_enum_v<E>
        Value(E e) {
            if constexpr (logger_detail::NamedEnum<E>)
                text_ = std::string(enumName(e));
            else
                text_ = std::to_string(static_cast<std::underlying_type_t<E>>(e));
        }
        template <class T>
        Value(const std::optional<T>& v) : text_(v ? Value(*v).text() : std::string()) {}

        const std::string& text() const { return text_; }

    private:
        std::string text_;
    };

    static constexpr std::string_view kTag = "__Zanfora__ ";

    template <class... T>
    static void Log(const T&... values) {
        Write(platform::LogLevel::Info, {Value(values)...});
    }
    template <class... T>
    static void LogWarning(const T&... values) {
        Write(platform::LogLevel::Warning, {Value(values)...});
    }
    template <class... T>
    static void LogError(const T&... values) {
        Write(platform::LogLevel::Error, {Value(values)...});
    }
    // Logs as LogError, then posts the message (without the tag) to the server's
    // error-report endpoint. Nothing waits for the post, nothing reads its reply,
    // a failure is silent, and it never goes through the request queue.
    template <class... T>
    static void LogErrorToServer(const T&... values) {
        Report({Value(values)...});
    }

    // The values joined with ", ", secrets masked (no tag).
    static std::string Join(std::initializer_list<Value> values);
    // Masks the value of every "name=value" or "name": "value" pair whose name
    // holds a secret word.
    static std::string RedactSecrets(std::string_view text);

    // --- the error report's sources, installed by the layers that own them
    using TextSource = std::string (*)();
    // The report's address, read at each report and used as it stands.
    static void SetErrorReportUrlSource(TextSource source);
    // The device's unique id, read at each report.
    static void SetDeviceIdSource(TextSource source);
    static void SetHttpClient(std::shared_ptr<platform::HttpClient> client);
    static const platform::HttpTimeouts kReportTimeouts;
    static platform::HookStates Hooks();

private:
    static void Write(platform::LogLevel level, std::initializer_list<Value> values);
    static void Report(std::initializer_list<Value> values);
};
