#pragma once
// The parameters of the character level curve; the record derives its level tables.

namespace kvo::zeph {

class XPDefinition;

class PopulateXPData {
public:
    static void Populate(XPDefinition& vo);

    PopulateXPData() = delete;
};

}  // namespace kvo::zeph
