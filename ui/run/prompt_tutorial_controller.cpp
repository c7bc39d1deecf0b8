/*
 * Runs the tutorial prompt from loading to closing and builds its template. Loading hides the
 * panel and its pages, the play-in fades the panel in, and only then is the first page shown; each
 * CheckForNextPage call then moves m_CurrentPageIndex on and shows a page or closes the prompt.
 * The skip button reaches the same closing path through two dialogs. Closing happens once, guarded
 * by m_IsClosing: it records that the tutorial was seen, saves changed settings, tells the
 * listeners and clears the prompt. The same index selects a page and its copy key, so the template
 * makes one page per key.
 */
#include "ui/run/prompt_tutorial_controller.hpp"

#include <memory>
#include <string>

#include "actors/character_weapon_holding_slot.hpp"
#include "app/commands/show_loader_command.hpp"
#include "app/dialogs/detail/dialog_layout.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/tweens.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "run/input/character_input_control.hpp"
#include "ui/run/prompt_tutorial_content.hpp"
#include "ui/run/tutorial_nubbo_controller.hpp"
#include "util/sequence_extensions.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

using platform::tween::Ease;

// Without an application or locale manager the key itself is returned, so a label shows its key
// rather than staying blank.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

// Page transitions and the play-in and play-out run on real time.
platform::tween::Sequence NewSequence(const platform::Trackable* owner) {
    return platform::tween::sequence().target(owner).update(platform::tween::UpdateType::Normal, true);
}

platform::tween::Tween Fade(platform::ui::CanvasGroup* group, float alpha) {
    return platform::ui::tweenAlpha(group, alpha, PromptTutorialController::ANIMATION_DURATION)
        .ease(Ease::InOutQuad);
}

platform::tween::Tween Fade(platform::ui::Graphic* graphic, float alpha) {
    return platform::ui::tweenAlpha(graphic, alpha, PromptTutorialController::ANIMATION_DURATION)
        .ease(Ease::InOutQuad);
}

}  // namespace

PromptTutorialController::PromptTutorialController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
                             {"LibraryTutorialUIAssets", "LibraryCoreUIAssets"}) {}

PromptTutorialController::~PromptTutorialController() = default;

// The pages share two text fields, and OnEvenPage picks the one in use. The result is null without
// content or when the field is not set, which ShowNextTutorialPage checks for.
platform::ui::Text* PromptTutorialController::CurrentInstructionText() const {
    if (!m_Content) return nullptr;
    return OnEvenPage() ? m_Content->TopInstructionText.get() : m_Content->BottomInstructionText.get();
}

// The loader command goes in at index 0 so that it runs ahead of the commands already in the
// sequence. InitAfterTemplateLoadComplete hides the loader again with the same ContentLoadProgress
// value.
void PromptTutorialController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                  velmo::LibraryHandle* libraryHandle) {
    sequence.InsertCommand(0, std::make_shared<ShowLoaderCommand>(ContentLoadProgress()));
    AbstractZEPHController::PreloadContentHook(sequence, libraryHandle);
}

void PromptTutorialController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_Content = GetContent<PromptTutorialContent>();
    if (m_Content)
        m_TutorialNubboController = m_Content->sceneObject().getInChildren<TutorialNubboController>(true);
    if (m_Content) {
        PromptTutorialContent& c = *m_Content;
        if (c.SkipText) c.SkipText->setText(Copy("CP_TUTORIAL_SKIP_BUTTON"));
        // The skip button appears only for a player who has been through the prompt before, as
        // recorded by CloseTutorialPrompt. While the user data is not initialised it stays hidden.
        const bool seen = app && app->UserDataIsInitialized() && app->UserData()->HasSeenTutorialPrompt();
        if (c.SkipButton) c.SkipButton->object().setActive(seen);
        for (platform::ui::Text* text : {c.TopInstructionText.get(), c.BottomInstructionText.get()}) {
            if (!text) continue;
            text->setText("");
            text->setColor(WHITE_ALPHA);
        }
    }
    m_CurrentPageIndex = 0;
    // Placed before the content check, so the loader goes away even when the template gave no
    // content.
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
    if (!m_Content) return;
    PromptTutorialContent& c = *m_Content;
    // PlayIn fades both groups up from zero. The pages are also switched off, and
    // ShowNextTutorialPage activates them one at a time.
    if (c.BGGroup) c.BGGroup->setAlpha(0.0f);
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
    for (const platform::Ref<platform::ui::CanvasGroup>& page : c.TutorialPages) {
        if (!page) continue;
        page->setAlpha(0.0f);
        page->object().setActive(false);
    }
}

