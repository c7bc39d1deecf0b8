#include "util/character_portrait_util.hpp"

#include <utility>

#include "framework/delayed/update_handle.hpp"

namespace kvo::zeph {

void CharacterPortraitUtil::CreateAllMissingPortraits(std::function<void()> onCompleteCallback) {
    velmo::UpdateHandle::CallNextFrame([callback = std::move(onCompleteCallback)] {
        if (callback) callback();
    });
}

}  // namespace kvo::zeph
