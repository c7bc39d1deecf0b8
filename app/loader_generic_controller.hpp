#pragma once
// The full-screen loader shown while a long operation runs: a state, a title and a message.
#include <cstdint>
#include <string>

namespace kvo::zeph {

class LoaderGenericController {
public:
    enum class LoaderState : int32_t { SPINNER = 0 };

    void Show(LoaderState state, std::string title, std::string message) {
        m_State = state;
        m_Title = std::move(title);
        m_Message = std::move(message);
        m_LoaderIsActive = true;
    }
    void Hide() { InternalHideLoader(); }

    bool IsActive() const { return m_LoaderIsActive; }
    LoaderState State() const { return m_State; }
    const std::string& Title() const { return m_Title; }
    const std::string& Message() const { return m_Message; }

    bool m_LoaderIsActive = false;

private:
    void InternalHideLoader() { m_LoaderIsActive = false; }

    LoaderState m_State = LoaderState::SPINNER;
    std::string m_Title;
    std::string m_Message;
};

}  // namespace kvo::zeph
