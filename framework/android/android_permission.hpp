#pragma once
// One Android run-time permission and what the system answered about it.
#include <string>

namespace velmo::android::permissions {

struct AndroidPermission {
    // The Android permission name, such as "android.permission.CAMERA".
    std::string Name;
    bool IsGranted = false;
    // Whether the system advises explaining why the permission is needed.
    bool RequiresRationale = false;

    bool operator==(const AndroidPermission&) const = default;
};

}  // namespace velmo::android::permissions
