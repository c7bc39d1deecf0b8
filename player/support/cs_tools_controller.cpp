#include "player/support/cs_tools_controller.hpp"

#include <utility>

#include "platform/base/parse.hpp"
#include "platform/codec/uri_escape.hpp"
#include "platform/core/log.hpp"
#include "platform/services/browser.hpp"

namespace kvo::zeph {

namespace {

// The unescaped text is one JSON object: "{...}".
bool LooksLikeRecord(const std::string& json) {
    return json.size() >= 2 && json.front() == '{' && json.back() == '}';
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

}  // namespace

CSToolsController::CSToolsController(std::string playerDataURL,
                                     std::function<platform::base::DateTime()> utcNow)
    : m_PlayerDataURL(std::move(playerDataURL)), m_UtcNow(std::move(utcNow)) {}

void CSToolsController::OnUserIDInputUpdate(const std::string& text) {
    uuidInput.text = text;
    userId = text;
}

std::string CSToolsController::OpenDashboard() {
    std::string address = m_PlayerDataURL;
    if (!userId.empty()) address += "/" + platform::codec::uriEscape(userId);
    if (!platform::services::Browser::isWebAddress(address)) {
        platform::log::warning("[CS Tools] The dashboard address is not http or https and was not opened");
        return std::string();
    }
    if (OnOpenURL) OnOpenURL(address);
    return address;
}

void CSToolsController::OnPlayerDataInputUpdate(const std::string& text) {
    playerDataInput.text = text;
    resetEnergyRecharge = false;
    inputJson = UnescapeJson(text);
    HandleUpdate();
}

void CSToolsController::OnInkUpdate(const std::string& text) {
    addInkInput.text = text;
    addInk = platform::base::parseInt32(text).value_or(0);
    HandleUpdate();
}

void CSToolsController::OnVuzezEdirUpdate(const std::string& text) {
    addVuzezEdirInput.text = text;
    addVuzezEdir = platform::base::parseInt32(text).value_or(0);
    HandleUpdate();
}

void CSToolsController::ResetEnergyRecharge() {
    resetEnergyRecharge = true;
    HandleUpdate();
}

std::string CSToolsController::UnescapeJson(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            result += '"';
            ++i;
        } else {
            result += text[i];
        }
    }
    if (result.size() > 1) result = result.substr(1, result.size() - 2);
    return result;
}

std::string CSToolsController::EscapeJson(const std::string& json) {
    std::string result = "\"";
    for (char c : json) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '"') result += '\\';
        result += c;
    }
    result += '"';
    return result;
}

std::optional<CSToolsController::ValueSpan> CSToolsController::LocateValue(const std::string& key,
                                                                           const std::string& json) {
    const size_t keyAt = json.find(key);
    if (keyAt == std::string::npos) return std::nullopt;
    const size_t start = keyAt + key.size();
    const size_t end = json.find(',', start);
    if (end == std::string::npos) return std::nullopt;
    auto value = platform::base::parseInt64(std::string_view(json).substr(start, end - start));
    if (!value) return std::nullopt;
    return ValueSpan{start, end - start, *value};
}

int64_t CSToolsController::GetLongValue(const std::string& key, const std::string& json) {
    auto span = LocateValue(key, json);
    return span ? span->value : -1;
}

bool CSToolsController::AddIntValue(const std::string& key, int32_t add, std::string& json) {
    auto span = LocateValue(key, json);
    if (!span) return false;
    int64_t sum = 0;
    if (__builtin_add_overflow(span->value, int64_t(add), &sum)) return false;
    json.replace(span->start, span->length, std::to_string(sum));
    return true;
}

bool CSToolsController::SetLongValue(const std::string& key, int64_t value, std::string& json) {
    auto span = LocateValue(key, json);
    if (!span) return false;
    json.replace(span->start, span->length, std::to_string(value));
    return true;
}

