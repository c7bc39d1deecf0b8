/*
 * Compares built segment rows with hand-written ones by bringing both into the form of a table
 * row. Built rows are converted slot by slot, table rows have their id runs written out, and one
 * function then compares the two field by field. The entry points differ in where the expected
 * side comes from: a table or a second built row. The counting function works on built rows alone
 * and gathers its totals in a single pass.
 */
#include "tests/game/content/segments/segment_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace kvo::zeph::test {

namespace {

// Reads the last two characters as a decimal number, so "05" gives 5. Text that is too short or
// has no number there throws std::invalid_argument.
int TwoDigitSuffix(std::string_view id) {
    if (id.size() < 2) throw std::invalid_argument("no number in " + std::string(id));
    return std::stoi(std::string(id.substr(id.size() - 2)));
}

}  // namespace

// Text without " to " is returned as a single id. For "a_01 to a_03" the prefix is "a_" and the
// result is a_01, a_02 and a_03. Both ends must have the same prefix, otherwise it throws; a last
// number below the first gives an empty list.
std::vector<std::string> ExpandIds(std::string_view text) {
    const auto to = text.find(" to ");
    if (to == std::string_view::npos) return {std::string(text)};
    const std::string_view first = text.substr(0, to);
    // Skips the four characters of " to ".
    const std::string_view last = text.substr(to + 4);
    const std::string_view prefix = first.substr(0, first.size() - 2);
    if (last.substr(0, last.size() - 2) != prefix)
        throw std::invalid_argument("bad run " + std::string(text));
    std::vector<std::string> ids;
    for (int n = TwoDigitSuffix(first); n <= TwoDigitSuffix(last); ++n) {
        // Puts back the leading zero that the conversion to a number drops.
        ids.push_back(std::string(prefix) + (n < 10 ? "0" : "") + std::to_string(n));
    }
    return ids;
}

// Joins the expansions in the order of the texts and keeps duplicates.
std::vector<std::string> ExpandIds(const std::vector<std::string>& texts) {
    std::vector<std::string> ids;
    for (const auto& text : texts) {
        for (auto& id : ExpandIds(text)) ids.push_back(std::move(id));
    }
    return ids;
}

bool SegmentTableSlot::operator==(const SegmentTableSlot&) const = default;

// Lets GoogleTest print a readable slot when a comparison fails.
std::ostream& operator<<(std::ostream& out, const SegmentTableSlot& slot) {
    out << slot.ids << ":";
    for (const auto& decorative : slot.decoratives) out << " " << decorative;
    return out;
}

namespace {

// The row as a table row, one slot per id; a slot stored under a key other than its id fails.
SegmentTableRow TableRowOf(const SegmentDefinition& row) {
    // The name stays empty because a built row has none; the comparison leaves that field out.
    SegmentTableRow values{"",
                           row.ID,
                           row.VisualTemplateID,
                           row.VirtualLength,
                           row.Type,
                           row.ValidNextSegments,
                           row.ValidHorizontalOffsets,
                           {}};
    for (const auto& [key, slot] : row.DecorativeSlots) {
        // Reported and skipped, so that the lines below can dereference the slot. The result is
        // then one slot short.
        if (!slot) {
            ADD_FAILURE() << row.ID << ": null slot " << key;
            continue;
        }
        EXPECT_EQ(slot->ID, key) << row.ID;
        values.slots.push_back({slot->ID, slot->ValidDecoratives});
    }
    return values;
}

// The runs written out, one slot per id.
SegmentTableRow Expanded(const SegmentTableRow& row) {
    // Copies the row and rewrites just its slots. An entry with a run of six ids becomes six
    // slots, each with its own copy of the expanded decoratives.
    SegmentTableRow expanded = row;
    expanded.slots.clear();
    for (const auto& slot : row.slots) {
        for (const auto& id : ExpandIds(slot.ids))
            expanded.slots.push_back({id, ExpandIds(slot.decoratives)});
    }
    return expanded;
}

// Floats are compared exactly, and lists in order. A different number of slots is reported without
// stopping, and the loop ends at the shorter list, so the slots both sides have are still
// compared.
void ExpectEqual(const SegmentTableRow& row, const SegmentTableRow& expected) {
    EXPECT_EQ(row.id, expected.id);
    EXPECT_EQ(row.visualTemplateID, expected.visualTemplateID);
    EXPECT_EQ(row.virtualLength, expected.virtualLength);
    EXPECT_EQ(row.type, expected.type);
    EXPECT_EQ(row.validNextSegments, expected.validNextSegments);
    EXPECT_EQ(row.validHorizontalOffsets, expected.validHorizontalOffsets);
    EXPECT_EQ(row.slots.size(), expected.slots.size());
    for (size_t i = 0; i < row.slots.size() && i < expected.slots.size(); ++i) {
        EXPECT_EQ(row.slots[i], expected.slots[i]) << "slot " << i;
    }
}

}  // namespace

void ExpectRowMatches(const SegmentDefinition& row, const SegmentTableRow& expected) {
    ExpectEqual(TableRowOf(row), Expanded(expected));
}

void ExpectSameRow(const SegmentDefinition& row, const SegmentDefinition& expected) {
    ExpectEqual(TableRowOf(row), TableRowOf(expected));
}

SegmentList Build(PopulateFn populate) {
    SegmentList list;
    populate(list);
    return list;
}

void ExpectTableRow(PopulateFn populate, const std::vector<SegmentTableRow>& table, size_t index) {
    const SegmentList list = Build(populate);
    // Guards the index below: with a row missing, the last index would read past the end of the
    // list.
    ASSERT_EQ(list.size(), table.size());
    ExpectRowMatches(*list[index], table[index]);
}

// Expects no null rows or slots, as it dereferences them unchecked. Decorative lists count as
// equal only with the same entries in the same order.
SegmentTotals CountTotals(const SegmentList& rows) {
    SegmentTotals totals;
    std::map<std::string, std::vector<std::string>> listOfSlotID;
    std::set<std::string> decoratives;
    std::set<std::vector<std::string>> lists;
    for (const auto& row : rows) {
        ++totals.rows;
        totals.successorEntries += row->ValidNextSegments.size();
        totals.offsets += row->ValidHorizontalOffsets.size();
        for (const auto& [key, slot] : row->DecorativeSlots) {
            ++totals.slotRecords;
            totals.decorativeEntries += slot->ValidDecoratives.size();
            decoratives.insert(slot->ValidDecoratives.begin(), slot->ValidDecoratives.end());
            lists.insert(slot->ValidDecoratives);
            // emplace leaves an existing entry alone, so each later list is compared with the
            // first one seen for that id. One difference clears the flag for good: the front slot
            // of the thin and the thick pirate ship is such a case.
            auto [known, added] = listOfSlotID.emplace(key, slot->ValidDecoratives);
            if (!added && known->second != slot->ValidDecoratives) totals.slotIDsKeepTheirList = false;
        }
    }
    totals.distinctSlotIDs = listOfSlotID.size();
    totals.distinctDecoratives = decoratives.size();
    totals.distinctDecorativeLists = lists.size();
    return totals;
}

}  // namespace kvo::zeph::test
