#include "framework/content/content_group_data_vo.hpp"

namespace velmo {

std::shared_ptr<ContentGroupDataVO> ContentGroupDataVO::Create(const std::string& id, ContentGroupMode mode,
                                                               platform::Transform* parent,
                                                               platform::Vec3 localPosition,
                                                               platform::Quat localOrientation) {
    auto record = std::make_shared<ContentGroupDataVO>();
    record->ID = id;
    record->Mode = mode;
    record->Parent = parent;
    record->LocalPosition = localPosition;
    record->LocalOrientation = localOrientation;
    return record;
}

void ContentGroupDataVO::DisposeSelf() {
    Parent = nullptr;
    VAbstractDataVO::DisposeSelf();
}

}  // namespace velmo