void PromptTutorialController::PlayIn() {
    // The play-in and play-out share one handle, so starting either one stops the other.
    KillSequence(m_PlayInOutSequence);
    m_PlayInOutSequence = NewSequence(this);
    // Without a backdrop an empty interval of the same length takes its place, so the timing does
    // not change.
    if (m_Content && m_Content->BGGroup)
        m_PlayInOutSequence.append(Fade(m_Content->BGGroup.get(), 1.0f));
    else
        m_PlayInOutSequence.appendInterval(ANIMATION_DURATION);
    // Inserted at a fixed time rather than appended, so the panel does not have to wait for the
    // end of the backdrop's fade.
    SequenceExtensions::InsertFadeIn(m_PlayInOutSequence, ANIMATION_INSERT,
                                     m_Content ? m_Content->ContentGroup.get() : nullptr, true,
                                     ANIMATION_DURATION, POP_SCALE);
    // The handle is emptied before PlayInComplete runs, so anything that call sets off, such as
    // closing, does not kill the sequence whose callback is still running.
    m_PlayInOutSequence.appendCallback([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayInComplete();
    });
}

// Input and pages start only once the play-in is over. The shared pointer given to the runner
// requires that this controller is itself owned by a shared_ptr.
void PromptTutorialController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (m_TutorialNubboController)
        m_TutorialNubboController->Init(
            std::static_pointer_cast<PromptTutorialController>(shared_from_this()));
    if (m_Content && m_Content->SkipButton)
        m_Content->SkipButton->onClick.add(this, &PromptTutorialController::OnSkipPressed);
    ShowNextTutorialPage();
}

// Reverses the play-in: the panel fades out first and the backdrop follows. As there, the handle
// is emptied before the completion call.
void PromptTutorialController::PlayOut() {
    KillSequence(m_PlayInOutSequence);
    m_PlayInOutSequence = NewSequence(this);
    SequenceExtensions::AppendFadeOut(m_PlayInOutSequence,
                                      m_Content ? m_Content->ContentGroup.get() : nullptr, true,
                                      ANIMATION_DURATION, POP_SCALE);
    if (m_Content && m_Content->BGGroup)
        m_PlayInOutSequence.append(Fade(m_Content->BGGroup.get(), 0.0f));
    else
        m_PlayInOutSequence.appendInterval(ANIMATION_DURATION);
    m_PlayInOutSequence.appendCallback([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayOutComplete();
    });
}

