#include "platform/io/io_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/io/archive_file.hpp"

namespace platform::io {

IoSystem::IoSystem(std::string dataRoot)
    : paths_(std::move(dataRoot)), files_(), prefs_(files_, paths_.dataRoot() + "/prefs/prefs.json") {
    Engine::current().app().quitting.add(this, &IoSystem::onQuitting);
    Engine::current().resources().setArchiveReader(readArchiveManifest);
}

IoSystem::~IoSystem() {
    if (Engine* e = Engine::currentOrNull()) e->resources().setArchiveReader(nullptr);
}

void IoSystem::onApplicationRestart() {
    Engine::current().app().quitting.add(this, &IoSystem::onQuitting);
}

void IoSystem::onQuitting() {
    (void)prefs_.save();
}

namespace {
IoSystem& ioSystem() {
    return Engine::current().system<IoSystem>();
}
}  // namespace

Paths& paths() {
    return ioSystem().paths();
}
FileSystem& files() {
    return ioSystem().files();
}
PreferenceStore& prefs() {
    return ioSystem().prefs();
}

}  // namespace platform::io
