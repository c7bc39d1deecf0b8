#pragma once
// Segment rows as the content tables write them, and the checks of built rows against them.
//
// Ids may be written as a run, "prefix_01 to prefix_08": every two-digit number from the first to
// the last, rising.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "run/definitions/segment_definition.hpp"

namespace kvo::zeph::test {

using SegmentList = std::vector<std::shared_ptr<SegmentDefinition>>;

// One slot id (or a run of them), all with the same decoratives (each entry may be a run too).
struct SegmentTableSlot {
    std::string ids;
    std::vector<std::string> decoratives;
    bool operator==(const SegmentTableSlot&) const;
};
std::ostream& operator<<(std::ostream& out, const SegmentTableSlot& slot);

struct SegmentTableRow {
    const char* name;  // test name
    std::string id;
    std::string visualTemplateID;
    float virtualLength;
    SegmentType type;
    std::vector<std::string> validNextSegments;
    std::vector<float> validHorizontalOffsets;
    std::vector<SegmentTableSlot> slots;
};

// The ids a single id or a run stands for.
std::vector<std::string> ExpandIds(std::string_view text);
std::vector<std::string> ExpandIds(const std::vector<std::string>& texts);

// Every field of the row, every slot in order with its key, id and decoratives.
void ExpectRowMatches(const SegmentDefinition& row, const SegmentTableRow& expected);
// The same for two built rows.
void ExpectSameRow(const SegmentDefinition& row, const SegmentDefinition& expected);

using PopulateFn = void (*)(SegmentList&);
// A new list filled by the builder.
SegmentList Build(PopulateFn populate);
// The builder gives exactly the table's rows, and its row at index matches the table's.
void ExpectTableRow(PopulateFn populate, const std::vector<SegmentTableRow>& table, size_t index);
// Names the cases of a row test (parameter: row index) after the table's rows.
inline auto RowNames(const std::vector<SegmentTableRow>& table) {
    return
        [&table](const testing::TestParamInfo<size_t>& info) { return std::string(table[info.param].name); };
}

struct SegmentTotals {
    size_t rows = 0;
    size_t successorEntries = 0;
    size_t offsets = 0;
    size_t slotRecords = 0;
    size_t distinctSlotIDs = 0;
    size_t decorativeEntries = 0;
    size_t distinctDecoratives = 0;
    // Distinct decorative lists, and whether every slot id comes with one list only.
    size_t distinctDecorativeLists = 0;
    bool slotIDsKeepTheirList = true;
};
SegmentTotals CountTotals(const SegmentList& rows);

}  // namespace kvo::zeph::test
