// The debug console: removed at creation, and what a console that survives it records and shows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/debug/debug_console.hpp"
#include "app/debug/debug_log_handler.hpp"
#include "app/debug/on_ui_drag.hpp"
#include "platform/base/date_time.hpp"
#include "platform/core/object.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/screen.hpp"
#include "platform/services/services_system.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"

using namespace kvo::zeph;
using platform::Object;
using platform::Vec2;
using platform::ui::rectOf;
using LogType = DebugConsole::LogType;

namespace {

// A console that stays after its creation, registered like any console.
class LiveDebugConsole : public DebugConsole {
public:
    void onCreate() override {
        Instance = this;
        rectTransform = rectOf(object());
    }
};

// Records what the replaced handler was given, and how many errors the console held by then.
class RecordingHandler : public ILogHandler {
public:
    std::vector<std::string>* calls = nullptr;
    void LogFormat(LogType, const Object*, std::string_view format,
                   std::span<const platform::base::FormatArg> args) override {
        calls->push_back(platform::base::formatList(platform::base::Culture::invariant(), format, args) +
                         Errors());
    }
    void LogException(const std::exception& exception, const Object*) override {
        calls->push_back(std::string(exception.what()) + Errors());
    }
    static std::string Errors() {
        DebugConsole* console = DebugConsole::Instance.get();
        return " (" + std::to_string(console ? console->Errors()->size() : 0) + " errors)";
    }
};

class DebugConsoleTest : public platform::testkit::EngineTest {
protected:
    std::vector<std::string> calls;

    void registerContent() override {
        platform::ui::defineUITemplate("Entry.template", [](platform::TemplateContext&, Object& root) {
            auto* entry = root.add<DebugConsoleLogEntry>();
            rectOf(root)->setSizeDelta(Vec2(400, 82));
            Object* stamp = platform::ui::createUIObject("Timestamp", &root.transform());
            entry->timestampLabel = stamp->add<platform::ui::Text>();
            Object* text = platform::ui::createUIObject("Text", &root.transform());
            rectOf(*text)->setSizeDelta(Vec2(400, 82));
            entry->textArea = text->add<platform::ui::Text>();
            entry->textArea->setFontSize(20);
            Object* stripe = platform::ui::createUIObject("Stripe", &root.transform());
            entry->coloredImages = {stripe->add<platform::ui::Image>(), nullptr};
            Object* notice = platform::ui::createUIObject("Copied", &root.transform());
            entry->copiedNotif = notice->add<FadeOutOnEnable>();
            entry->copiedNotif->canvasGroup = notice->add<platform::ui::CanvasGroup>();
            notice->setActive(false);
        });
        Build<DebugConsole>("DebugConsole_VProc.template");
        Build<LiveDebugConsole>("LiveConsole.template");
    }

