/*
 * Holds finished display values plus the flags that say which optional parts a dialog has. Callers
 * start with Create, chain Add calls that each write a few fields and return the same record, then
 * pass it on. Texts are resolved when added, so the fields never hold copy keys from the builders.
 * The currency and energy rows have explicit flags, while the picture and the offer card count as
 * present when their name or ID is not empty.
 */
#pragma once
// Describes a generic dialog: header, title, body, optional currency rows, picture or offer
// card, and buttons in the order added. Key builders look the text up as copy; a missing key
// shows the no-copy marker around the key.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_button_data_vo.hpp"
#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {
// A forward declaration is enough here, since the header only holds a shared_ptr to the class.
class LocaleManager;
}

namespace kvo::zeph {

// The shared_from_this base lets a builder return an owner that shares the existing reference
// count instead of starting a second one.
class ErrorGenericDataVO : public velmo::VAbstractDataVO,
                           public std::enable_shared_from_this<ErrorGenericDataVO> {
public:
    // The spaces at both ends keep the marker apart from the key it surrounds.
    static constexpr const char* NO_COPY_ERROR = " !!! NO COPY !!! ";

    // Takes the application's copy store when an application is running.
    ErrorGenericDataVO();
    static std::shared_ptr<ErrorGenericDataVO> Create();

    std::string Header;
    std::string MessageTitle;
    std::string MessageBody;
    std::string SpriteLibrary;
    std::string SpriteLibraryLookUp;
    std::string SpriteName;
    // Read each amount together with its flag: 0 is the default and also a value that can be
    // shown.
    int64_t VuzezEdirAmount = 0;
    bool ShouldShowVuzezEdir = false;
    int64_t InkAmount = 0;
    bool ShouldShowInk = false;
    // No builder sets these two flags; a caller that wants them assigns them directly.
    bool ShouldShowUserVuzezEdirDisplay = false;
    bool ShouldShowUserInkDisplay = false;
    int64_t EnergyRefillInkCost = 0;
    bool ShouldShowEnergy = false;
    std::string OfferCardIAPID;
    std::string OfferCardHeader;
    // A button's position here is its index in the dialog, so the order of the Add calls matters.
    std::vector<std::shared_ptr<ErrorGenericButtonDataVO>> Buttons;

    // Only the name decides; the two library fields may be filled without a picture being
    // reported.
    bool ContainsSprite() const { return !SpriteName.empty(); }
    // A header without an ID does not make an offer card.
    bool ContainsOfferCard() const { return !OfferCardIAPID.empty(); }

    std::string GetCopy(const std::string& copyKey) const;

    std::shared_ptr<ErrorGenericDataVO> AddHeaderKey(const std::string& copyKey);
    std::shared_ptr<ErrorGenericDataVO> AddMessageTitleKey(const std::string& copyKey);
    std::shared_ptr<ErrorGenericDataVO> AddMessageBodyKey(const std::string& copyKey);
    std::shared_ptr<ErrorGenericDataVO> AddHeaderRaw(const std::string& header);
    std::shared_ptr<ErrorGenericDataVO> AddMessageTitleRaw(const std::string& title);
    std::shared_ptr<ErrorGenericDataVO> AddMessageBodyRaw(const std::string& body);
    std::shared_ptr<ErrorGenericDataVO> AddWhiteButtonWithCopy(const std::string& copyKey,
                                                               std::function<void()> callback);
    std::shared_ptr<ErrorGenericDataVO> AddBlackButtonWithCopy(const std::string& copyKey,
                                                               std::function<void()> callback);
    std::shared_ptr<ErrorGenericDataVO> AddWhiteButtonRaw(const std::string& text,
                                                          std::function<void()> callback);
    std::shared_ptr<ErrorGenericDataVO> AddBlackButtonRaw(const std::string& text,
                                                          std::function<void()> callback);
    std::shared_ptr<ErrorGenericDataVO> AddVuzezEdir(int64_t amount);
    std::shared_ptr<ErrorGenericDataVO> AddInk(int64_t amount);
    std::shared_ptr<ErrorGenericDataVO> AddEnergy(int64_t inkCost);
    // Neither this nor AddOfferCard clears the other's fields, so a record can report both a
    // picture and an offer card.
    std::shared_ptr<ErrorGenericDataVO> AddDisplayedSprite(const std::string& spriteLibrary,
                                                           const std::string& spriteLibraryLookUp,
                                                           const std::string& spriteName);
    std::shared_ptr<ErrorGenericDataVO> AddOfferCard(const std::string& iapID, const std::string& header);
    std::shared_ptr<ErrorGenericDataVO> AddPrestige(int64_t prestigeReward);

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<ErrorGenericDataVO> self();
    // Null when no application was running at construction, and again after disposal.
    std::shared_ptr<velmo::LocaleManager> m_LocaleManager;
};

}  // namespace kvo::zeph
