#pragma once
// Base of the framework's plain objects: Dispose runs DisposeSelf exactly once.
#include <memory>

#include "platform/core/trackable.hpp"

namespace velmo {

class IVAbstractDisposable {
public:
    virtual ~IVAbstractDisposable() = default;
    virtual bool IsDisposed() const = 0;
    virtual void Dispose() = 0;
};

class VAbstractDisposable : public IVAbstractDisposable, public platform::Trackable {
public:
    ~VAbstractDisposable() override = default;

    bool IsDisposed() const override { return m_IsDisposed; }
    void Dispose() override {
        if (m_IsDisposed) return;
        DisposeSelf();
        m_IsDisposed = true;
    }

protected:
    VAbstractDisposable() = default;
    // Overrides release what the object owns, then call the base.
    virtual void DisposeSelf() {}

private:
    bool m_IsDisposed = false;
};

}  // namespace velmo
