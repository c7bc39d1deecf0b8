#pragma once
// Describes a changelog dialog: header, version line, body, an optional picture and buttons in
// the order added. Key builders look the text up as copy; a missing key shows the no-copy marker
// around the key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_button_data_vo.hpp"
#include "framework/data/v_abstract_data_vo.hpp"

namespace platform::render {
class Sprite;
}
namespace velmo {
class LocaleManager;
}

namespace kvo::zeph {

class ChangelogDataVO : public velmo::VAbstractDataVO, public std::enable_shared_from_this<ChangelogDataVO> {
public:
    static constexpr const char* NO_COPY_ERROR = " !!! NO COPY !!! ";

    // Takes the application's copy store when an application is running.
    ChangelogDataVO();
    static std::shared_ptr<ChangelogDataVO> Create();

    std::string Header;
    std::string VersionLabel;
    std::string Body;
    std::shared_ptr<platform::render::Sprite> DisplayedSprite;
    std::vector<std::shared_ptr<ErrorGenericButtonDataVO>> Buttons;

    bool ContainsSprite() const { return DisplayedSprite != nullptr; }

    std::string GetCopy(const std::string& copyKey) const;

    std::shared_ptr<ChangelogDataVO> AddHeaderKey(const std::string& copyKey);
    std::shared_ptr<ChangelogDataVO> AddVersionKey(const std::string& copyKey);
    std::shared_ptr<ChangelogDataVO> AddBodyKey(const std::string& copyKey);
    std::shared_ptr<ChangelogDataVO> AddHeaderRaw(const std::string& header);
    std::shared_ptr<ChangelogDataVO> AddVersionRaw(const std::string& version);
    std::shared_ptr<ChangelogDataVO> AddBodyRaw(const std::string& body);
    std::shared_ptr<ChangelogDataVO> AddDisplayedSprite(std::shared_ptr<platform::render::Sprite> sprite);
    std::shared_ptr<ChangelogDataVO> AddWhiteButtonWithCopy(const std::string& copyKey,
                                                            std::function<void()> callback);
    std::shared_ptr<ChangelogDataVO> AddBlackButtonWithCopy(const std::string& copyKey,
                                                            std::function<void()> callback);
    std::shared_ptr<ChangelogDataVO> AddWhiteButtonRaw(const std::string& text,
                                                       std::function<void()> callback);
    std::shared_ptr<ChangelogDataVO> AddBlackButtonRaw(const std::string& text,
                                                       std::function<void()> callback);

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<velmo::LocaleManager> m_LocaleManager;
};

}  // namespace kvo::zeph
