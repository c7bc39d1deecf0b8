#include "ui/run/modal_pause_controller.hpp"

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

ModalPauseController::ModalPauseController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
                             {"LibraryCoreUIAssets", "LibraryGameViewUIAssets"}) {}

ModalPauseController::~ModalPauseController() = default;

void ModalPauseController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalPauseContent>();
    if (m_Content && m_Content->ResumeButton)
        m_Content->ResumeButton->onClick.add(this, &ModalPauseController::HandleResumeClicked);
    SetInteractable(false);
}

void ModalPauseController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    SetInteractable(true);
}

void ModalPauseController::SetInteractable(bool on) {
    if (m_Content && m_Content->ModalRoot) m_Content->ModalRoot->setInteractable(on);
}

void ModalPauseController::HandleResumeClicked() {
    SetInteractable(false);
    if (m_Content && m_Content->ResumeButton)
        m_Content->ResumeButton->onClick.remove(this, &ModalPauseController::HandleResumeClicked);
    OnResumeGame.raise();
    ClearSelf();
}

void ModalPauseController::DisposeSelf() {
    OnResumeGame.clear();
    SetInteractable(false);
    if (m_Content && m_Content->ResumeButton)
        m_Content->ResumeButton->onClick.remove(this, &ModalPauseController::HandleResumeClicked);
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

void RegisterModalPauseTemplates(platform::Templates& templates) {
    templates.define(
        ModalPauseController::CONTENT_TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            namespace ui = platform::ui;
            UILayout::AddCameraCanvas(root);
            auto* content = root.add<ModalPauseContent>();
            content->ModalRoot = root.add<ui::CanvasGroup>();
            UILayout::Stretched("BG", root)
                ->add<ui::Image>()
                ->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));
            platform::Object* resume = UILayout::Centred("ResumeButton", root, platform::Vec2(0.0f, 0.0f),
                                                         platform::Vec2(600.0f, 160.0f));
            resume->add<ui::Image>();
            content->ResumeButton = resume->add<SFXButton>();
            ui::Text* label = UILayout::Stretched("ResumeText", *resume)->add<ui::Text>();
            label->setRaycastTarget(false);
            content->ResumeButton->ButtonTextLabel = label;
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
