#include "app/changelog/changelog_controller.hpp"

#include <stdexcept>

#include "app/changelog/changelog_content.hpp"
#include "app/dialogs/detail/dialog_buttons.hpp"
#include "app/dialogs/detail/dialog_transitions.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/layout.hpp"
#include "run/constants/enum_member_name.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[Changelog] - ";

template <typename T>
void SetActive(const platform::Ref<T>& component, bool active) {
    if (component) component->object().setActive(active);
}

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

std::shared_ptr<ChangelogDataVO> Checked(std::shared_ptr<ChangelogDataVO> vo) {
    if (!vo) throw std::invalid_argument("ChangelogController needs a changelog record");
    return vo;
}

constexpr detail::DialogTransitionTiming TIMING{
    ChangelogController::ANIMATION_INSERT, ChangelogController::ANIMATION_DURATION,
    ChangelogController::POP_SCALE, ChangelogController::BACKGROUND_TRANSPARENCY};

}  // namespace

ChangelogController::ChangelogController(std::shared_ptr<ChangelogDataVO> dataVO)
    : ChangelogController(std::move(dataVO), CONTENT_GROUP_ID) {}

ChangelogController::ChangelogController(std::shared_ptr<ChangelogDataVO> dataVO, std::string layer)
    : AbstractZEPHController(std::move(layer), CONTENT_TEMPLATE_ID,
                             {"LibraryCoreUIAssets", "LibraryAudioInitial"}),
      m_DataVO(Checked(std::move(dataVO))) {}

ChangelogController::~ChangelogController() = default;

ChangelogContent* ChangelogController::Content() const {
    return GetContent<ChangelogContent>();
}

void ChangelogController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    ChangelogContent* content = Content();
    if (!content) {
        platform::log::error(std::string(LOG_PREFIX) + CONTENT_TEMPLATE_ID + " has no ChangelogContent");
        return;
    }
    const ChangelogDataVO& vo = *m_DataVO;
    SetText(content->HeaderText, vo.Header);
    SetText(content->VersionText, vo.VersionLabel);
    SetText(content->BodyText, vo.Body);

    SetActive(content->DisplayedImage, false);
    if (vo.ContainsSprite() && content->DisplayedImage) {
        content->DisplayedImage->object().setActive(true);
        content->DisplayedImage->setSprite(vo.DisplayedSprite);
        content->DisplayedImage->setPreserveAspect(true);
    }

    SetActive(content->HeaderText, !vo.Header.empty());
    SetActive(content->VersionText, !vo.VersionLabel.empty());
    SetActive(content->BodyText, !vo.Body.empty());

    CreateButtons(*content);

    if (content->BGGroup) content->BGGroup->setAlpha(0.0f);
    if (content->ContentGroup) content->ContentGroup->setAlpha(0.0f);
}

void ChangelogController::CreateButtons(ChangelogContent& content) {
    detail::CreateDialogButtons(
        content.ButtonContainer.get(), m_DataVO->Buttons, LOG_PREFIX,
        [this](std::function<void()> callback) { HandleOnButtonPressed(std::move(callback)); }, m_Buttons);
}

void ChangelogController::PlayIn() {
    KillSequence();
    ChangelogContent* content = Content();
    m_PlayInOutSequence =
        detail::BuildDialogPlayIn(this, content ? content->BGGroup.get() : nullptr,
                                  content ? content->ContentGroup.get() : nullptr, TIMING, [this] {
                                      m_PlayInOutSequence = platform::tween::Sequence();
                                      PlayInComplete();
                                  });
}

void ChangelogController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (ChangelogContent* content = Content()) ScrollBodyToTop(*content);
    SetButtonsInteraction(true);
    m_IsInteractive = true;
}

void ChangelogController::ScrollBodyToTop(ChangelogContent& content) {
    platform::ui::ScrollRect* scroll = content.BodyScrollRect.get();
    if (!scroll) return;
    if (platform::ui::RectTransform* body = scroll->content()) platform::ui::rebuildLayoutNow(*body);
    scroll->stopMovement();
    scroll->setVerticalNormalizedPosition(1.0f);
}

void ChangelogController::HandleOnButtonPressed(std::function<void()> buttonCallback) {
    if (!m_IsInteractive) return;
    SetButtonsInteraction(false);
    m_IsInteractive = false;
    m_ButtonCallback = std::move(buttonCallback);
    ClearSelf();
}

void ChangelogController::PlayOut() {
    // A play-out that no press started (a replacing show) takes no more presses.
    SetButtonsInteraction(false);
    m_IsInteractive = false;
    KillSequence();
    ChangelogContent* content = Content();
    if (!content) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence =
        detail::BuildDialogPlayOut(this, content->BGGroup.get(), content->ContentGroup.get(), TIMING, [this] {
            m_PlayInOutSequence = platform::tween::Sequence();
            PlayOutComplete();
        });
}

void ChangelogController::PlayOutComplete() {
    // The group disposes this screen first; the pressed button's callback then finds it free.
    std::shared_ptr<velmo::AbstractContentController> self = shared_from_this();
    std::function<void()> callback = std::move(m_ButtonCallback);
    m_ButtonCallback = nullptr;
    AbstractZEPHController::PlayOutComplete();
    if (callback) callback();
}

void ChangelogController::SetButtonsInteraction(bool enabled) {
    detail::SetDialogButtonsInteraction(m_Buttons, enabled);
}

void ChangelogController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ChangelogController::DisposeSelf() {
    m_DataVO->Dispose();
    KillSequence();
    m_ButtonCallback = nullptr;
    m_IsInteractive = false;
    m_Buttons.clear();
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
