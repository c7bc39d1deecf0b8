#pragma once
// The credits tree shown by the credits screen.

namespace kvo::zeph {

class CreditsData;

class PopulateCreditsData {
public:
    // Appends the four headers with their sub-headers and lines.
    static void Populate(CreditsData& target);

    PopulateCreditsData() = delete;
};

}  // namespace kvo::zeph
