/*
 * Builds the Library segments, a bookshelf bend and two table pieces, and appends them to the
 * caller's list. All three list the same ids, their own included. The tables share their chair and
 * pile pools and differ in length and in how many slots of each sort they have.
 */
#include "content/segments/populate_segments_library_data.hpp"

#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = SegmentLayoutBuilder;
using enum SegmentType;

// The lists below repeat these names, so an added segment must be entered in each list that should
// offer it.
const char* const kBookshelfBend = "segment_library_bookshelf_bend";
const char* const kTableLengthwise = "segment_library_table_lengthwise";
const char* const kTableSideways = "segment_library_table_sideways";

}  // namespace

void PopulateSegmentsLibraryData::Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list) {
    const B::Ids bookshelfPiles = B::Numbered("decorative_library_bookshelf_asset_pile_", 1, 5);
    const B::Ids tableChairs = B::Lettered("decorative_library_table_chair_", 'a', 'b');
    const B::Ids tablePiles = B::Numbered("decorative_library_table_asset_pile_", 1, 11);
    // Takes the last slot number because the tables differ only in how far the numbering runs.
    // Slots 01 and 02 occur in both tables, so a slot id is unique only within its segment.
    const auto chairs = [&](int last) {
        return B::SlotsOf(B::Numbered("decorative_slot_table_chair_", 1, last), tableChairs);
    };
    const auto tops = [&](int last) {
        return B::SlotsOf(B::Numbered("decorative_slot_table_top_", 1, last), tablePiles);
    };

    B::Append(list, kBookshelfBend, "Visual_Segment_Library_BookShelf_Bend.template", 25, SPLINE,
              {kBookshelfBend, kTableLengthwise, kTableSideways}, {},
              B::SlotsOf(B::Numbered("decorative_slot_bookshelf_slot_", 1, 5), bookshelfPiles));
    // 33.5 exactly, though it is no whole number of spline parts.
    B::Append(list, kTableLengthwise, "Visual_Segment_Library_Table_Lengthwise.template", 33.5f, LINE,
              {kBookshelfBend, kTableLengthwise, kTableSideways}, {}, B::Join({chairs(6), tops(4)}));
    // Two chairs and six tops make 8 slots, against six and four, or 10, for the lengthwise table.
    B::Append(list, kTableSideways, "Visual_Segment_Library_Table_Sideways.template", 12.5f, LINE,
              {kBookshelfBend, kTableLengthwise, kTableSideways}, {}, B::Join({chairs(2), tops(6)}));
}

}  // namespace kvo::zeph
