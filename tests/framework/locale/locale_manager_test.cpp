#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/locale/locale_manager.hpp"
#include "framework/util/string_contextualizer.hpp"

using namespace velmo;

namespace {

TEST(LocaleManagerTest, AMissingKeyReadsAsTheKeyItself) {
    LocaleManager copy;
    EXPECT_EQ(copy.GetCopy("CP_NOT_THERE"), "CP_NOT_THERE");
    EXPECT_EQ(copy.GetCopy(""), "");
}

TEST(LocaleManagerTest, SetReplacesAndKeysAreCaseSensitive) {
    LocaleManager copy;
    copy.SetCopy("CP_TITLE", "Title");
    EXPECT_EQ(copy.GetCopy("CP_TITLE"), "Title");
    copy.SetCopy("CP_TITLE", "Other");
    EXPECT_EQ(copy.GetCopy("CP_TITLE"), "Other");
    EXPECT_EQ(copy.GetCopy("cp_title"), "cp_title");
    copy.SetCopy("CP_EMPTY", "");
    EXPECT_EQ(copy.GetCopy("CP_EMPTY"), "");
    EXPECT_EQ(copy.GetCopy("CP_TITLE", std::string(LocaleManager::DEFAULT_LOCALE)), "Other");
}

TEST(LocaleManagerTest, NamedLocalesAndAnUnknownId) {
    LocaleManager copy;
    auto french = std::make_shared<LocaleVO>();
    french->ID = "fr";
    copy.AddLocale(french);
    copy.SetCopy("CP_YES", "Oui", std::string("fr"));
    EXPECT_EQ(copy.GetCopy("CP_YES", std::string("fr")), "Oui");
    EXPECT_EQ(copy.GetCopy("CP_YES"), "CP_YES");
    EXPECT_EQ(french->GetCopy("CP_YES"), "Oui");
    EXPECT_THROW(copy.GetCopy("CP_YES", std::string("de")), std::out_of_range);
    EXPECT_THROW(copy.SetCopy("CP_YES", "Ja", std::string("de")), std::out_of_range);
}

TEST(LocaleManagerTest, ReplacingTheDefaultIdChangesTheMapOnly) {
    LocaleManager copy;
    copy.SetCopy("CP_A", "original");
    auto replacement = std::make_shared<LocaleVO>();
    replacement->ID = LocaleManager::DEFAULT_LOCALE;
    replacement->SetCopy("CP_A", "replacement");
    copy.AddLocale(replacement);
    EXPECT_EQ(copy.GetCopy("CP_A"), "original");
    EXPECT_EQ(copy.GetCopy("CP_A", std::string(LocaleManager::DEFAULT_LOCALE)), "replacement");
}

TEST(LocaleManagerTest, DisposalDisposesTheLocales) {
    auto copy = std::make_shared<LocaleManager>();
    auto extra = std::make_shared<LocaleVO>();
    extra->ID = "extra";
    extra->SetCopy("CP_X", "x");
    copy->AddLocale(extra);
    copy->Dispose();
    EXPECT_TRUE(extra->IsDisposed());
    EXPECT_EQ(extra->CopyLookup.size(), 0u);
    EXPECT_EQ(extra->Bindings(), nullptr);
    EXPECT_THROW(copy->GetCopy("CP_X"), std::logic_error);
}

TEST(LocaleManagerTest, CopyTextsCarryVariablesForTheContextualiser) {
    LocaleManager copy;
    copy.SetCopy("CP_BUILD_NUMBER", "Build {CV_BUILD_NUMBER} ({CV_UNKNOWN})");
    const std::string text = velmo::util::StringContextualizer::ParseVars(copy.GetCopy("CP_BUILD_NUMBER"),
                                                                          {{"CV_BUILD_NUMBER", "1.5.0"}});
    EXPECT_EQ(text, "Build 1.5.0 ({CV_UNKNOWN})");
}

}  // namespace
