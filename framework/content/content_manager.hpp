#pragma once
// Owns the content groups by id and shows each screen in the group it names.
#include <map>
#include <memory>
#include <string>

#include "framework/content/content_group.hpp"
#include "framework/content/content_group_data_vo.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}

namespace velmo {

class AbstractContentController;
class UpdateHandle;

class ContentManager : public VAbstractDisposable {
public:
    static constexpr const char* UPDATE_HANDLE_ID = "Content Manager";
    static constexpr const char* GROUP_NAME_PREFIX = "[CG] - ";

    ContentManager();
    ~ContentManager() override;

    ContentGroup* CreateNewContentGroup(const std::shared_ptr<ContentGroupDataVO>& groupDataVO);
    ContentGroup* AddContentGroupToExistingSceneObject(
        platform::Object& sceneObject, const std::shared_ptr<ContentGroupDataVO>& groupDataVO);
    // Nullptr when no group has the id.
    ContentGroup* GetContentGroup(const std::string& id) const;

    template <typename T>
    std::shared_ptr<T> Show(std::shared_ptr<T> controller, bool forceShow = false) {
        ShowController(controller, forceShow);
        return controller;
    }
    // An id that names no group is ignored.
    void Clear(const std::string& groupID);
    void SetActiveOnAllContentGroupSceneObjects(bool active);

    const std::shared_ptr<UpdateHandle>& GetUpdateHandle() const { return m_UpdateHandle; }

protected:
    void DisposeSelf() override;

private:
    void ShowController(const std::shared_ptr<AbstractContentController>& controller, bool forceShow);
    void RegisterContentGroup(ContentGroup* group, const std::shared_ptr<ContentGroupDataVO>& groupDataVO);

    std::map<std::string, platform::Ref<ContentGroup>> m_ContentGroups;
    std::shared_ptr<UpdateHandle> m_UpdateHandle;
};

}  // namespace velmo
