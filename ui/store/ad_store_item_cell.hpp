#pragma once
// A store cell for a free item earned by a rewarded video or the offer wall; the button's
// behaviour lives in a controller chosen by the record's placement.
#include <memory>

#include "platform/core/object.hpp"
#include "ui/store/abstract_store_item_cell.hpp"

namespace kvo::zeph {

class AbstractAdStoreItemCellController;
class AdStoreItemVO;

class AdStoreItemCell : public AbstractStoreItemCell {
public:
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "rewarded_video";

    platform::Ref<platform::Object> RewardRoot;
    platform::Ref<platform::ui::Text> RewardLbl;

    void Init(std::shared_ptr<AbstractStoreItemVO> vo) override;
    void HandleOnEngageButtonClicked() override;

    const std::shared_ptr<AbstractAdStoreItemCellController>& Controller() const { return m_Controller; }

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<AbstractAdStoreItemCellController> m_Controller;
    std::shared_ptr<AdStoreItemVO> m_AdDataVO;
};

}  // namespace kvo::zeph
