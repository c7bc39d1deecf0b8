#pragma once
// The io module's engine system: the paths, the file system (with its faults) and the preference
// store of one engine. Everything survives in-app restarts; the preferences are saved at quit.
#include <string>

#include "platform/core/engine_system.hpp"
#include "platform/core/trackable.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/prefs.hpp"

namespace platform::io {

class IoSystem : public EngineSystem, public Trackable {
public:
    // Subscribes to the current engine's quit; the preferences live in dataRoot + "/prefs/prefs.json".
    explicit IoSystem(std::string dataRoot);
    ~IoSystem() override;

    Paths& paths() { return paths_; }
    FileSystem& files() { return files_; }
    PreferenceStore& prefs() { return prefs_; }

    // No frame work.
    PhaseSet phases() const override { return 0; }
    // Keeps the preferences in memory, the files on disk and the injected faults.
    // The old application's lifecycle subscribers are gone; the store still saves at quit.
    void onApplicationRestart() override;

private:
    void onQuitting();

    Paths paths_;
    FileSystem files_;
    PreferenceStore prefs_;
};

}  // namespace platform::io
