#pragma once
// The base class of the application's root component. Its creation hook starts the framework in
// a fixed order: the asset mode from the screen size, the asset manager, the persistent libraries
// through a library handle, and only once they are in memory the virtual Init of the subclass.
// It turns the engine's pause, focus and quit notifications into five static events (sender the
// application component, empty arguments), cleared when the application is disposed.
//
// The creation hook runs when the component is added to an active object, so set
// KeepAliveSceneObjects in a template builder (hooks wait for the builder) or add the component
// to an inactive object and activate it afterwards.
#include <string>
#include <vector>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace velmo {

class AssetModeVO;
class LibraryHandle;

class VApplication : public VBehaviour {
public:
    static EventHandler OnAppPaused;
    static EventHandler OnAppResumed;
    static EventHandler OnAppGainedFocus;
    static EventHandler OnAppLostFocus;
    static EventHandler OnAppQuitting;

    VApplication();
    ~VApplication() override;

    // Root objects kept alive across scene loads, with the application's own object.
    std::vector<platform::Ref<platform::Object>> KeepAliveSceneObjects;

    void onCreate() final;
    void onAppPause(bool paused) override;
    void onAppFocus(bool focused) override;
    void onAppQuit() override;

protected:
    void DisposeSelf() override;
    // The start sequence; called from the creation hook.
    virtual void InternalInit();
    // Longer screen side below 1440 pixels: 1x assets, otherwise 2x.
    virtual void ConfigureAssetMode(AssetModeVO& assetMode);
    // Empty; a subclass may add library keys before the persistent handle is made.
    virtual void ConfigureRequiredLibraries(std::vector<std::string>& requiredLibraries);
    // Called once the persistent libraries are in memory; the base only logs.
    virtual void Init();

    platform::Ref<LibraryHandle> m_PersistentLibraryHandle;
    std::vector<std::string> m_RequiredLibraries;

private:
    void HandlePersistentLibrariesLoaded(void* sender, const EventArgs& args);
};

}  // namespace velmo
