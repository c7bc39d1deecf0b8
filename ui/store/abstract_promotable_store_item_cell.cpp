/*
 * Copies the promotion marks from the record into the cell, picks the matching ribbon and runs two
 * independent sparkle loops for special offers. Each loop feeds itself: a Start method places the
 * sparkle and plays a sequence whose last step calls the same Start method again. Culling events
 * stop and restart the loops, and DisposeSelf unsubscribes and kills them before the base class is
 * torn down.
 */
#include "ui/store/abstract_promotable_store_item_cell.hpp"

#include "platform/core/random.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/store/abstract_promotable_store_item_vo.hpp"
#include "ui/widgets/canvas_cull.hpp"

namespace kvo::zeph {

namespace tween = platform::tween;

void AbstractPromotableStoreItemCell::Init(std::shared_ptr<AbstractStoreItemVO> vo) {
    AbstractStoreItemCell::Init(vo);
    // A record of another type gives null here, and the cell then behaves as a plain one with no
    // ribbon and no sparkles.
    m_PromotableDataVO = std::dynamic_pointer_cast<AbstractPromotableStoreItemVO>(vo);
    m_IsPromotion = m_PromotableDataVO && m_PromotableDataVO->IsPromotion;
    m_PromotionKey = m_PromotableDataVO ? m_PromotableDataVO->PromotionKey : std::string();
    UpdateSpecialOfferStatus();
    UpdatePromotionStatus();
}

// Changes only the cell's marks; whether the ordinary or the special ribbon shows is still decided
// by the record's IsSpecialOffer.
void AbstractPromotableStoreItemCell::SetPromotion(const std::string& promotionKey) {
    m_IsPromotion = true;
    m_PromotionKey = promotionKey;
    UpdatePromotionStatus();
}

void AbstractPromotableStoreItemCell::UpdateSpecialOfferStatus() {
    const bool isSpecialOffer = m_PromotableDataVO && m_PromotableDataVO->IsSpecialOffer;
    if (SpecialOfferGO) SpecialOfferGO->setActive(isSpecialOffer);
    if (!isSpecialOffer) return;
    // Read before the loops start, since both Start methods place their sparkles from this copy.
    if (SparkleRect) m_SpecialOfferSpawnRect = SparkleRect->rect();
    // The image may be missing; PlaySparkle then turns the sparkle without fading it.
    m_SpecialOfferSmallImage =
        SpecialOfferSmallSparkle ? SpecialOfferSmallSparkle->object().get<platform::ui::Image>() : nullptr;
    m_SpecialOfferLargeImage =
        SpecialOfferBigSparkle ? SpecialOfferBigSparkle->object().get<platform::ui::Image>() : nullptr;
    // Starts from invisible, so that the first fade-in has something to fade from.
    if (m_SpecialOfferSmallImage) m_SpecialOfferSmallImage->setAlpha(0.0f);
    if (m_SpecialOfferLargeImage) m_SpecialOfferLargeImage->setAlpha(0.0f);
    StartSmallSparkle();
    StartBigSparkle();
    // The flag keeps a repeated Init from subscribing twice, which would run each handler twice
    // per event.
    if (CanvasCull* culling = Culling(); culling && !m_IsListeningToCulling) {
        m_IsListeningToCulling = true;
        culling->OnCanvasVisible.add(this, &AbstractPromotableStoreItemCell::HandleCanvasVisible);
        culling->OnCanvasCulled.add(this, &AbstractPromotableStoreItemCell::HandleCanvasCulled);
    }
}

void AbstractPromotableStoreItemCell::UpdatePromotionStatus() {
    if (PromotionLbl) PromotionLbl->setText(m_PromotionKey);
    if (SpecialPromotionLbl) SpecialPromotionLbl->setText(m_PromotionKey);
    const bool isSpecialOffer = m_PromotableDataVO && m_PromotableDataVO->IsSpecialOffer;
    // At most one ribbon shows: a promoted special offer gets the special one, any other promotion
    // the ordinary one, and an unpromoted cell neither. Both labels carry the text regardless.
    if (PromotionImageGO) PromotionImageGO->setActive(m_IsPromotion && !isSpecialOffer);
    if (SpecialPromotionImageGO) SpecialPromotionImageGO->setActive(m_IsPromotion && isSpecialOffer);
}

void AbstractPromotableStoreItemCell::HandleCanvasVisible() {
    // Repeated visible events do no harm, as each Start method kills its old sequence first.
    StartSmallSparkle();
    StartBigSparkle();
}

void AbstractPromotableStoreItemCell::HandleCanvasCulled() {
    KillSparkles();
}

bool AbstractPromotableStoreItemCell::AreSparklesRunning() const {
    return m_SmallSparkleSequence.isActive() || m_BigSparkleSequence.isActive();
}

// One pass of a loop: fade in from 0 to 0.5 s, fade out from 0.5 to 1 s, with the turn running
// across both. A random wait of 0.5 to 2.5 s follows, so a pass takes 1.5 to 3.5 s. The restart
// method is passed in so both sparkles can share the timeline.
tween::Sequence AbstractPromotableStoreItemCell::PlaySparkle(
    platform::ui::RectTransform& sparkle, platform::ui::Image* image,
    void (AbstractPromotableStoreItemCell::*restart)()) {
    tween::Sequence sequence = tween::sequence();
    const float wait = platform::random().range(SPARKLE_MIN_WAIT, SPARKLE_MAX_WAIT);
    if (image)
        sequence.append(
            platform::ui::tweenAlpha(image, 1.0f, SPARKLE_FADE_TIME).ease(tween::Ease::InOutExpo));
    // Inserted at 0 rather than appended, so it runs alongside the fade. AddLocal turns on from
    // the current angle, so each pass continues where the last one ended.
    sequence.insert(0.0f,
                    tween::localRotate(&sparkle.transform(), platform::Vec3(0.0f, 0.0f, SPARKLE_TURN_DEGREES),
                                       SPARKLE_TURN_TIME, tween::RotateMode::AddLocal)
                        .ease(tween::Ease::InOutExpo));
    if (image)
        sequence.insert(
            SPARKLE_FADE_TIME,
            platform::ui::tweenAlpha(image, 0.0f, SPARKLE_FADE_TIME).ease(tween::Ease::InOutExpo));
    // Appended after the longest part, the 1 s turn, so the timing is the same with or without an
    // image.
    sequence.appendInterval(wait);
    // Holds a bare pointer to the cell, so the sequence must be killed before the cell goes away.
    sequence.appendCallback([this, restart] { (this->*restart)(); });
    sequence.target(this);
    return sequence;
}

void AbstractPromotableStoreItemCell::StartSmallSparkle() {
    if (!SpecialOfferSmallSparkle) return;
    const platform::Rect& area = m_SpecialOfferSpawnRect;
    const bool top = platform::random().value() < 0.5f;
    // Lands on the top or bottom edge, within the middle 60 percent of the width: for an area with
    // x = -100 and width 200, between -60 and 60.
    const float x = area.x + area.width * platform::random().range(0.2f, 0.8f);
    const float y = top ? area.y + area.height : area.y;
    SpecialOfferSmallSparkle->transform().setLocalPosition(platform::Vec3(x, y, 0.0f));
    // Killing before replacing keeps it to one loop per sparkle; a forgotten sequence would go on
    // restarting by itself.
    m_SmallSparkleSequence.kill();
    m_SmallSparkleSequence = PlaySparkle(*SpecialOfferSmallSparkle, m_SpecialOfferSmallImage,
                                         &AbstractPromotableStoreItemCell::StartSmallSparkle);
}

// The counterpart for the left and right edges: here the side is a coin toss and the height
// varies, from -30 to 30 for an area with y = -50 and height 100.
void AbstractPromotableStoreItemCell::StartBigSparkle() {
    if (!SpecialOfferBigSparkle) return;
    const platform::Rect& area = m_SpecialOfferSpawnRect;
    const bool right = platform::random().value() < 0.5f;
    const float y = area.y + area.height * platform::random().range(0.2f, 0.8f);
    const float x = right ? area.x + area.width : area.x;
    SpecialOfferBigSparkle->transform().setLocalPosition(platform::Vec3(x, y, 0.0f));
    m_BigSparkleSequence.kill();
    m_BigSparkleSequence = PlaySparkle(*SpecialOfferBigSparkle, m_SpecialOfferLargeImage,
                                       &AbstractPromotableStoreItemCell::StartBigSparkle);
}

// A killed sequence never reaches its restart callback, so the loop stays stopped until a Start
// method is called again.
void AbstractPromotableStoreItemCell::KillSparkles() {
    m_SmallSparkleSequence.kill();
    m_BigSparkleSequence.kill();
}

void AbstractPromotableStoreItemCell::DisposeSelf() {
    // Done before the base class is disposed, because the culling object is obtained through the
    // cell.
    if (CanvasCull* culling = Culling(); culling && m_IsListeningToCulling) {
        culling->OnCanvasVisible.remove(this, &AbstractPromotableStoreItemCell::HandleCanvasVisible);
        culling->OnCanvasCulled.remove(this, &AbstractPromotableStoreItemCell::HandleCanvasCulled);
    }
    m_IsListeningToCulling = false;
    KillSparkles();
    m_PromotableDataVO = nullptr;
    AbstractStoreItemCell::DisposeSelf();
}

}  // namespace kvo::zeph