    // The console with its panel, list, resize area, auto-open buttons, user id and drag handle.
    template <typename T>
    void Build(const std::string& key) {
        platform::ui::defineUITemplate(key, [](platform::TemplateContext& ctx, Object& root) {
            rectOf(root)->setSizeDelta(Vec2(1000, 1000));
            auto* console = root.add<T>();
            Object* panel = platform::ui::createUIObject("Panel", &root.transform());
            console->consoleParent = panel;
            Object* list = platform::ui::createUIObject("List", &panel->transform());
            rectOf(*list)->setSizeDelta(Vec2(400, 300));
            Object* viewport = platform::ui::createUIObject("Viewport", &list->transform());
            rectOf(*viewport)->setAnchorMin(Vec2(0, 0));
            rectOf(*viewport)->setAnchorMax(Vec2(1, 1));
            rectOf(*viewport)->setSizeDelta(Vec2(0, 0));
            Object* content = platform::ui::createUIObject("Content", &viewport->transform());
            rectOf(*content)->setAnchorMin(Vec2(0, 1));
            rectOf(*content)->setAnchorMax(Vec2(1, 1));
            rectOf(*content)->setPivot(Vec2(0.5f, 1));
            content->add<platform::ui::VerticalLayout>()->setForceExpandHeight(false);
            auto* scroll = list->add<DebugConsoleScrollRect>();
            scroll->setContent(rectOf(*content));
            scroll->setViewport(rectOf(*viewport));
            scroll->setMovementType(platform::ui::MovementType::Unrestricted);
            scroll->useDynamicSlotHeights = true;
            Object* entry = platform::templates().instantiate("Entry.template", &list->transform());
            entry->setActive(false);
            scroll->elementTemplate = entry->get<DebugConsoleLogEntry>();
            scroll->numElementsPerSpawn = 2;
            console->scroll = scroll;
            console->resizeArea = rectOf(*platform::ui::createUIObject("Resize", &panel->transform()));
            console->autoOpenButton_On = platform::ui::createUIObject("AutoOn", &panel->transform());
            console->autoOpenButton_Off = platform::ui::createUIObject("AutoOff", &panel->transform());
            Object* label = platform::ui::createUIObject("UserId", &panel->transform());
            console->userIdLabel = label->add<platform::ui::Text>();
            Object* notice = platform::ui::createUIObject("UserIdCopied", &panel->transform());
            console->userIdCopiedNotif = notice->add<FadeOutOnEnable>();
            console->userIdCopiedNotif->canvasGroup = notice->add<platform::ui::CanvasGroup>();
            notice->setActive(false);
            Object* handle = platform::ui::createUIObject("Handle", &root.transform());
            rectOf(*handle)->setSizeDelta(Vec2(200, 100));
            handle->add<platform::ui::Image>();
            handle->add<OnUIDrag>()->OnDragPos.addPersistent([console](Vec2 p) { console->OnDragResize(p); });
            (void)ctx;
        });
    }

    Object* Canvas() {
        platform::createObject("EventSystem")->add<platform::ui::EventSystem>();
        Object* canvas = platform::ui::createUIObject("Canvas");
        canvas->add<platform::ui::Canvas>();
        return canvas;
    }
    LiveDebugConsole* Live() {
        Object* o = instantiate("LiveConsole.template", &Canvas()->transform());
        auto* console = o->get<LiveDebugConsole>();
        console->Initialize();
        return console;
    }
    std::vector<std::string> Messages(const DebugConsole::LogList& list) {
        std::vector<std::string> out;
        for (const auto& log : list) out.push_back(log->message);
        return out;
    }
};

TEST_F(DebugConsoleTest, AConsoleInATemplateIsGoneAtCreationAndLoggingShowsNothing) {
    Object* o = instantiate("DebugConsole_VProc.template", &Canvas()->transform());
    EXPECT_TRUE(o->isDestroyed());
    EXPECT_EQ(DebugConsole::Instance.get(), nullptr);
    step();
    EXPECT_EQ(find("Canvas/DebugConsole_VProc(Clone)"), nullptr);

    auto old = std::make_shared<RecordingHandler>();
    old->calls = &calls;
    DebugLogHandler handler(old);
    const platform::base::FormatArg args[] = {42};
    handler.LogFormat(LogType::Error, nullptr, "failed {0}", args);
    handler.LogException(std::runtime_error("boom"), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"failed 42 (0 errors)", "boom (0 errors)"}));
    DebugLogHandler alone(nullptr);
    alone.LogFormat(LogType::Log, nullptr, "quiet", {});
    logs().expectNoErrors();
}

