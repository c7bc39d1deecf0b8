#pragma once
// What a content group asks of the object that decides how its screens come and go.
#include <memory>

namespace velmo {

class AbstractContentController;

class IContentGroupMode {
public:
    virtual ~IContentGroupMode() = default;

    virtual bool IsDisposed() const = 0;
    virtual void Dispose() = 0;

    virtual std::shared_ptr<AbstractContentController> ActiveController() const = 0;
    virtual std::shared_ptr<AbstractContentController> PendingController() const = 0;
    // A null controller clears the group.
    virtual void Show(const std::shared_ptr<AbstractContentController>& controller, bool forceShow) = 0;
    virtual void Clear() = 0;
};

}  // namespace velmo
