#pragma once
// The run's asset libraries. Every library the content names ships inside the application as
// one internal package; the gameplay audio library holds the run's sound cues, each cue with its
// length. The run's templates and materials are in the application's own package.
#include <map>
#include <string>
#include <vector>

namespace platform {
class Resources;
}

namespace kvo::zeph {
class GameDefinition;
}

namespace kvo::zeph {

struct RunCue {
    std::string Key;
    float Length = 0.0f;
};

struct RunAssetKeys {
    // Libraries the content names that are not among the game's built-in ones, in content order.
    std::vector<std::string> ContentLibraries;
    // Further assets of content libraries (their sprite lookups), by library.
    std::map<std::string, std::vector<std::string>> ContentLibraryAssets;
    std::vector<RunCue> Cues;
};

class RunLibraries {
public:
    RunLibraries() = delete;

    static constexpr const char* AUDIO_LIBRARY = "LibraryGPAudio";

    // The keys the content names.
    static RunAssetKeys Keys(const GameDefinition& content);
    // The asset keys the run puts into one of the game's built-in libraries (none for the others).
    static std::vector<std::string> AssetKeysOf(const RunAssetKeys& keys, const std::string& libraryKey);
    // Defines the cues and registers the content's own libraries.
    static void Register(const RunAssetKeys& keys, platform::Resources& resources);
};

}  // namespace kvo::zeph
