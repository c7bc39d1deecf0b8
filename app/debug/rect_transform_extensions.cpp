#include "app/debug/rect_transform_extensions.hpp"

#include "platform/math/rotation.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

namespace {
platform::Rect CornersToWorld(const platform::Rect& local, const platform::Mat4& toWorld) {
    const platform::Vec4 min = toWorld * platform::Vec4(local.xMin(), local.yMin(), 0.0f, 1.0f);
    const platform::Vec4 max =
        toWorld * platform::Vec4(local.xMin() + local.width, local.yMin() + local.height, 0.0f, 1.0f);
    return platform::Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}
}  // namespace

platform::Rect RectTransformExtensions::GetWorldRect(const platform::ui::RectTransform& rectTransform) {
    return CornersToWorld(rectTransform.rect(), rectTransform.localToWorld());
}

platform::Rect RectTransformExtensions::GetWorldRect(const platform::ui::RectTransform& rectTransform,
                                                     const platform::Mat4& parentToWorld) {
    const platform::Mat4 local = platform::trs(rectTransform.localPosition(), rectTransform.localRotation(),
                                               rectTransform.localScale());
    return CornersToWorld(rectTransform.rect(), parentToWorld * local);
}

}  // namespace kvo::zeph
