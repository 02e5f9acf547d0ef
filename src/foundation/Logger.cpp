#include "foundation/Logger.h"

#include <array>

#include "platform/Culture.h"
#include "platform/NumberText.h"

namespace {

Logger::TextSource g_urlSource = nullptr;
Logger::TextSource g_deviceIdSource = nullptr;

std::shared_ptr<platform::HttpClient>& httpClient() {
    static std::shared_ptr<platform::HttpClient> client;
    return client;
}

constexpr std::array<std::string_view, 5> kSecretWords = {"token", "password", "receipt", "session", "secret"};

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool namesASecret(std::string_view name) {
    std::string lower;
    lower.reserve(name.size());
    for (char c : name) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    for (auto w : kSecretWords)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

bool endsPlainValue(char c) {
    return c == '&' || c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' ||
           c == '\'' || c == '}' || c == ']' || c == ')';
}

}  // namespace

const platform::HttpTimeouts Logger::kReportTimeouts{10, 30};

Logger::Value::Value(float f) : text_(platform::numtext::formatGeneral(f, 7, platform::Culture::invariant().numbers())) {}
Logger::Value::Value(double d)
    : text_(platform::numtext::formatGeneral(d, 15, platform::Culture::invariant().numbers())) {}

std::string Logger::RedactSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isNameChar(text[i]) || (i > 0 && isNameChar(text[i - 1]))) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isNameChar(text[end])) ++end;
        out.append(text.substr(i, end - i));
        std::size_t p = end;
        if (!namesASecret(text.substr(i, end - i))) {
            i = end;
            continue;
        }
        // name, an optional closing quote of a JSON key, blanks, "=" or ":", blanks.
        if (p < text.size() && (text[p] == '"' || text[p] == '\'')) ++p;
        while (p < text.size() && text[p] == ' ') ++p;
        if (p >= text.size() || (text[p] != '=' && text[p] != ':')) {
            i = end;
            continue;
        }
        ++p;
        while (p < text.size() && text[p] == ' ') ++p;
        std::size_t vstart = p, vend = p;
        if (p < text.size() && (text[p] == '"' || text[p] == '\'')) {
            const char q = text[p];
            vstart = p + 1;
            vend = vstart;
            while (vend < text.size() && text[vend] != q) ++vend;
        } else {
            while (vend < text.size() && !endsPlainValue(text[vend])) ++vend;
        }
        if (vend == vstart) {
            i = end;
            continue;
        }
        out.append(text.substr(end, vstart - end));
        out += "***";
        i = vend;
    }
    return out;
}

std::string Logger::Join(std::initializer_list<Value> values) {
    std::string joined;
    bool first = true;
    for (const auto& v : values) {
        if (!first) joined += ", ";
        joined += v.text();
        first = false;
    }
    return RedactSecrets(joined);
}

void Logger::Write(platform::LogLevel level, std::initializer_list<Value> values) {
    std::string line(kTag);
    line += Join(values);
    platform::logLine(level, line);
}

void Logger::Report(std::initializer_list<Value> values) {
    const std::string message = Join(values);
    platform::logLine(platform::LogLevel::Error, std::string(kTag) + message);
    auto client = httpClient();
    if (!client || !g_urlSource) return;
    std::string url = g_urlSource();
    if (url.empty()) return;
    platform::HttpRequest request;
    request.method = platform::HttpMethod::PostForm;
    request.url = std::move(url);
    request.form = {{"device_id", g_deviceIdSource ? g_deviceIdSource() : std::string()},
                    {"plateforme_client", "android"},
                    {"message", message}};
    request.timeouts = kReportTimeouts;
    client->send(std::move(request), platform::HttpCompletion());
}

void Logger::SetErrorReportUrlSource(TextSource source) { g_urlSource = source; }
void Logger::SetDeviceIdSource(TextSource source) { g_deviceIdSource = source; }
void Logger::SetHttpClient(std::shared_ptr<platform::HttpClient> client) { httpClient() = std::move(client); }
