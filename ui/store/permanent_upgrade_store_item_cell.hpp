#pragma once
// A store cell for a one-time upgrade bought with Vuzez Edir after a confirmation dialog.
#include <memory>

#include "ui/store/abstract_store_item_cell.hpp"

namespace kvo::zeph {

class PermanentUpgradeStoreItemVO;

class PermanentUpgradeStoreItemCell : public AbstractStoreItemCell {
public:
    static constexpr const char* DOUBLE_VUZEZ_EDIR_ID = "double_vuzez_edir";
    static constexpr const char* OWNED_TEXT = "OWNED";

    platform::Ref<platform::ui::Text> DescriptionLbl;

    void Init(std::shared_ptr<AbstractStoreItemVO> vo) override;
    void HandleOnEngageButtonClicked() override;

protected:
    void DisposeSelf() override;

private:
    void UpdateState();
    void Confirm();

    std::shared_ptr<PermanentUpgradeStoreItemVO> m_UpgradeDataVO;
};

}  // namespace kvo::zeph
