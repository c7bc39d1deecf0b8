/*
 * Tests the record behind the generic dialog without opening a dialog. A table pairs each builder
 * call with a reader that turns the touched fields into one string, and a second test covers
 * chaining and disposal. The application must be running all the same, because builders that take
 * a key fetch their text from its locale manager at the moment of the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/locale/locale_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

using VO = ErrorGenericDataVO;

class ErrorGenericDataVOTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // next line would use an application that may not have been set up.
        if (HasFatalFailure()) return;
        // The tags show that the record keeps copy exactly as stored; upper-casing is left to the
        // dialog. KEY_NONE is never given any copy.
        app().m_LocaleManager->SetCopy("KEY_HELLO", "Hello <b>there</b>");
    }
};

TEST_F(ErrorGenericDataVOTest, BuildersSetTheirFieldsAndMarkMissingCopy) {
    // The marker carries the key in its middle and has a space at both ends, which the comparison
    // includes.
    const std::string missing = " !!! NO COPY !!! KEY_NONE !!! NO COPY !!! ";
    // Reducing the result to a string lets one comparison cover texts, numbers and flags alike.
    struct Case {
        const char* name;
        std::function<void(VO&)> build;
        std::function<std::string(const VO&)> read;
        std::string expected;
    };
    // In the results, + or - tells whether the matching flag is set, so AddInk(42) reads as "42+".
    // The number behind a button's text is its type, 0 for black and 1 for white. The raw rows
    // pass KEY_HELLO, a key that has copy, to prove that raw text is not looked up.
    const Case cases[] = {
        {"header key", [](VO& v) { v.AddHeaderKey("KEY_HELLO"); }, [](const VO& v) { return v.Header; },
         "Hello <b>there</b>"},
        {"header missing key", [](VO& v) { v.AddHeaderKey("KEY_NONE"); },
         [](const VO& v) { return v.Header; }, missing},
        {"title key", [](VO& v) { v.AddMessageTitleKey("KEY_NONE"); },
         [](const VO& v) { return v.MessageTitle; }, missing},
        {"body key", [](VO& v) { v.AddMessageBodyKey("KEY_HELLO"); },
         [](const VO& v) { return v.MessageBody; }, "Hello <b>there</b>"},
        {"header raw", [](VO& v) { v.AddHeaderRaw("KEY_HELLO"); }, [](const VO& v) { return v.Header; },
         "KEY_HELLO"},
        {"title raw", [](VO& v) { v.AddMessageTitleRaw("t"); }, [](const VO& v) { return v.MessageTitle; },
         "t"},
        {"body raw", [](VO& v) { v.AddMessageBodyRaw("b"); }, [](const VO& v) { return v.MessageBody; }, "b"},
        {"white copy button", [](VO& v) { v.AddWhiteButtonWithCopy("KEY_NONE", nullptr); },
         [](const VO& v) { return v.Buttons.at(0)->Text + "|" + std::to_string(int(v.Buttons.at(0)->Type)); },
         missing + "|1"},
        {"black copy button", [](VO& v) { v.AddBlackButtonWithCopy("KEY_HELLO", nullptr); },
         [](const VO& v) { return v.Buttons.at(0)->Text + "|" + std::to_string(int(v.Buttons.at(0)->Type)); },
         "Hello <b>there</b>|0"},
        {"raw buttons in order",
         [](VO& v) { v.AddBlackButtonRaw("no", nullptr)->AddWhiteButtonRaw("KEY_HELLO", nullptr); },
         [](const VO& v) {
             // Joins the buttons in list order, so a swapped order fails as well as a wrong type.
             // Every entry ends in a space, hence the one at the end of the expected text.
             std::string out;
             for (const auto& b : v.Buttons) out += b->Text + "/" + std::to_string(int(b->Type)) + " ";
             return out;
         },
         "no/0 KEY_HELLO/1 "},
        {"vuzez edir", [](VO& v) { v.AddVuzezEdir(1234567); },
         [](const VO& v) { return std::to_string(v.VuzezEdirAmount) + (v.ShouldShowVuzezEdir ? "+" : "-"); },
         "1234567+"},
        {"ink", [](VO& v) { v.AddInk(42); },
         [](const VO& v) { return std::to_string(v.InkAmount) + (v.ShouldShowInk ? "+" : "-"); }, "42+"},
        {"energy", [](VO& v) { v.AddEnergy(5); },
         [](const VO& v) { return std::to_string(v.EnergyRefillInkCost) + (v.ShouldShowEnergy ? "+" : "-"); },
         "5+"},
        {"sprite", [](VO& v) { v.AddDisplayedSprite("Lib", "Lookup", "Pic"); },
         [](const VO& v) {
             return v.SpriteLibrary + "," + v.SpriteLibraryLookUp + "," + v.SpriteName +
                    (v.ContainsSprite() ? "+" : "-");
         },
         "Lib,Lookup,Pic+"},
        {"offer card", [](VO& v) { v.AddOfferCard("iap_1", "Deal"); },
         [](const VO& v) {
             return v.OfferCardIAPID + "," + v.OfferCardHeader + (v.ContainsOfferCard() ? "+" : "-");
         },
         "iap_1,Deal+"},
        {"prestige changes nothing", [](VO& v) { v.AddPrestige(10); },
         [](const VO& v) {
             // With nothing set, the three texts are empty, the button count gives "0" and no flag
             // is on, which makes "0-".
             return v.Header + v.MessageTitle + v.MessageBody + std::to_string(v.Buttons.size()) +
                    (v.ContainsSprite() || v.ContainsOfferCard() || v.ShouldShowInk ||
                             v.ShouldShowVuzezEdir || v.ShouldShowEnergy
                         ? "+"
                         : "-");
         },
         "0-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row, so a flag or button set by one case cannot leak into the
        // next.
        std::shared_ptr<VO> vo = VO::Create();
        c.build(*vo);
        EXPECT_EQ(c.read(*vo), c.expected);
    }
}

TEST_F(ErrorGenericDataVOTest, BuildersChainOnOneRecordAndDisposalClearsTheButtons) {
    // A record made with its constructor also takes the application's copy.
    auto vo = std::make_shared<VO>();
    // The callback is empty but not null, so the checks at the end can see it being dropped.
    auto same = vo->AddHeaderKey("KEY_HELLO")->AddInk(3)->AddWhiteButtonRaw("a", [] {});
    // Compares pointers: the chain hands back the same record, not a copy.
    EXPECT_EQ(same, vo);
    EXPECT_EQ(vo->Header, "Hello <b>there</b>");
    // This second owner keeps the button alive when Dispose empties the list.
    std::shared_ptr<ErrorGenericButtonDataVO> button = vo->Buttons.at(0);
    vo->Dispose();
    EXPECT_TRUE(vo->Buttons.empty());
    // The button records are not disposed one by one.
    EXPECT_FALSE(button->IsDisposed());
    EXPECT_TRUE(button->Callback);
    // Disposing the button itself is what releases its callback, and with it whatever the callback
    // captured.
    button->Dispose();
    EXPECT_FALSE(button->Callback);
}

}  // namespace
}  // namespace kvo::zeph::test