TEST_F(DebugConsoleTest, ALiveConsoleKeepsTheNewestMessagesOfEachKindAndOpensItsErrorView) {
    LiveDebugConsole* console = Live();
    EXPECT_EQ(DebugConsole::Instance.get(), console);
    console->SetDisplayInfo();
    auto old = std::make_shared<RecordingHandler>();
    old->calls = &calls;
    DebugLogHandler handler(old);
    for (int i = 0; i <= 100; ++i) {
        const platform::base::FormatArg args[] = {i};
        handler.LogFormat(LogType::Error, nullptr, "Error {0}", args);
    }
    // The replaced handler hears of each message before the console records it.
    EXPECT_EQ(calls.front(), "Error 0 (0 errors)");
    EXPECT_EQ(calls.back(), "Error 100 (100 errors)");
    ASSERT_EQ(console->Errors()->size(), 100u);
    EXPECT_EQ((*console->Errors())[0]->message, "eError 100");
    EXPECT_EQ((*console->Errors())[1]->message, "eError 1");
    EXPECT_EQ((*console->Errors())[99]->message, "eError 99");
    // An error opens the error view of a hidden console that opens automatically.
    EXPECT_EQ(console->CurrentViewState(), DebugConsole::ViewState::ERROR);
    EXPECT_FALSE(console->AutoRefresh());
    EXPECT_TRUE(console->IsPendingOpen());
    // The list shows the error buffer, one slot per stored message (laid out now, as the frame would).
    platform::ui::rebuildLayoutNow(*console->scroll->content());
    step();
    EXPECT_FALSE(console->IsPendingOpen());
    EXPECT_FALSE(console->IsVisible());
    const auto& slots = console->scroll->ElementSlots();
    ASSERT_EQ(slots.size(), 100u);
    ASSERT_GE(slots[0].referencedElementIndex, 0);
    DebugConsoleLogEntry* top =
        console->scroll->SpawnedElements()[size_t(slots[0].referencedElementIndex)].get();
    EXPECT_EQ(top->textArea->text(), "Error 100");
    EXPECT_EQ(slots[99].referencedElementIndex, -1);

    handler.LogFormat(LogType::Warning, nullptr, "careful {0}",
                      std::array<platform::base::FormatArg, 1>{"x"});
    handler.LogFormat(LogType::Log, nullptr, "plain", {});
    handler.LogFormat(LogType::Assert, nullptr, "dropped", {});
    handler.LogException(std::runtime_error("{0} is not a format"), nullptr);
    EXPECT_EQ(Messages(*console->Warnings()), (std::vector<std::string>{"wcareful x"}));
    EXPECT_EQ(Messages(*console->Logs()), (std::vector<std::string>{"iplain"}));
    EXPECT_EQ((*console->Errors())[1]->message, "e{0} is not a format");

    console->maxLogStorage = 2;
    console->Clear();
    EXPECT_TRUE(console->Errors()->empty());
    EXPECT_FALSE(console->scroll->ElementSlots()[0].spawnedSlot->object().activeSelf());
    for (const char* text : {"a", "b", "c"}) console->NotifyLog(LogType::Log, nullptr, text);
    EXPECT_EQ(Messages(*console->Logs()), (std::vector<std::string>{"ic", "ib"}));
}

TEST_F(DebugConsoleTest, LogEntriesShowTheMessageWithoutItsLetterTheTimeAndTheTypeTint) {
    clock().freezeUtc(true);
    clock().setLocalOffset(platform::base::TimeSpan::fromHours(2));
    clock().setUtc(platform::base::DateTime(2024, 3, 9, 13, 4, 5, 7, platform::base::DateTimeKind::Utc));
    Object* o = instantiate("Entry.template", &Canvas()->transform());
    auto* entry = o->get<DebugConsoleLogEntry>();
    auto* stripe = entry->coloredImages[0].get();
    struct Case {
        std::string message;
        std::string shown;
        platform::Color tint;
    };
    const platform::Color unchanged(0.1f, 0.2f, 0.3f, 0.4f);
    const std::string longText(500, 'x');
    std::vector<Case> cases = {
        {"eDisk full", "Disk full", platform::Color(1, 0, 0, 1)},
        {"wLow memory", "Low memory", platform::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)},
        {"iHello", "Hello", platform::Color(1, 1, 1, 1)},
        {"xOdd", "Odd", unchanged},
        {"e" + longText, longText.substr(0, 300), platform::Color(1, 0, 0, 1)},
        {"", "", unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 12));
        stripe->setColor(unchanged);
        entry->SetData(std::make_shared<StoredLog>(c.message));
        EXPECT_EQ(entry->textArea->text(), c.shown);
        EXPECT_EQ(stripe->color(), c.tint);
        EXPECT_EQ(entry->timestampLabel->text(), "03:04:05\n007");
    }
    entry->SetData(nullptr);  // ignored
    EXPECT_EQ(entry->Data()->message, "");
    // Long texts wrap and raise the height above the minimum.
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word ";
    entry->SetData(std::make_shared<StoredLog>("i" + words));
    EXPECT_GT(entry->GetHeight(), 82.0f);
    EXPECT_FLOAT_EQ(entry->GetHeight(), entry->textArea->preferredHeight());
    entry->SetData(std::make_shared<StoredLog>("eshort"));
    EXPECT_FLOAT_EQ(entry->GetHeight(), 82.0f);
}

