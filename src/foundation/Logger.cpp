/*
 * Turns the values of a log call into one masked line and passes it to the device log; error
 * reports are also posted over HTTP. Write and Report both build their text through Join, which is
 * where the masking happens. The report's address, device id and client are process-wide state
 * that starts empty and is filled by the setters, and until address and client are there a report
 * ends at the device log.
 */
#include "foundation/Logger.h"

#include <array>

#include "foundation/SecretFields.h"
#include "platform/Culture.h"
#include "platform/NumberText.h"

namespace {

Logger::TextSource g_urlSource = nullptr;
Logger::TextSource g_deviceIdSource = nullptr;

// A local static is built on first use, so a client can be installed even while other globals are
// still being initialised.
std::shared_ptr<platform::HttpClient>& httpClient() {
    static std::shared_ptr<platform::HttpClient> client;
    return client;
}

}  // namespace

const platform::HttpTimeouts Logger::kReportTimeouts{10, 30};

// Seven digits suit a float's precision: 0.1f widened to double would show stray digits at
// fifteen.
Logger::Value::Value(float f) : text_(platform::numtext::formatGeneral(f, 7, platform::Culture::invariant().numbers())) {}
Logger::Value::Value(double d)
    : text_(platform::numtext::formatGeneral(d, 15, platform::Culture::invariant().numbers())) {}

std::string Logger::RedactSecrets(std::string_view text) { return SecretFields::MaskText(text); }

std::string Logger::Join(std::initializer_list<Value> values) {
    std::string joined;
    bool first = true;
    for (const auto& v : values) {
        if (!first) joined += ", ";
        joined += v.text();
        first = false;
    }
    // Masking runs once over the joined text. The ", " also ends an unquoted secret, so the value
    // after it stays readable.
    return RedactSecrets(joined);
}

void Logger::Write(platform::LogLevel level, std::initializer_list<Value> values) {
    std::string line(kTag);
    line += Join(values);
    platform::logLine(level, line);
}

void Logger::Report(std::initializer_list<Value> values) {
    const std::string message = Join(values);
    // The device log comes first, so the line is kept even when the report cannot be sent.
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

platform::HookStates Logger::Hooks() {
    // Each flag is true while that hook is still not installed.
    return {{"Logger.ErrorReportUrlSource", g_urlSource == nullptr},
            {"Logger.DeviceIdSource", g_deviceIdSource == nullptr},
            {"Logger.HttpClient", httpClient() == nullptr}};
}

void Logger::SetErrorReportUrlSource(TextSource source) { g_urlSource = source; }
void Logger::SetDeviceIdSource(TextSource source) { g_deviceIdSource = source; }
void Logger::SetHttpClient(std::shared_ptr<platform::HttpClient> client) { httpClient() = std::move(client); }
