#include "framework/content/content_manager.hpp"

#include <stdexcept>

#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/single_group_mode.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace velmo {

ContentManager::ContentManager() : m_UpdateHandle(UpdateHandle::Create(UPDATE_HANDLE_ID)) {}

ContentManager::~ContentManager() = default;

ContentGroup* ContentManager::CreateNewContentGroup(const std::shared_ptr<ContentGroupDataVO>& groupDataVO) {
    if (!groupDataVO) throw std::invalid_argument("[Content] - A content group needs a ContentGroupDataVO");
    if (m_ContentGroups.count(groupDataVO->ID) != 0) {
        throw std::invalid_argument("[Content] - Tried to add existing group with id " + groupDataVO->ID +
                                    " but it already exists!");
    }
    platform::Object* object = platform::createObject(GROUP_NAME_PREFIX + groupDataVO->ID);
    ContentGroup* group = object->add<ContentGroup>();
    platform::Transform& transform = object->transform();
    if (groupDataVO->Parent) transform.setParent(groupDataVO->Parent, false);
    transform.setLocalPosition(groupDataVO->LocalPosition);
    transform.setLocalRotation(groupDataVO->LocalOrientation);
    transform.setLocalScale(platform::Vec3(1.0f));
    RegisterContentGroup(group, groupDataVO);
    return group;
}

ContentGroup* ContentManager::AddContentGroupToExistingSceneObject(
    platform::Object& sceneObject, const std::shared_ptr<ContentGroupDataVO>& groupDataVO) {
    if (!groupDataVO) throw std::invalid_argument("[Content] - A content group needs a ContentGroupDataVO");
    if (m_ContentGroups.count(groupDataVO->ID) != 0) {
        throw std::invalid_argument("[Content] - Tried to add existing group with id " + groupDataVO->ID +
                                    " but it already exists!");
    }
    ContentGroup* group = sceneObject.getOrAdd<ContentGroup>();
    RegisterContentGroup(group, groupDataVO);
    return group;
}

void ContentManager::RegisterContentGroup(ContentGroup* group,
                                          const std::shared_ptr<ContentGroupDataVO>& groupDataVO) {
    const std::string& id = groupDataVO->ID;
    if (m_ContentGroups.count(id) != 0) {
        throw std::invalid_argument("[Content] - Tried to add existing group with id " + id +
                                    " but it already exists!");
    }
    std::shared_ptr<IContentGroupMode> mode;
    switch (groupDataVO->Mode) {
        case ContentGroupMode::SINGLE:
            mode = std::make_shared<SingleGroupMode>(group, m_UpdateHandle);
            break;
        case ContentGroupMode::MULTIPLE:
            throw std::logic_error("[Content] - Content group mode MULTIPLE is not implemented");
        case ContentGroupMode::STACK:
        case ContentGroupMode::QUEUE:
            break;
    }
    platform::Object& object = group->sceneObject();
    if (!object.transform().parent()) platform::markSurvivesSceneSwitch(&object);
    group->m_GroupDataVO = groupDataVO;
    group->m_GroupMode = std::move(mode);
    m_ContentGroups[id] = platform::Ref<ContentGroup>(group);
}

ContentGroup* ContentManager::GetContentGroup(const std::string& id) const {
    auto it = m_ContentGroups.find(id);
    return it == m_ContentGroups.end() ? nullptr : it->second.get();
}

void ContentManager::ShowController(const std::shared_ptr<AbstractContentController>& controller,
                                    bool forceShow) {
    if (!controller) throw std::invalid_argument("[Content] - Tried to show a null controller");
    const std::string& id = controller->ContentGroupID();
    if (id.empty()) {
        throw std::invalid_argument(
            "[Content] - Controller " + controller->ToString() +
            " doesn't have a Content Group ID. Did you add the ContentGroupAttribute or "
            "set the ContentGroupID?");
    }
    ContentGroup* group = GetContentGroup(id);
    if (!group) {
        throw std::invalid_argument("[Content] - Tried to show " + controller->ToString() +
                                    " with Content Group ID of " + id + " but no group exists with that ID!");
    }
    platform::log::info("Showing " + controller->FullTypeName() + " on " + id);
    group->Show(controller, forceShow);
}

void ContentManager::Clear(const std::string& groupID) {
    if (ContentGroup* group = GetContentGroup(groupID)) group->Clear();
}

void ContentManager::SetActiveOnAllContentGroupSceneObjects(bool active) {
    for (auto& [id, group] : m_ContentGroups) {
        if (ContentGroup* live = group.get()) live->sceneObject().setActive(active);
    }
}

void ContentManager::DisposeSelf() {
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    std::map<std::string, platform::Ref<ContentGroup>> groups = std::move(m_ContentGroups);
    m_ContentGroups.clear();
    for (auto& [id, group] : groups) {
        if (ContentGroup* live = group.get()) live->Dispose();
    }
}

}  // namespace velmo