bool CSToolsController::AddServerOverrideFlag(std::string& json) {
    if (json.find(SERVER_OVERRIDE_KEY) != std::string::npos) return true;
    const size_t anchorAt = json.find(SERVER_OVERRIDE_ANCHOR);
    if (anchorAt == std::string::npos) return false;
    const size_t comma = json.find(',', anchorAt);
    if (comma == std::string::npos) return false;
    json.insert(comma + 1, std::string("\"") + SERVER_OVERRIDE_KEY + "\":true,");
    return true;
}

void CSToolsController::Report(std::string problem) {
    m_Problems.push_back(std::move(problem));
}

void CSToolsController::HandleUpdate() {
    m_Problems.clear();
    outputJson = inputJson;

    if (inputJson.empty()) {
        playerDataOutput.text.clear();
    } else if (!LooksLikeRecord(inputJson)) {
        Report(
            "The pasted text is not a record as the dashboard shows it (a JSON object in quotes); "
            "nothing was changed.");
    } else {
        std::string edited = inputJson;
        if (addInk > 0 && !AddIntValue(JSON_KEY_INK, addInk, edited))
            Report(std::string("Cannot add Ink: no whole number follows ") + JSON_KEY_INK +
                   " in the record.");
        if (addVuzezEdir > 0 && !AddIntValue(JSON_KEY_VUZEZEDIR, addVuzezEdir, edited))
            Report(std::string("Cannot add Vuzez Edir: no whole number follows ") + JSON_KEY_VUZEZEDIR +
                   " in the record.");
        if (resetEnergyRecharge && !SetLongValue(JSON_KEY_ENERGYCHARGESTART, 0, edited))
            Report(std::string("Cannot reset the energy charge start: no whole number follows ") +
                   JSON_KEY_ENERGYCHARGESTART + " in the record.");
        if (!AddServerOverrideFlag(edited))
            Report(std::string("Cannot add the customer-service flag: no \",\" follows ") +
                   SERVER_OVERRIDE_ANCHOR + " in the record.");
        // A record that cannot be edited completely is left as it was.
        if (m_Problems.empty()) {
            outputJson = std::move(edited);
        } else {
            Report("The record was left unchanged.");
        }
    }

    if (!inputJson.empty()) {
        // A text that is not a record goes back exactly as it was pasted.
        playerDataOutput.text = LooksLikeRecord(inputJson) ? EscapeJson(outputJson) : playerDataInput.text;
    }
    validationProblems.text = Join(m_Problems);
    validationProblems.color = platform::Color::red;
    ValidateResults();
}

void CSToolsController::ValidateResults() {
    const std::string input = UnescapeJson(playerDataInput.text);
    const std::string output = UnescapeJson(playerDataOutput.text);

    validationCheckInk.text = "Ink : " + std::to_string(GetLongValue(JSON_KEY_INK, input)) + " -> " +
                              std::to_string(GetLongValue(JSON_KEY_INK, output));
    validationCheckVuzezEdir.text = "VuzezEdir : " + std::to_string(GetLongValue(JSON_KEY_VUZEZEDIR, input)) +
                                    " -> " + std::to_string(GetLongValue(JSON_KEY_VUZEZEDIR, output));

    const int64_t ticks = GetLongValue(JSON_KEY_ENERGYCHARGESTART, output);
    if (ticks < 0 || ticks > platform::base::DateTime::MaxTicks) {
        energyRechargeReadout.text = "Energy Charge Time: ERROR";
        energyRechargeReadout.color = platform::Color::red;
        return;
    }
    const platform::base::DateTime chargeStart(ticks);
    const std::string shown = platform::base::format(chargeStart, "o");
    const platform::base::DateTime now = m_UtcNow ? m_UtcNow() : platform::base::DateTime::minValue();
    if (chargeStart > now) {
        energyRechargeReadout.text = "Energy Charge Time:\n" + shown + " - FUTURE";
        energyRechargeReadout.color = platform::Color::red;
    } else {
        energyRechargeReadout.text = "Energy Charge Time:\n" + shown;
        energyRechargeReadout.color = platform::Color::green;
    }
}

}  // namespace kvo::zeph
