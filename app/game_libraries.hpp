#pragma once
// The game's built-in content, registered by the host after the framework's built-ins and before
// the boot scene: the object templates of the generic loader and the blocker, with their keys
// added to the package "PackageCommon" of the built-in library "LibraryProcessedTemplates", which
// the application holds in memory from its start. The framework's packages and their assets stay.
#include <string>
#include <vector>

namespace platform {
class Resources;
class Templates;
}  // namespace platform

namespace kvo::zeph {

// The interface asset libraries built into the application (one internal package each).
const std::vector<std::string>& GameBuiltInLibraryKeys();

// The template keys listed in the built-in library.
const std::vector<std::string>& GameBuiltInTemplateKeys();

// Defines the sound cue key with one silent clip of that length.
void DefineSilentCue(platform::Resources& resources, const std::string& key, float length);

// Throws std::logic_error when the framework's built-ins are not registered yet.
void RegisterGameLibraries(platform::Resources& resources, platform::Templates& templates);

}  // namespace kvo::zeph
