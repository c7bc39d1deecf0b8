/*
 * Runs the four world builders on one list, in the order of the content build, and checks what
 * must hold across worlds rather than in one table. The combined rows must have unique ids,
 * successors within their own world and slot records of their own, and must survive a JSON round
 * trip. The same rows then go through the game definition, whose check has to accept them once and
 * reject a repeated builder call. The last test gives the layout builder a bad row directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/segments/populate_segments_city_data.hpp"
#include "content/segments/populate_segments_junkyard_data.hpp"
#include "content/segments/populate_segments_library_data.hpp"
#include "content/segments/populate_segments_pirate_data.hpp"
#include "content/segments/segment_layout_builder.hpp"
#include "platform/codec/json/json.hpp"
#include "run/definitions/game_definition.hpp"
#include "tests/game/content/segments/segment_table.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;

// The content build's order.
void PopulateAllWorlds(SegmentList& list) {
    PopulateSegmentsPirateData::Populate(list);
    PopulateSegmentsCityData::Populate(list);
    PopulateSegmentsJunkyardData::Populate(list);
    PopulateSegmentsLibraryData::Populate(list);
}

struct WorldBlock {
    std::string prefix;
    size_t rows;
};
// In build order, because the blocks are matched against consecutive rows of the list. The counts
// add up to 22.
const std::vector<WorldBlock> kWorldBlocks = {
    {"segment_pirate_", 7}, {"segment_city_", 7}, {"segment_junkyard_", 5}, {"segment_library_", 3}};

// Gives the matching prefix itself, so that two ids belong to the same world when their results
// are equal. An id with none of the four prefixes gives an empty string, which equals no block's
// prefix.
std::string WorldOf(const std::string& segmentID) {
    for (const auto& block : kWorldBlocks) {
        if (segmentID.starts_with(block.prefix)) return block.prefix;
    }
    return "";
}

TEST(SegmentLayoutsTest, AllFourWorldsInBuildOrderKeepTheRowInvariants) {
    SegmentList list;
    PopulateSegmentsPirateData::Populate(list);
    // Kept as text, since a copy of the list would share the row objects and change along with
    // them.
    const std::string pirateRows = json::encode(list);
    PopulateSegmentsCityData::Populate(list);
    PopulateSegmentsJunkyardData::Populate(list);
    PopulateSegmentsLibraryData::Populate(list);

    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(json::encode(SegmentList(list.begin(), list.begin() + 7)), pirateRows)
        << "later builders changed the rows in front of theirs";

    // Runs on across the blocks: pirate rows are 0 to 6, city 7 to 13, junkyard 14 to 18 and
    // library 19 to 21.
    size_t at = 0;
    for (const auto& block : kWorldBlocks) {
        for (size_t i = 0; i < block.rows; ++i, ++at) EXPECT_EQ(WorldOf(list[at]->ID), block.prefix) << at;
    }

    std::set<std::string> ids;
    // Holds addresses, not contents. A slot record used by two rows would be inserted once, and
    // the set would end up smaller than the count of slots.
    std::set<const void*> records;
    for (const auto& row : list) ids.insert(row->ID);
    EXPECT_EQ(ids.size(), list.size()) << "segment ids repeat";

    for (const auto& row : list) {
        EXPECT_FALSE(row->ValidNextSegments.empty()) << row->ID;
        for (const auto& next : row->ValidNextSegments) {
            EXPECT_TRUE(ids.contains(next)) << row->ID << " -> " << next;
            EXPECT_EQ(WorldOf(next), WorldOf(row->ID)) << row->ID << " -> " << next;
        }
        for (const auto& [slotID, slot] : row->DecorativeSlots) {
            EXPECT_FALSE(slot->ValidDecoratives.empty()) << row->ID << " " << slotID;
            records.insert(slot.get());
        }
    }
    EXPECT_EQ(CountTotals(list).slotRecords, 319u);
    EXPECT_EQ(records.size(), 319u) << "rows share slot records";

    // Encodes and decodes the whole list, then compares row by row, so that a field lost in either
    // direction shows up under the id of its row.
    const auto decoded = json::decode<SegmentList>(json::encode(list));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    ASSERT_EQ(decoded->size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i]->ID);
        ExpectSameRow(*(*decoded)[i], *list[i]);
    }
}

TEST(SegmentLayoutsTest, TheBuiltRowsPassTheContentCheckAndAreFoundByID) {
    GameDefinition definition;
    PopulateAllWorlds(definition.SegmentDefinitions);
    definition.HandleAfterJSONDecode();
    for (const auto& row : definition.SegmentDefinitions) {
        // Compares pointers: the lookup has to return the very object from the list, not an equal
        // copy.
        EXPECT_EQ(definition.GetSegmentDefinitionByID(row->ID), row);
    }
}

TEST(SegmentLayoutsTest, ASecondBuilderCallFailsTheContentCheckAtTheFirstRepeatedID) {
    GameDefinition definition;
    PopulateAllWorlds(definition.SegmentDefinitions);
    // Appends the seven pirate rows again behind the first 22, so the first repeated id is at
    // index 22.
    PopulateSegmentsPirateData::Populate(definition.SegmentDefinitions);
    ASSERT_EQ(definition.SegmentDefinitions.size(), 29u);
    // Caught by hand because the message is checked too: it must name the index and the id of the
    // repeated row.
    try {
        definition.HandleAfterJSONDecode();
        FAIL() << "repeated segment ids were accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "SegmentDefinitions[22].ID: duplicate id \"segment_pirate_thin_ship\""),
                  std::string::npos)
            << e.what();
    }
    // After a failed check the lookup by id is expected to throw as well, although the rows are
    // still in the list.
    EXPECT_THROW(definition.GetSegmentDefinitionByID("segment_city_street_straight"), std::out_of_range);
}

TEST(SegmentLayoutBuilderTest, ASlotIDGivenTwiceInARowFailsAndKeepsTheRowsBefore) {
    SegmentList list;
    PopulateSegmentsLibraryData::Populate(list);
    // The same id with two different lists, so neither entry could stand for the other.
    const SegmentLayoutBuilder::Slots slots = {
        {"decorative_slot_table_top_01", {"decorative_library_table_chair_a"}},
        {"decorative_slot_table_top_01", {"decorative_library_table_chair_b"}}};
    EXPECT_THROW(
        SegmentLayoutBuilder::Append(list, "segment_library_extra", "Visual_Segment_Library_Extra.template",
                                     25, SegmentType::LINE, {"segment_library_extra"}, {}, slots),
        std::invalid_argument);
    // The failed call must not leave a partly built fourth row behind.
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace kvo::zeph::test