// Builds one sequence for the current page: old texts out where needed, old page out, new text in,
// new page in. A step whose object is absent is left out, and nothing happens on the final index
// or without content.
void PromptTutorialController::ShowNextTutorialPage() {
    const int i = m_CurrentPageIndex;
    if (OnFinalPage() || !m_Content) return;
    PromptTutorialContent& c = *m_Content;
    KillSequence(m_PageSequence);
    m_PageSequence = NewSequence(this);
    // Both texts fade out together at indexes 2, 4, 6 and so on. At an odd index they are left
    // alone, so the instruction from the page before can stay beside the new one.
    if (i > 0 && i % 2 == 0) {
        m_PageSequence.append(Fade(c.TopInstructionText.get(), 0.0f));
        m_PageSequence.join(Fade(c.BottomInstructionText.get(), 0.0f));
    }
    // An index outside the page list gives null, so fewer pages than copy keys only means that a
    // page step is skipped.
    const auto page = [&c](int index) -> platform::ui::CanvasGroup* {
        return index >= 0 && index < static_cast<int>(c.TutorialPages.size()) ? c.TutorialPages[index].get()
                                                                              : nullptr;
    };
    if (platform::ui::CanvasGroup* previous = i > 0 ? page(i - 1) : nullptr) {
        m_PageSequence.append(Fade(previous, 0.0f));
        // The callbacks run later, when the object may be gone, so they hold a Ref and test it
        // instead of keeping the raw pointer.
        platform::Ref<platform::ui::CanvasGroup> ref(previous);
        // The old page is switched off only after its fade has ended; doing it at once would cut
        // the fade short.
        m_PageSequence.appendCallback([ref] {
            if (ref) ref->object().setActive(false);
        });
    }
    if (platform::ui::Text* text = CurrentInstructionText()) {
        platform::Ref<platform::ui::Text> ref(text);
        const std::string copy = Copy(TutorialPageCopyConstant[static_cast<size_t>(i)]);
        // The wording changes inside the sequence, after any fade-out, so the old instruction does
        // not change while it is still visible.
        m_PageSequence.appendCallback([ref, copy] {
            if (ref) ref->setText(copy);
        });
        m_PageSequence.append(Fade(text, 1.0f));
    }
    if (platform::ui::CanvasGroup* current = page(i)) {
        platform::Ref<platform::ui::CanvasGroup> ref(current);
        m_PageSequence.appendCallback([ref] {
            if (ref) ref->object().setActive(true);
        });
        m_PageSequence.append(Fade(current, 1.0f));
    }
    // Clears the handle at the end, so between pages m_PageSequence is empty and killing it again
    // has no effect on a finished sequence.
    m_PageSequence.appendCallback([this] { KillSequence(m_PageSequence); });
}

// Called to move on by one page. The index is raised before OnFinalPage is asked, so that test
// judges the page about to be shown, and passing the last one closes the prompt. Calls during or
// after closing are ignored.
void PromptTutorialController::CheckForNextPage() {
    if (m_IsClosing || IsDisposed()) return;
    ++m_CurrentPageIndex;
    if (OnFinalPage()) {
        CloseTutorialPrompt();
        return;
    }
    ShowNextTutorialPage();
}

void PromptTutorialController::OnSkipPressed() {
    if (m_IsClosing) return;
    // The dialogs may outlive the prompt, so their callbacks hold a weak pointer. If the prompt is
    // gone or disposed when the player confirms, nothing happens.
    std::weak_ptr<velmo::AbstractContentController> weak = weak_from_this();
    const auto close = [weak] {
        auto prompt = std::static_pointer_cast<PromptTutorialController>(weak.lock());
        if (prompt && !prompt->IsDisposed()) prompt->CloseTutorialPrompt();
    };
    // Answering yes only opens a second dialog, and its OK button does the closing. Answering no
    // has no callback, so the tutorial stays on its page.
    std::shared_ptr<ErrorGenericDataVO> vo = ErrorGenericDataVO::Create();
    vo->AddHeaderRaw("")
        ->AddMessageBodyKey("CP_TUTORIAL_SKIP_MESSAGE")
        ->AddBlackButtonWithCopy("CP_TUTORIAL_SKIP_MESSAGE_YES",
                                 [close] {
                                     std::shared_ptr<ErrorGenericDataVO> confirmation =
                                         ErrorGenericDataVO::Create();
                                     confirmation->AddHeaderRaw("")
                                         ->AddMessageBodyKey("CP_TUTORIAL_SKIP_CONFIRMATION")
                                         ->AddBlackButtonWithCopy("CP_TUTORIAL_SKIP_CONFIRMATION_OK", close);
                                     if (ZEPHApplication* app = ZEPHApplication::Instance())
                                         app->ShowGenericError(confirmation);
                                 })
        ->AddWhiteButtonWithCopy("CP_TUTORIAL_SKIP_MESSAGE_NO", nullptr);
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ShowGenericError(vo);
}

