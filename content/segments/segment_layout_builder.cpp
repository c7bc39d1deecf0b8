/*
 * Turns the plain values of a segment table into SegmentDefinition records and generates the id
 * runs such tables repeat. Numbered and Lettered make ids, SlotsOf pairs them with decoratives,
 * both Join overloads concatenate in argument order, and Append copies the finished row into a new
 * record at the end of the caller's list. No state is kept between calls.
 */
#include "content/segments/segment_layout_builder.hpp"

#include <cstdio>

#include "framework/collections/dictionary_extensions.hpp"
#include "run/definitions/segment_decorative_slot_definition.hpp"

namespace kvo::zeph {

std::string SegmentLayoutBuilder::TwoDigit(std::string_view prefix, int number) {
    char digits[16];
    // Pads to at least two digits and cuts nothing off: 7 gives "07", 123 gives "123".
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(prefix) + digits;
}

SegmentLayoutBuilder::Ids SegmentLayoutBuilder::Numbered(std::string_view prefix, int first, int last) {
    Ids ids;
    // Both ends are included, so 1 to 3 gives three ids; a first above last gives an empty run.
    for (int number = first; number <= last; ++number) ids.push_back(TwoDigit(prefix, number));
    return ids;
}

SegmentLayoutBuilder::Ids SegmentLayoutBuilder::Lettered(std::string_view prefix, char first, char last) {
    Ids ids;
    for (char letter = first; letter <= last; ++letter) ids.push_back(std::string(prefix) + letter);
    return ids;
}

SegmentLayoutBuilder::Slots SegmentLayoutBuilder::SlotsOf(const Ids& slotIDs, const Ids& decoratives) {
    Slots slots;
    for (const auto& id : slotIDs) slots.push_back({id, decoratives});
    return slots;
}

SegmentLayoutBuilder::Slots SegmentLayoutBuilder::Join(std::initializer_list<Slots> parts) {
    Slots slots;
    for (const auto& part : parts) slots.insert(slots.end(), part.begin(), part.end());
    return slots;
}

SegmentLayoutBuilder::Ids SegmentLayoutBuilder::Join(std::initializer_list<Ids> parts) {
    Ids ids;
    for (const auto& part : parts) ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

void SegmentLayoutBuilder::Append(SegmentList& list, const std::string& id,
                                  const std::string& visualTemplateID, float virtualLength, SegmentType type,
                                  const Ids& validNextSegments, const Offsets& validHorizontalOffsets,
                                  const Slots& decorativeSlots) {
    auto segment = std::make_shared<SegmentDefinition>();
    segment->VirtualLength = virtualLength;
    segment->ID = id;
    segment->VisualTemplateID = visualTemplateID;
    for (const auto& next : validNextSegments) segment->ValidNextSegments.push_back(next);
    segment->Type = type;
    for (float offset : validHorizontalOffsets) segment->ValidHorizontalOffsets.push_back(offset);
    // Each slot gets a record of its own, so rows written with the same Slots value share no
    // records.
    for (const auto& slot : decorativeSlots) {
        auto record = std::make_shared<SegmentDecorativeSlotDefinition>();
        record->ID = slot.ID;
        for (const auto& decorative : slot.ValidDecoratives) record->ValidDecoratives.push_back(decorative);
        // A repeated slot id throws here, ahead of the push_back below, so the list never receives
        // a half-filled row.
        velmo::DictionaryExtensions::AddKeyValuePair(segment->DecorativeSlots, record->ID, record);
    }
    list.push_back(segment);
}

}  // namespace kvo::zeph
