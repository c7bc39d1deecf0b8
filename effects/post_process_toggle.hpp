#pragma once
// Turns the bloom of its object on only in high quality, each time it is enabled.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class BloomPostProcess;

class PostProcessToggle : public velmo::VBehaviour {
public:
    platform::Ref<BloomPostProcess> m_Bloom;

protected:
    void onCreate() override;
    void onEnable() override;
};

}  // namespace kvo::zeph