// The common end for finishing and skipping. The flag is set first, which makes a second call
// return and stops CheckForNextPage from starting another page.
void PromptTutorialController::CloseTutorialPrompt() {
    if (m_IsClosing) return;
    m_IsClosing = true;
    // Keeps the controller alive until this function returns, even if a listener or ClearSelf
    // drops the last other reference.
    auto self = shared_from_this();
    RemoveSkipListeners();
    if (m_TutorialNubboController) m_TutorialNubboController->TutorialPromptClosing();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized()) app->UserData()->SetHasSeenTutorialPrompt(true);
    std::shared_ptr<LocalSettings> settings = app ? app->LocalSettings() : nullptr;
    if (settings) settings->HasTutorialBeenShown = true;
    // The flag above is set before the change test, so a first showing counts as a change and is
    // saved. A non-null settings pointer also implies a non-null app, which is why app is not
    // tested again here.
    if (settings && settings->SettingsChanged() && app->m_SaveManager) {
        // Closing now waits for the save to call back. The weak pointer keeps the save from
        // prolonging the prompt's life.
        std::weak_ptr<velmo::AbstractContentController> weak = weak_from_this();
        app->m_SaveManager->ForceImmediateSettingLocalSave([weak] {
            if (auto locked = std::static_pointer_cast<PromptTutorialController>(weak.lock()))
                locked->FinishClose();
        });
        return;
    }
    FinishClose();
}

// Listeners are told before ClearSelf, because DisposeSelf empties OnTutorialComplete. A listener
// may itself dispose the prompt, hence the second check.
void PromptTutorialController::FinishClose() {
    if (IsDisposed()) return;
    velmo::ActionExtensions::Dispatch(OnTutorialComplete);
    if (!IsDisposed()) ClearSelf();
}

void PromptTutorialController::RemoveSkipListeners() {
    if (m_Content && m_Content->SkipButton) m_Content->SkipButton->onClick.removeAll();
}

// Replacing the handle after the kill leaves an empty sequence, so the owner can kill it again or
// start a new one.
void PromptTutorialController::KillSequence(platform::tween::Sequence& sequence) {
    sequence.kill();
    sequence = platform::tween::Sequence();
}