TEST_F(DebugConsoleTest, CopyingShowsANoticeThatFadesOutOverItsFadeTime) {
    setFrameDelta(0.25);
    Object* o = instantiate("Entry.template", &Canvas()->transform());
    auto* entry = o->get<DebugConsoleLogEntry>();
    entry->SetData(std::make_shared<StoredLog>("eDisk full"));
    entry->OnCopy();
    EXPECT_EQ(platform::services::clipboard().text(), "eDisk full");
    FadeOutOnEnable* notice = entry->copiedNotif.get();
    EXPECT_TRUE(notice->object().activeSelf());
    EXPECT_FLOAT_EQ(notice->canvasGroup->alpha(), 1.0f);
    step(2);
    EXPECT_FLOAT_EQ(notice->canvasGroup->alpha(), 0.5f);
    step(2);
    EXPECT_FLOAT_EQ(notice->canvasGroup->alpha(), 0.0f);
    notice->Onable();
    EXPECT_FLOAT_EQ(notice->canvasGroup->alpha(), 1.0f);
    notice->fadeTime = 0.0f;
    step();
    EXPECT_FLOAT_EQ(notice->canvasGroup->alpha(), 0.0f);
}

TEST_F(DebugConsoleTest, TheLiveConsolesControlsResizeRememberAndCopy) {
    LiveDebugConsole* console = Live();
    console->SetAutoOpen(false);
    EXPECT_EQ(platform::io::prefs().getInt(DebugConsole::PREF_AUTO_OPEN, -1), 0);
    EXPECT_FALSE(console->autoOpenButton_On->activeSelf());
    EXPECT_TRUE(console->autoOpenButton_Off->activeSelf());
    console->NotifyLog(LogType::Error, nullptr, "no auto-open");
    EXPECT_FALSE(console->IsPendingOpen());
    console->SetAutoOpen(true);
    EXPECT_EQ(platform::io::prefs().getInt(DebugConsole::PREF_AUTO_OPEN, -1), 1);
    EXPECT_TRUE(console->autoOpenButton_On->activeSelf());
    EXPECT_FALSE(console->autoOpenButton_Off->activeSelf());

    // The panel's top stays between 100 below the top and 100 above the bottom of the 1000 high console.
    std::vector<std::pair<float, float>> resizes = {{300, -300}, {50, -100}, {5000, -900}, {-20, -100}};
    for (const auto& [height, top] : resizes) {
        console->SetResize(height);
        EXPECT_EQ(console->resizeArea->anchorMax(), Vec2(1, 1));
        EXPECT_FLOAT_EQ(console->resizeArea->offsetMax().y, top) << height;
        EXPECT_FLOAT_EQ(console->resizeArea->offsetMax().x, 0.0f);
        EXPECT_FLOAT_EQ(platform::io::prefs().getFloat(DebugConsole::PREF_RESIZE), height);
    }
    // Dragging the handle to a quarter of the screen's height from the bottom leaves 750 above.
    const float screenHeight = float(platform::render::Screen::height());
    ASSERT_TRUE(ui().drag("Canvas/LiveConsole(Clone)/Handle", Vec2(0, -screenHeight / 4)));
    EXPECT_NEAR(console->resizeArea->offsetMax().y, -750.0f, 1e-3f);

    console->Refresh();
    EXPECT_EQ(ui().text("Canvas/LiveConsole(Clone)/Panel/UserId"), "<userid>");
    console->CopyUserID();
    EXPECT_EQ(platform::services::clipboard().text(), "<userid>");
    EXPECT_TRUE(console->userIdCopiedNotif->object().activeSelf());

    console->SetAutoRefresh(true);
    EXPECT_TRUE(console->AutoRefresh());
    console->CloseDebugConsole();
    EXPECT_FALSE(console->consoleParent->activeSelf());
    EXPECT_FALSE(console->IsVisible());
}

}  // namespace
