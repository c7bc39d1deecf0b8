#include <gtest/gtest.h>

#include <regex>

#include "framework/assets/asset_manager_util.hpp"
#include "framework/project/runtime_path_constants.hpp"
#include "platform/codec/json/json.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"

using namespace velmo;
using namespace velmo::test;
namespace json = platform::codec::json;

namespace {

class AssetRecordsTest : public AssetTest {};

TEST_F(AssetRecordsTest, PackageTypeTravelsAsTheIntegerMemberAndInternalFieldsStayOut) {
    auto external =
        json::decode<LibraryVO>(R"({"Key":"L","Packages":{"P":{"PackageLookupID":"L_P","Key":"P","Type":1,)"
                                R"("AssetArchive":{"BytesTotal":5,"VerificationHash":"42","Version":3},)"
                                R"("Assets":{"A":{"Key":"A","RelativePath":"a/path"}}},"Q":{"Key":"Q"}}})");
    ASSERT_TRUE(external.ok()) << external.error().message;
    const auto& p = *external->Packages.at("P");
    EXPECT_EQ(p.Type, AssetPackageTypeEnum::EXTERNAL);
    EXPECT_EQ(p.AssetArchive->VerificationHash, "42");
    EXPECT_EQ(p.AssetArchive->Version, 3);
    EXPECT_EQ(p.Assets.at("A")->RelativePath, "a/path");
    EXPECT_EQ(external->Packages.at("Q")->Type, AssetPackageTypeEnum::INTERNAL);
    EXPECT_EQ(external->Packages.items()[0].first, "P");

    PackageVO package = p;
    package.IsPrimedForDeletion = true;
    package.Assets.at("A")->RuntimePackageLookupID = "X";
    const std::string text = VAbstractDataVO::ToJSON(package);
    EXPECT_EQ(
        text,
        R"({"PackageLookupID":"L_P","Key":"P","Type":1,"AssetArchive":{"BytesTotal":5,"VerificationHash":"42",)"
        R"("Version":3},"Assets":{"A":{"Key":"A","RelativePath":"a/path"}}})");
}

TEST_F(AssetRecordsTest, ModeTextFileNamesPrimingAndSelection) {
    InitManager(/*twoX=*/true);
    const auto& mode = *AssetManager::Instance()->CurrentAssetMode();
    // The shared default list itself received the internal package.
    EXPECT_EQ(mode.PackageFallbackOrder, AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_2X);
    EXPECT_EQ(
        mode.ToString(),
        "[AssetModeVO] - AssetMultiplier: 2 PackageFallbackOrder: Package2X,PackageCommon,PackageVInternal");

    auto primed = AssetManagerUtil::PrimeLibraryVOForDeletion("L");
    ASSERT_EQ(primed->Packages.size(), 2u);
    EXPECT_EQ(primed->Packages.items()[0].first, "Package2X");
    EXPECT_EQ(primed->Packages.items()[1].first, "PackageCommon");
    const PackageVO& p = *primed->Packages.at("Package2X");
    EXPECT_TRUE(p.IsPrimedForDeletion);
    EXPECT_EQ(p.Type, AssetPackageTypeEnum::EXTERNAL);
    EXPECT_EQ(p.PackageLookupID, "L_Package2X_PENDING_DELETION");
    EXPECT_EQ(AssetManagerUtil::GetAssetArchiveCachedFileName(p), "L_Package2X_ANDROID.engine3d");
    EXPECT_EQ(AssetManagerUtil::GetAssetArchiveServerFileName(p),
              "L_Package2X_PENDING_DELETION_ANDROID_0.engine3d");

    // The mode's list filters; the library's own order is kept.
    auto library = MakeLibrary("L", {MakePackage("L", "PackageCommon", {}), MakePackage("L", "Package1X", {}),
                                     MakePackage("L", "Package2X", {})});
    library->IsPrimedForDeletion = true;
    auto selected = AssetManagerUtil::GetRelevantPackageVOs(library);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->Key, "PackageCommon");
    EXPECT_EQ(selected[1]->Key, "Package2X");
    EXPECT_EQ(selected[1]->LibraryVO.lock(), library);
    EXPECT_TRUE(selected[1]->IsPrimedForDeletion);

    EXPECT_EQ(AssetManagerUtil::SanitizeLoadedSceneObjectName("Card_VProc(Clone)"), "Card");
}

// The loaded-object name sanitizer removes what the project's regex removes, name for name.
class SanitizeLoadedSceneObjectNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SanitizeLoadedSceneObjectNameTest, MatchesTheProjectRegex) {
    const std::string name = GetParam();
    EXPECT_EQ(
        AssetManagerUtil::SanitizeLoadedSceneObjectName(name),
        std::regex_replace(name, project::RuntimePathConstants::REGEX_LoadedSceneObjectNameSanitizer, ""));
}

INSTANTIATE_TEST_SUITE_P(Names, SanitizeLoadedSceneObjectNameTest,
                         ::testing::Values("", "Plain", "Card_VProc(Clone)", "Coin_VProc(Clone)(Clone)",
                                           "_VProc", "(Clone)", "_V_VProcProc", "((Clone)Clone)", "_VPro",
                                           "(Clone", "a_VProcb(Clone)c_VProc", "_VProc_VProc(Clone)x",
                                           "Visual_Pickup_VProc.template", "__VProc", "x_", "x(", "((Clone)",
                                           "(_VProc(Clone)", "Name_With(Parts)"));

}  // namespace
