#pragma once
// A store cell whose record can carry a promotion ribbon and, for a special offer, sparkles that
// run while the cell is on screen. The cell keeps its promotion marks in its own state; the
// catalogue record is never written.
#include <memory>
#include <string>

#include "platform/core/object.hpp"
#include "platform/math/rect.hpp"
#include "platform/tween/sequence.hpp"
#include "ui/store/abstract_store_item_cell.hpp"

namespace kvo::zeph {

class AbstractPromotableStoreItemVO;

class AbstractPromotableStoreItemCell : public AbstractStoreItemCell {
public:
    static constexpr float SPARKLE_FADE_TIME = 0.5f;
    static constexpr float SPARKLE_TURN_TIME = 1.0f;
    static constexpr float SPARKLE_TURN_DEGREES = -200.0f;
    static constexpr float SPARKLE_MIN_WAIT = 0.5f;
    static constexpr float SPARKLE_MAX_WAIT = 2.5f;

    platform::Ref<platform::Object> PromotionImageGO;
    platform::Ref<platform::ui::Text> PromotionLbl;
    platform::Ref<platform::Object> SpecialPromotionImageGO;
    platform::Ref<platform::ui::Text> SpecialPromotionLbl;
    platform::Ref<platform::Object> SpecialOfferGO;
    platform::Ref<platform::ui::RectTransform> SpecialOfferSmallSparkle;
    platform::Ref<platform::ui::RectTransform> SpecialOfferBigSparkle;
    platform::Ref<platform::ui::RectTransform> SparkleRect;

    void Init(std::shared_ptr<AbstractStoreItemVO> vo) override;

    bool IsPromotion() const { return m_IsPromotion; }
    const std::string& PromotionKey() const { return m_PromotionKey; }
    bool AreSparklesRunning() const;

protected:
    void DisposeSelf() override;
    void SetPromotion(const std::string& promotionKey);
    void UpdatePromotionStatus();

    std::shared_ptr<AbstractPromotableStoreItemVO> m_PromotableDataVO;
    bool m_IsPromotion = false;
    std::string m_PromotionKey;

private:
    // The sparkles run only while the cell is on screen.
    void HandleCanvasVisible();
    void HandleCanvasCulled();
    void UpdateSpecialOfferStatus();
    void StartSmallSparkle();
    void StartBigSparkle();
    void KillSparkles();
    // Fades in while turning, fades out, waits, then runs restart.
    platform::tween::Sequence PlaySparkle(platform::ui::RectTransform& sparkle, platform::ui::Image* image,
                                          void (AbstractPromotableStoreItemCell::*restart)());

    platform::ui::Image* m_SpecialOfferSmallImage = nullptr;
    platform::ui::Image* m_SpecialOfferLargeImage = nullptr;
    platform::tween::Sequence m_SmallSparkleSequence;
    platform::tween::Sequence m_BigSparkleSequence;
    platform::Rect m_SpecialOfferSpawnRect;
    bool m_IsListeningToCulling = false;
};

}  // namespace kvo::zeph
