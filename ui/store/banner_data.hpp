#pragma once
// A store banner, by id in the app data: its picture, texts, section and tap action.
#include <memory>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "ui/store/banner_action.hpp"
#include "ui/store/banner_section.hpp"

namespace kvo::zeph {

class BannerData : public velmo::VAbstractDataVO {
public:
    std::string ID;
    bool ShowBanner = false;
    std::string SpriteId;
    std::string SpriteAtlasID;
    // Shown as written.
    std::string Message;
    std::string Header;
    std::string SubHeader;
    BannerSection Section = BannerSection::VuzezEdir;
    std::shared_ptr<BannerAction> Action;

    static void describe(platform::codec::json::Schema<BannerData>& s);
};

}  // namespace kvo::zeph
