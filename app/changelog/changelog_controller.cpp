/*
 * Fills a loaded dialog template from a changelog record and ties the record's life to the
 * dialog's. The constructor refuses a null record, the template-loaded step copies texts, picture
 * and buttons into the ChangelogContent, and the played-in step moves the body to its top.
 * Disposing the dialog disposes the record as well, which empties its button list, so a record
 * serves one dialog.
 */
#include "app/changelog/changelog_controller.hpp"

#include <stdexcept>

#include "app/changelog/changelog_content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/layout.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[Changelog] - ";

// Skips an unset reference, so the calls below need no check of their own.
template <typename T>
void SetActive(const platform::Ref<T>& component, bool active) {
    if (component) component->object().setActive(active);
}

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

// Called from the initialiser list, so a null record throws out of the constructor and the other
// methods can use m_DataVO unchecked.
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
    : AbstractDialogController(std::move(layer), CONTENT_TEMPLATE_ID,
                               {"LibraryCoreUIAssets", "LibraryAudioInitial"}, TIMING),
      m_DataVO(Checked(std::move(dataVO))) {}

ChangelogController::~ChangelogController() = default;

ChangelogContent* ChangelogController::Content() const {
    return GetContent<ChangelogContent>();
}

void ChangelogController::InitAfterTemplateLoadComplete() {
    AbstractDialogController::InitAfterTemplateLoadComplete();
    ChangelogContent* content = Content();
    if (!content) {
        platform::log::error(std::string(LOG_PREFIX) + CONTENT_TEMPLATE_ID + " has no ChangelogContent");
        return;
    }
    const ChangelogDataVO& vo = *m_DataVO;
    SetText(content->HeaderText, vo.Header);
    SetText(content->VersionText, vo.VersionLabel);
    SetText(content->BodyText, vo.Body);

    // Hidden first and shown again only with a sprite to draw, so a record without a picture
    // leaves no blank image.
    SetActive(content->DisplayedImage, false);
    if (vo.ContainsSprite() && content->DisplayedImage) {
        content->DisplayedImage->object().setActive(true);
        content->DisplayedImage->setSprite(vo.DisplayedSprite);
        content->DisplayedImage->setPreserveAspect(true);
    }

    // An empty text hides its label: a record with only a header shows that and hides version and
    // body.
    SetActive(content->HeaderText, !vo.Header.empty());
    SetActive(content->VersionText, !vo.VersionLabel.empty());
    SetActive(content->BodyText, !vo.Body.empty());

    CreateRecordButtons(content->ButtonContainer.get(), vo.Buttons, LOG_PREFIX);
    HideForPlayIn();
}

void ChangelogController::InitAfterPlayInComplete() {
    AbstractDialogController::InitAfterPlayInComplete();
    if (ChangelogContent* content = Content()) ScrollBodyToTop(*content);
}

void ChangelogController::ScrollBodyToTop(ChangelogContent& content) {
    platform::ui::ScrollRect* scroll = content.BodyScrollRect.get();
    if (!scroll) return;
    // The body's height follows from its text and the scroll position is relative to that height,
    // so the layout is brought up to date before the position is set to 1, the top.
    if (platform::ui::RectTransform* body = scroll->content()) platform::ui::rebuildLayoutNow(*body);
    scroll->stopMovement();
    scroll->setVerticalNormalizedPosition(1.0f);
}

void ChangelogController::DisposeSelf() {
    m_DataVO->Dispose();
    ClearRecordButtons();
    AbstractDialogController::DisposeSelf();
}

}  // namespace kvo::zeph
