#include <gtest/gtest.h>

#include "framework/gui/event_trigger_helper.hpp"
#include "framework/gui/gui_input_field.hpp"
#include "framework/gui/input_submit_detector.hpp"
#include "gui_test_fixture.hpp"
#include "platform/core/templates.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_templates.hpp"

using namespace platform;
using namespace velmo::gui::controls;
using input::InputControl;
using input::Key;
using velmo::gui::input::InputSubmitDetector;
using velmo::gui::util::EventTriggerHelper;

namespace {

const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);
const Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);

class GuiInputFieldTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        for (bool marker : {true, false}) {
            ui::defineUITemplate(marker ? "Field_VProc.template" : "Bare_VProc.template",
                                 [marker](TemplateContext&, Object& o) {
                                     ui::rectOf(o)->setSizeDelta(Vec2(300, 80));
                                     o.add<ui::Image>()->setColor(kGrey);
                                     o.add<ui::InputField>();
                                     auto* field = o.add<GuiInputField>();
                                     field->SetErrorColor(Color::red);
                                     if (marker)
                                         field->SetInputError(ui::createUIObject("Error", &o.transform()));
                                 });
        }
    }
    GuiInputField* make(bool marker = true) {
        Object* o = templates().instantiate(marker ? "Field_VProc.template" : "Bare_VProc.template",
                                            &root->transform());
        o->setName("Field");
        auto* field = o->get<GuiInputField>();
        field->OnSelected.add([this](void*, const GuiInteractionEventArgs&) { log.push_back("selected"); });
        field->OnDeselected.add(
            [this](void*, const GuiInteractionEventArgs&) { log.push_back("deselected"); });
        field->OnSubmitted.add([this, field](void* sender, const GuiInteractionEventArgs& args) {
            EXPECT_EQ(sender, static_cast<void*>(field));
            log.push_back(args.EventData ? "submitted" : "submitted by key");
        });
        return field;
    }
    static Color colour(GuiInputField* f) { return f->sceneObject().get<ui::Image>()->color(); }
    void press(Key k) {
        InputControl::keyDown(k);
        step();
        InputControl::keyUp(k);
        step();
    }
};

TEST_F(GuiInputFieldTest, CreationTakesTheImageColourAndHasErrorSwitchesColourAndMarker) {
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "with marker" : "without marker");
        GuiInputField* f = make(marker);
        Object* error = f->InputError();
        EXPECT_EQ(error != nullptr, marker);
        if (error) {
            EXPECT_FALSE(error->activeSelf()) << "hidden at creation";
        }
        EXPECT_EQ(f->ActiveColor(), kGrey);
        EXPECT_EQ(f->Input(), f->sceneObject().get<ui::InputField>());

        f->SetHasError(true);
        EXPECT_TRUE(f->HasError());
        EXPECT_EQ(colour(f), Color::red);
        if (error) {
            EXPECT_TRUE(error->activeSelf());
        }
        f->SetHasError(false);
        EXPECT_EQ(colour(f), kGrey);
        if (error) {
            EXPECT_FALSE(error->activeSelf());
        }
        f->Dispose();
        step();
    }
}

TEST_F(GuiInputFieldTest, SelectingClearsTheErrorBeforeShowingTheActiveColourAndDeselectingRestoresIt) {
    GuiInputField* f = make();
    f->SetActiveColor(kBlue);
    f->SetHasError(true);
    events().setSelected(&f->sceneObject());
    EXPECT_FALSE(f->HasError());
    EXPECT_FALSE(f->InputError()->activeSelf());
    EXPECT_EQ(colour(f), kBlue);
    events().setSelected(nullptr);
    EXPECT_EQ(colour(f), kGrey);
    EXPECT_EQ(log, (std::vector<std::string>{"selected", "deselected"}));
}

