#pragma once
// The steps every built-in segment table shares: one row made from its table values, and the
// numbered and lettered id runs the tables are written with.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/constants/segment_type.hpp"
#include "run/definitions/segment_definition.hpp"

namespace kvo::zeph {

class SegmentLayoutBuilder {
public:
    using Ids = std::vector<std::string>;
    using SegmentList = std::vector<std::shared_ptr<SegmentDefinition>>;

    struct Slot {
        std::string ID;
        Ids ValidDecoratives;
    };
    using Slots = std::vector<Slot>;

    // prefix + the two-digit number ("…_07").
    static std::string TwoDigit(std::string_view prefix, int number);
    // prefix + every two-digit number from first to last, rising.
    static Ids Numbered(std::string_view prefix, int first, int last);
    // prefix + every letter from first to last ("…_a", "…_b").
    static Ids Lettered(std::string_view prefix, char first, char last);
    // One slot per id, each offering the same decoratives.
    static Slots SlotsOf(const Ids& slotIDs, const Ids& decoratives);
    // The parts one after another.
    static Slots Join(std::initializer_list<Slots> parts);
    static Ids Join(std::initializer_list<Ids> parts);

    using Offsets = std::vector<float>;

    // Builds one table row, given in the columns' order, in records of its own and appends it to
    // the list. A slot id given twice throws std::invalid_argument; the rows appended before stay.
    static void Append(SegmentList& list, const std::string& id, const std::string& visualTemplateID,
                       float virtualLength, SegmentType type, const Ids& validNextSegments,
                       const Offsets& validHorizontalOffsets, const Slots& decorativeSlots);

    SegmentLayoutBuilder() = delete;
};

}  // namespace kvo::zeph