// The skip listeners go first because they are reached through m_Content, which is dropped further
// down. Both sequences are killed because their callbacks capture this controller.
void PromptTutorialController::DisposeSelf() {
    OnTutorialComplete.clear();
    RemoveSkipListeners();
    KillSequence(m_PlayInOutSequence);
    KillSequence(m_PageSequence);
    if (TutorialNubboController* nubbo = m_TutorialNubboController.get()) nubbo->Dispose();
    m_TutorialNubboController = nullptr;
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Lanes of the mini-runner lie at x +200, 0 and -200 of its area.
constexpr float RUNNER_AREA = 800.0f;

// Adds an image that ignores touches, so the pictures do not block what lies beneath them.
ui::RectTransform* AddPicture(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object* object = UILayout::Centred(name, parent, position, size);
    object->add<ui::Image>()->setRaycastTarget(false);
    return &object->transformAs<ui::RectTransform>();
}

// Builds the object tree and fills in the references the controllers use. The backdrop and the
// content are separate groups under the root, so each can fade on its own.
void BuildTutorial(platform::TemplateContext&, Object& root) {
    UILayout::AddCameraCanvas(root);
    auto* content = root.add<PromptTutorialContent>();
    Object* background = UILayout::Stretched("BGGroup", root);
    background->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.8f));
    content->BGGroup = background->add<ui::CanvasGroup>();
    Object* group = UILayout::Stretched("ContentGroup", root);
    content->ContentGroup = group->add<ui::CanvasGroup>();
    Object* panel = UILayout::Centred("Panel", *group, Vec2(0.0f, 0.0f), Vec2(1000.0f, 1700.0f));
    panel->add<ui::Image>()->setRaycastTarget(false);
    // The panel reaches from -850 to 850. This label covers 640 to 760 and the next one 510 to
    // 630, so the two can be shown together without overlapping, and the runner area below ends at
    // 300.
    content->TopInstructionText =
        detail::AddLabel(*panel, "TopInstructionText", Vec2(0.0f, 700.0f), Vec2(900.0f, 120.0f), 48.0f);
    content->BottomInstructionText =
        detail::AddLabel(*panel, "BottomInstructionText", Vec2(0.0f, 570.0f), Vec2(900.0f, 120.0f), 48.0f);

    Object* area =
        UILayout::Centred("TutorialNubbo", *panel, Vec2(0.0f, -100.0f), Vec2(RUNNER_AREA, RUNNER_AREA));
    auto* nubbo = area->add<TutorialNubboController>();
    // One page per copy key keeps the two lists in step. Names count from 1 while indexes count
    // from 0, so index 0 is "Page1".
    for (size_t i = 0; i < PromptTutorialController::TutorialPageCopyConstant.size(); ++i) {
        Object* page = UILayout::Stretched("Page" + std::to_string(i + 1), *area);
        content->TutorialPages.emplace_back(page->add<ui::CanvasGroup>());
    }
    // The index is one below the page number, so Page6RT belongs to pageObject(5). The highest
    // index used is 7, so there must be at least eight copy keys.
    const auto pageObject = [&content](size_t index) -> Object& {
        return content->TutorialPages[index]->object();
    };
    // The instruction panels of the pages that move sideways.
    nubbo->Page2RT = AddPicture(pageObject(1), "Page2RT", Vec2(200.0f, 300.0f), Vec2(300.0f, 120.0f));
    nubbo->Page3RT = AddPicture(pageObject(2), "Page3RT", Vec2(200.0f, 300.0f), Vec2(300.0f, 120.0f));
    nubbo->Page4RT = AddPicture(pageObject(3), "Page4RT", Vec2(200.0f, 300.0f), Vec2(300.0f, 120.0f));
    nubbo->Page6RT = AddPicture(pageObject(5), "Page6RT", Vec2(-200.0f, 300.0f), Vec2(300.0f, 120.0f));
    // The items, each shown with the page that asks for it.
    nubbo->AxeRT = AddPicture(pageObject(4), "AxeRT", Vec2(200.0f, 0.0f), Vec2(100.0f, 100.0f));
    nubbo->VuzezEdirRT = AddPicture(pageObject(6), "VuzezEdirRT", Vec2(200.0f, 0.0f), Vec2(100.0f, 100.0f));
    nubbo->HealthRT = AddPicture(pageObject(7), "HealthRT", Vec2(200.0f, 0.0f), Vec2(100.0f, 100.0f));
    // The figure's parent is the area and not a page, so it stays in place while the pages fade
    // and switch off.
    ui::RectTransform* figure = AddPicture(*area, "NubboRT", Vec2(0.0f, 0.0f), Vec2(120.0f, 160.0f));
    nubbo->NubboRT = figure;
    // As a child of the figure, the slot keeps its offset of 50 and 20 when the figure moves.
    UILayout::Centred("WeaponHoldingSlot", figure->object(), Vec2(50.0f, 20.0f), Vec2(10.0f, 10.0f))
        ->add<CharacterWeaponHoldingSlot>();

    // The touch surface over the whole screen, under the skip button.
    auto* surface = UILayout::Stretched("InputControl", *group)->add<CharacterInputControl>();
    surface->setRaycastTarget(false);
    nubbo->InputControl = surface;

    ui::Text* skipText = nullptr;
    // Centred at -900 and 140 high, the button covers -970 to -830 and so crosses the panel's
    // lower edge at -850.
    Object* skip = UILayout::Centred("SkipButton", *group, Vec2(0.0f, -900.0f), Vec2(400.0f, 140.0f));
    skip->add<ui::Image>();
    content->SkipButton = skip->add<SFXButton>();
    content->SkipButton->PlayClickSFX = true;
    skipText = UILayout::Stretched("SkipText", *skip)->add<ui::Text>();
    skipText->setFontSize(48.0f);
    // The label ignores touches so that they land on the button's own image.
    skipText->setRaycastTarget(false);
    content->SkipButton->ButtonTextLabel = skipText;
    content->SkipText = skipText;
}

}  // namespace

// Uses the same id that the constructor hands to the base class, which links the controller to
// this template.
void RegisterTutorialTemplates(platform::Templates& templates) {
    templates.define(PromptTutorialController::CONTENT_TEMPLATE_ID, BuildTutorial,
                     ui::rectTransformFactory());
}

}  // namespace kvo::zeph