TEST_F(GuiInputFieldTest, TypingSubmitsThroughTheEventSystemAndEndsTheKeyWatch) {
    GuiInputField* f = make();
    ASSERT_TRUE(ui().type("Canvas/Field", "abc"));
    EXPECT_EQ(f->Input()->text(), "abc");
    EXPECT_EQ(log, (std::vector<std::string>{"selected", "submitted"}));
    press(Key::Return);
    EXPECT_EQ(log.size(), 2u) << "keys are ignored until the field is selected again";
}

TEST_F(GuiInputFieldTest, SubmitKeysSubmitOnceWhileSelectedWithNoEventData) {
    GuiInputField* f = make();
    for (Key k : {Key::Tab, Key::KeypadEnter, Key::Return}) {
        SCOPED_TRACE(std::string(input::keyName(k)));
        log.clear();
        events().setSelected(&f->sceneObject());
        press(Key::A);
        press(k);
        press(k);
        events().setSelected(nullptr);
        press(k);
        EXPECT_EQ(log, (std::vector<std::string>{"selected", "submitted by key", "deselected"}));
    }
}

TEST_F(GuiInputFieldTest, DisposingFromAKeySubmitIsSafe) {
    GuiInputField* f = make();
    Ref<Object> obj(&f->sceneObject());
    f->OnSubmitted.add([f](void*, const GuiInteractionEventArgs&) { f->Dispose(); });
    events().setSelected(&f->sceneObject());
    press(Key::Return);
    EXPECT_FALSE(obj);
    press(Key::Return);
    EXPECT_EQ(log, (std::vector<std::string>{"selected", "submitted by key"}));
}

class InputSubmitDetectorTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        scope = box("Form", root, Vec2(0), Vec2(400, 400), false);
        first = box("First", scope, Vec2(0, 50), Vec2(300, 60))->add<ui::InputField>();
        Object* hidden = box("Hidden", scope, Vec2(0, -50), Vec2(300, 60));
        second = hidden->add<ui::InputField>();
        hidden->setActive(false);
        detector = createObject("Detector")->add<InputSubmitDetector>();
        detector->SetScope(&scope->transform());
        detector->OnSubmit.add([this](void* sender, const velmo::EventArgs&) {
            EXPECT_EQ(sender, static_cast<void*>(detector));
            submits.push_back(frame());
        });
    }
    Object* scope = nullptr;
    ui::InputField* first = nullptr;
    ui::InputField* second = nullptr;
    InputSubmitDetector* detector = nullptr;
    std::vector<int64_t> submits;
};

TEST_F(InputSubmitDetectorTest, AnEnterKeyReleaseRaisesOnSubmitOneFrameLater) {
    for (Key k : {Key::Return, Key::KeypadEnter}) {
        submits.clear();
        InputControl::keyDown(k);
        step();
        InputControl::keyUp(k);
        step();
        int64_t released = frame();
        EXPECT_TRUE(submits.empty());
        step(3);
        EXPECT_EQ(submits, std::vector<int64_t>{released + 1});
    }
    InputControl::keyUp(Key::Tab);
    step(3);
    EXPECT_EQ(submits.size(), 1u) << "Tab is not a submit key here";
}

TEST_F(InputSubmitDetectorTest, TrackedLineBreaksAreSwallowedCloseTheKeyboardAndGiveOneSubmit) {
    detector->TrackLinebreakChar();
    EXPECT_TRUE(second->onValidateInput) << "inactive fields are tracked too";
    first->activate();
    ASSERT_TRUE(first->keyboard().active);
    first->typeText("a\nb\r");
    EXPECT_EQ(first->text(), "ab");
    EXPECT_FALSE(first->keyboard().active);
    int64_t noticed = frame();
    step(3);
    EXPECT_EQ(submits, std::vector<int64_t>{noticed + 1}) << "the second line break was pending";

    detector->UnTrackLinebreakChar();
    first->typeText("\n");
    EXPECT_EQ(first->text(), "ab\n");
    step(2);
    EXPECT_EQ(submits.size(), 1u);
}

