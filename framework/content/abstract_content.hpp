#pragma once
// The content half of a screen: a component at the root of the screen's object template.
#include <memory>

#include "framework/core/v_behaviour.hpp"

namespace velmo {

class AbstractContentController;

class AbstractContent : public VBehaviour {
public:
    ~AbstractContent() override = default;

    bool IsContentDisposed() const { return m_IsContentDisposed; }

    template <typename T>
    std::shared_ptr<T> GetController() const {
        return std::dynamic_pointer_cast<T>(m_Controller.lock());
    }

protected:
    AbstractContent() : VBehaviour(platform::Hooks::None) {}
    void DisposeSelf() override;

    std::weak_ptr<AbstractContentController> m_Controller;

private:
    friend class AbstractContentController;
    bool m_IsContentDisposed = false;
};

}  // namespace velmo
