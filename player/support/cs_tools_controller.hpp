#pragma once
// The customer-service tool: edits a player's cloud-save record as the cloud dashboard shows it
// (the JSON text in quotes with escaped inner quotes) with plain string operations. An agent
// pastes the record, chooses Ink and Vuzez Edir to add and whether to reset the energy charge
// start, and copies the edited record back. Every edited record also gets the customer-service
// override flag, so the player's device prefers that cloud copy.
//
// The record is never decoded. A key that cannot be found, or whose value is not a whole number,
// leaves the text unchanged and is reported in `validationProblems`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/date_time.hpp"
#include "platform/math/color.hpp"

namespace kvo::zeph {

// A text field or label of the tool's front end.
struct CSToolsText {
    std::string text;
    platform::Color color = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
};

class CSToolsController {
public:
    static constexpr const char* JSON_KEY_INK = "\"Ink\":";
    static constexpr const char* JSON_KEY_VUZEZEDIR = "\"VuzezEdir\":";
    static constexpr const char* JSON_KEY_ENERGYCHARGESTART = "\"EnergyChargeStart\":";
    static constexpr const char* SERVER_OVERRIDE_KEY = "ShouldForceUseServerDataViaCustomerService";
    static constexpr const char* SERVER_OVERRIDE_ANCHOR = "IsServerDataVersionValid";

    // playerDataURL: the dashboard page listing player data. utcNow: the current UTC time for the
    // energy readout.
    CSToolsController(std::string playerDataURL, std::function<platform::base::DateTime()> utcNow);

    // Screen fields.
    CSToolsText uuidInput;
    CSToolsText playerDataInput;
    CSToolsText addInkInput;
    CSToolsText addVuzezEdirInput;
    CSToolsText playerDataOutput;
    CSToolsText validationCheckInk;
    CSToolsText validationCheckVuzezEdir;
    CSToolsText energyRechargeReadout;
    // One line per edit that could not be made; empty when every edit was made.
    CSToolsText validationProblems;

    std::string inputJson;
    std::string outputJson;
    int32_t addInk = 0;
    int32_t addVuzezEdir = 0;
    std::string userId;
    bool resetEnergyRecharge = false;

    // Receives the address to open in the browser.
    std::function<void(const std::string&)> OnOpenURL;

    const std::string& playerDataURL() const { return m_PlayerDataURL; }

    // Handlers bound to the controls.
    void OnUserIDInputUpdate(const std::string& text);
    // Opens the dashboard page of the player (the id percent-encoded), or the list page without
    // an id. Returns the address; one that is not http or https is neither opened nor returned
    // (empty text, warning logged).
    std::string OpenDashboard();
    void OnPlayerDataInputUpdate(const std::string& text);
    void OnInkUpdate(const std::string& text);
    void OnVuzezEdirUpdate(const std::string& text);
    void ResetEnergyRecharge();

    // Some edit of the last recompute could not be made.
    bool HasProblems() const { return !m_Problems.empty(); }
    const std::vector<std::string>& Problems() const { return m_Problems; }

    // Text helpers.
    static std::string UnescapeJson(const std::string& text);
    static std::string EscapeJson(const std::string& json);
    // The number after the first occurrence of key, up to the next ","; -1 when the key is
    // missing or the text there is not a whole number.
    static int64_t GetLongValue(const std::string& key, const std::string& json);
    // Return false (json unchanged) when the number cannot be located.
    static bool AddIntValue(const std::string& key, int32_t add, std::string& json);
    static bool SetLongValue(const std::string& key, int64_t value, std::string& json);
    // False when neither the flag nor its anchor is in the text (json unchanged).
    static bool AddServerOverrideFlag(std::string& json);

private:
    struct ValueSpan {
        size_t start;
        size_t length;
        int64_t value;
    };
    static std::optional<ValueSpan> LocateValue(const std::string& key, const std::string& json);

    void HandleUpdate();
    void ValidateResults();
    void Report(std::string problem);

    std::string m_PlayerDataURL;
    std::function<platform::base::DateTime()> m_UtcNow;
    std::vector<std::string> m_Problems;
};

}  // namespace kvo::zeph