TEST_F(InputSubmitDetectorTest, AFinishedOnScreenKeyboardDefersASubmit) {
    first->activate();
    detector->CheckInputsForKeyboardSubmit();
    step(2);
    EXPECT_TRUE(submits.empty()) << "still typing";
    first->keyboard().status = ui::TouchKeyboard::Status::Done;
    detector->CheckInputsForKeyboardSubmit();
    step(2);
    EXPECT_EQ(submits.size(), 1u);
}

TEST_F(InputSubmitDetectorTest, APendingNotificationDiesWithTheDetector) {
    detector->TrackLinebreakChar();
    first->typeText("\n");
    detector->Dispose();
    step(3);
    EXPECT_TRUE(submits.empty());
    first->typeText("\n");
    EXPECT_EQ(first->text(), "\n") << "a dead detector lets characters through";
}

class EventTriggerHelperTest : public gui_test::GuiTest {};

TEST_F(EventTriggerHelperTest, AddingTwiceReusesTheEntryAndAClickReachesBothListeners) {
    Object* o = box("Target", root, Vec2(0), Vec2(100, 100));
    EventTriggerHelper::AddListener(*o, ui::EventTriggerType::PointerClick,
                                    [&](ui::BaseEventData&) { log.push_back("a"); });
    EventTriggerHelper::AddListener(*o, ui::EventTriggerType::PointerClick,
                                    [&](ui::BaseEventData&) { log.push_back("b"); });
    EventTriggerHelper::AddListener(*o, ui::EventTriggerType::PointerDown,
                                    [&](ui::BaseEventData&) { log.push_back("down"); });
    auto* trigger = o->get<ui::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(o->getAll<ui::EventTrigger>().size(), 1u);
    EXPECT_EQ(trigger->triggers().size(), 2u);
    ASSERT_TRUE(ui().click("Canvas/Target"));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "a", "b"}));
}

TEST_F(EventTriggerHelperTest, RemovingCleansUpEntriesWithoutPersistentListenersEvenWithRuntimeOnesLeft) {
    struct Case {
        const char* name;
        bool cleanUp;
        bool persistent;
        size_t entriesLeft;
    };
    const Case cases[] = {
        {"clean-up", true, false, 0}, {"no clean-up", false, false, 1}, {"persistent", true, true, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Object* o = createObject("Target");
        auto* trigger = o->add<ui::EventTrigger>();
        if (k.persistent)
            trigger->addEntry(ui::EventTriggerType::Select)->callback.addPersistent([](ui::BaseEventData&) {
            });
        auto t1 = EventTriggerHelper::AddListener(*trigger, ui::EventTriggerType::Select,
                                                  [](ui::BaseEventData&) {});
        EventTriggerHelper::AddListener(*trigger, ui::EventTriggerType::Select, [](ui::BaseEventData&) {});
        EventTriggerHelper::RemoveListener(*o, ui::EventTriggerType::Submit, t1, k.cleanUp);
        EXPECT_EQ(trigger->triggers().size(), 1u) << "no entry of that kind: nothing changes";
        EventTriggerHelper::RemoveListener(*o, ui::EventTriggerType::Select, t1, k.cleanUp);
        ASSERT_EQ(trigger->triggers().size(), k.entriesLeft);
        if (k.entriesLeft) {
            EXPECT_EQ(trigger->triggers()[0]->callback.runtimeCount(), 1);
        }
        destroy(o);
        step();
    }
}

TEST_F(EventTriggerHelperTest, RemovingFromAnObjectWithoutATriggerWarns) {
    Object* o = createObject("Plain");
    EventTriggerHelper::RemoveListener(*o, ui::EventTriggerType::PointerClick, {});
    EXPECT_TRUE(logs().contains("Game object Plain does not have an EventTrigger component"));
    EXPECT_EQ(o->get<ui::EventTrigger>(), nullptr);
}

}  // namespace
