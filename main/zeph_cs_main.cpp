// zeph-cs: the customer-service tool on the command line. It reads a player's cloud-save record
// as the cloud dashboard shows it, applies the chosen edits and prints the edited record to paste
// back into the dashboard.
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/base/date_time.hpp"
#include "player/support/cs_tool_settings.hpp"
#include "player/support/cs_tools_controller.hpp"

namespace {

constexpr const char* kHelp =
    "usage: zeph-cs [OPTIONS] [FILE]\n"
    "       zeph-cs --user-id ID --dashboard\n"
    "\n"
    "Edits a player's cloud-save record (the \"prod_user_data\" value exactly as the cloud\n"
    "dashboard shows it: the JSON text in quotes, inner quotes escaped as \\\"). The record is\n"
    "read from FILE, or from standard input when FILE is absent or \"-\". The edited record is\n"
    "written to standard output in the same form, ready to paste back. Every edited record also\n"
    "gets \"ShouldForceUseServerDataViaCustomerService\":true, so the player's device prefers the\n"
    "cloud copy. The checks (Ink and Vuzez Edir before -> after, the energy charge time) go to\n"
    "standard error.\n"
    "\n"
    "A record in which an edit cannot be made (a key is missing or is not followed by a whole\n"
    "number and a comma, or the text is not a record at all) is written back unchanged, each\n"
    "problem is described on standard error, and the exit status is 1.\n"
    "\n"
    "Options:\n"
    "  --ink N            add N Ink (only whole numbers above 0 change anything)\n"
    "  --vuzez-edir N     add N Vuzez Edir (likewise)\n"
    "  --reset-energy     set the energy charge start to 0 (energy recharged)\n"
    "  --user-id ID       the player id, for --dashboard\n"
    "  --dashboard        print the dashboard address of the player (percent-encoded id), or of\n"
    "                     the player list without --user-id, and exit\n"
    "  --settings FILE    settings file to read (default: settings.json in the working folder)\n"
    "  -h, --help         show this text\n"
    "\n"
    "Settings:\n"
    "  ZEPH_CS_DASHBOARD_URL  the dashboard page that lists player data; the environment\n"
    "                         variable wins over the key of the same name in the settings file.\n"
    "\n"
    "Exit status: 0 edited, 1 the record was left unchanged, 2 bad usage or unreadable input.\n";

platform::base::DateTime UtcNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return platform::base::DateTime(platform::base::DateTime::UnixEpochTicks + sinceEpoch * 10,
                                    platform::base::DateTimeKind::Utc);
}

// A pasted record usually ends with a line break.
std::string TrimLineEnds(std::string text) {
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

int Usage(const std::string& message) {
    std::cerr << "zeph-cs: " << message << "\n(see zeph-cs --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string ink, vuzezEdir, userId, input = "-";
    std::string settingsPath = kvo::zeph::CSToolSettings::SETTINGS_FILE_NAME;
    bool resetEnergy = false, dashboard = false, haveInput = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            std::cout << kHelp;
            return 0;
        } else if (arg == "--ink") {
            if (!value(ink)) return Usage("--ink needs a number");
        } else if (arg == "--vuzez-edir") {
            if (!value(vuzezEdir)) return Usage("--vuzez-edir needs a number");
        } else if (arg == "--user-id") {
            if (!value(userId)) return Usage("--user-id needs an id");
        } else if (arg == "--settings") {
            if (!value(settingsPath)) return Usage("--settings needs a file");
        } else if (arg == "--reset-energy") {
            resetEnergy = true;
        } else if (arg == "--dashboard") {
            dashboard = true;
        } else if (arg != "-" && arg.rfind("-", 0) == 0) {
            return Usage("unknown option " + arg);
        } else if (haveInput) {
            return Usage("only one record file may be given");
        } else {
            input = arg;
            haveInput = true;
        }
    }

    std::string warning;
    const auto settings = kvo::zeph::CSToolSettings::Load(settingsPath, &warning);
    if (!warning.empty()) std::cerr << "zeph-cs: " << warning << "\n";

    kvo::zeph::CSToolsController tool(settings.DashboardUrl, UtcNow);
    if (dashboard) {
        if (settings.DashboardUrl.empty())
            return Usage(std::string("no dashboard address: set ") +
                         kvo::zeph::CSToolSettings::DASHBOARD_URL);
        tool.OnUserIDInputUpdate(userId);
        std::cout << tool.OpenDashboard() << "\n";
        return 0;
    }

    std::string text;
    if (input == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(input, std::ios::binary);
        if (!file) return Usage("cannot read " + input);
        std::stringstream buffer;
        buffer << file.rdbuf();
        text = buffer.str();
    }

    text = TrimLineEnds(std::move(text));
    if (text.empty()) return Usage("no record was given");

    tool.OnUserIDInputUpdate(userId);
    tool.OnPlayerDataInputUpdate(text);
    if (!ink.empty()) tool.OnInkUpdate(ink);
    if (!vuzezEdir.empty()) tool.OnVuzezEdirUpdate(vuzezEdir);
    if (resetEnergy) tool.ResetEnergyRecharge();

    std::cout << tool.playerDataOutput.text << "\n";
    std::cerr << tool.validationCheckInk.text << "\n"
              << tool.validationCheckVuzezEdir.text << "\n"
              << tool.energyRechargeReadout.text << "\n";
    if (tool.HasProblems()) {
        std::cerr << tool.validationProblems.text << "\n";
        return 1;
    }
    return 0;
}
