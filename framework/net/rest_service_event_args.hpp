#pragma once
// The arguments of a REST service's success, failure and progress events.
#include <typeinfo>

#include "framework/core/event_handler_extensions.hpp"

namespace velmo {

class RESTService;

class RESTServiceEventArgs : public EventArgs {
public:
    explicit RESTServiceEventArgs(RESTService* service) : m_Service(service) {}

    RESTService* Service() const { return m_Service; }

    // The service as a T; nullptr when there is none, std::bad_cast when it is not a T.
    template <typename T>
    T* CastService() const {
        if (!m_Service) return nullptr;
        T* cast = dynamic_cast<T*>(m_Service);
        if (!cast) throw std::bad_cast();
        return cast;
    }

private:
    RESTService* m_Service = nullptr;
};

}  // namespace velmo
