#pragma once
// Editor-side settings of the app data; the running game never reads or writes them.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class AppDevelopmentSettingsVO : public velmo::VAbstractDataVO {
public:
    bool ShouldGenerateLocalAppDataAndBypassServer = false;

    static void describe(platform::codec::json::Schema<AppDevelopmentSettingsVO>& s);

private:
    static constexpr const char* FOLDER = "/../obj/ZEPHInternal/";
    static constexpr const char* FILE = "appdevvo.txt";
};

}  // namespace kvo::zeph
