#pragma once
// Screens for the content tests: a controller that writes what happens to it into a journal,
// a second controller type, and a library "LibraryScreens" (built in) with the templates
//   "Screen" -> "Screen_VProc.template" (root: ScreenContent)
//   "Bare"   -> "Bare_VProc.template"   (root: no content component)
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/execute_action_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/content/abstract_content.hpp"
#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

namespace content_test {

using namespace velmo;

class ScreenContent : public AbstractContent {};

class ScreenController : public AbstractContentController {
public:
    ScreenController(std::vector<std::string>* journal, std::string name, std::string groupID = "Gui VIEW",
                     std::string templateID = "Screen",
                     std::vector<std::string> libraries = {"LibraryScreens"})
        : AbstractContentController(std::move(groupID), std::move(templateID), std::move(libraries)),
          m_Journal(journal),
          m_Name(std::move(name)) {}

    bool AutoPlayIn = true;
    bool AutoPlayOut = true;
    bool ClearOnInit = false;
    // Loading figure as the game's screens weigh it.
    float LoadProgress() const {
        return m_ContentTemplateLoadProgress * 0.1f + m_LibraryDownloadToDiskProgress * 0.8f +
               m_LibraryLoadIntoMemoryProgress * 0.1f;
    }
    float ProgressAtInit = -1.0f;

    void InitAfterTemplateLoadComplete() override {
        ProgressAtInit = LoadProgress();
        Write("init");
        if (ClearOnInit) ClearSelf();
    }
    void FinishPlayIn() { PlayInComplete(); }
    void FinishPlayOut() { PlayOutComplete(); }
    void RequestClear() { ClearSelf(); }

protected:
    void PreloadContentHook(SequentialCommand& sequence, LibraryHandle*) override {
        sequence.AppendCommand(std::make_shared<ExecuteActionCommand>([this] {
            Write(m_LibraryLoadIntoMemoryProgress == 1.0f && !m_Content ? "hook" : "hook too early");
        }));
    }
    void PlayIn() override {
        Write("play in");
        if (AutoPlayIn) PlayInComplete();
    }
    void InitAfterPlayInComplete() override { Write("ready"); }
    void PlayOut() override {
        Write(m_Content ? "play out" : "play out (loading)");
        if (AutoPlayOut) PlayOutComplete();
    }
    void DisposeSelf() override {
        Write("disposed");
        AbstractContentController::DisposeSelf();
    }

private:
    void Write(const std::string& what) { m_Journal->push_back(m_Name + " " + what); }
    std::vector<std::string>* m_Journal;
    std::string m_Name;
};

class OtherController : public ScreenController {
public:
    using ScreenController::ScreenController;
};

class ContentTest : public velmo::test::AssetTest {
protected:
    std::vector<std::string> journal;
    std::shared_ptr<ContentManager> manager;
    ContentGroup* group = nullptr;

    void registerContent() override {
        AssetTest::registerContent();
        registerBuiltInLibrary(
            engine().resources(), "InitialAssetLibraries/ANDROID/LibraryScreens",
            *velmo::test::MakeLibrary("LibraryScreens",
                                      {velmo::test::MakePackage("LibraryScreens", "Package1X",
                                                                {{"Screen", "Screen_VProc.template"},
                                                                 {"Bare", "Bare_VProc.template"}})}));
        engine().templates().define(
            "Screen_VProc.template",
            [](platform::TemplateContext&, platform::Object& root) { root.add<ScreenContent>(); });
        engine().templates().define("Bare_VProc.template",
                                    [](platform::TemplateContext&, platform::Object&) {});
    }

    void SetUp() override {
        AssetTest::SetUp();
        InitManager();
        manager = std::make_shared<ContentManager>();
        group = manager->CreateNewContentGroup(ContentGroupDataVO::Create("Gui VIEW"));
    }
    void TearDown() override {
        if (manager) manager->Dispose();
        manager = nullptr;
        AssetTest::TearDown();
    }

    std::shared_ptr<ScreenController> Make(const std::string& name) {
        return std::make_shared<ScreenController>(&journal, name);
    }
    std::shared_ptr<OtherController> MakeOther(const std::string& name) {
        return std::make_shared<OtherController>(&journal, name);
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : journal) {
            if (l == line) return true;
        }
        return false;
    }
    // Steps until the line is in the journal (at most 20 frames).
    void StepUntilLogged(const std::string& line) {
        for (int i = 0; i < 20 && !Logged(line); ++i) step();
        ASSERT_TRUE(Logged(line)) << line;
    }
};

}  // namespace content_test
