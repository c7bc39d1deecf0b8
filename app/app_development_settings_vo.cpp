/*
 * Binds the one development flag to its JSON key, so it is stored by name.
 */
#include "app/app_development_settings_vo.hpp"

namespace kvo::zeph {

void AppDevelopmentSettingsVO::describe(platform::codec::json::Schema<AppDevelopmentSettingsVO>& s) {
    s.field("ShouldGenerateLocalAppDataAndBypassServer",
            &AppDevelopmentSettingsVO::ShouldGenerateLocalAppDataAndBypassServer);
}

}  // namespace kvo::zeph
