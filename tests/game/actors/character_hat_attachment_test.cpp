/*
 * Dresses a small model in cosmetic pieces and checks where each piece ends up and what gets
 * hidden. SetUp builds the model and registers its slots with the slot parent; Wear creates a
 * piece under the hat slot and steps one frame, in which the piece does its work. The tests then
 * read transforms, active flags and log text. Flags on the slot parent have to be set before Wear,
 * because the piece acts on them in that frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/character_hat_attachment.hpp"
#include "actors/character_hat_slot.hpp"
#include "actors/character_hat_slot_parent.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/testkit/engine_test.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Object;
using Slot = CosmeticConstants::HatAttachmentSlot;

// A model with a hat slot and a mask slot, each hiding something while worn.
class CharacterHatAttachmentTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = platform::createObject("Model");
        parent = model->add<CharacterHatSlotParent>();
        hair = platform::createObject("Hair", &model->transform());
        face = platform::createObject("Face", &model->transform())->add<platform::render::SkinnedRenderer>();
        hatSlot = AddSlot("HatSlot", Slot::Hat);
        // The hat slot turns off a whole object, while the mask slot below turns off just a
        // renderer, so the two ways of hiding can be told apart.
        hatSlot->disableWhenAttached = {platform::Ref<Object>(hair)};
        maskSlot = AddSlot("MaskSlot", Slot::Mask);
        maskSlot->disableMeshWhenAttached = {platform::Ref<platform::render::SkinnedRenderer>(face)};
        // A scale other than 1 shows whether the scale override ran: forced, it reads 1
        // afterwards; not forced, it still reads 2.
        maskSlot->transform().setLocalScale(platform::Vec3(2.0f));
    }

    // Registers the new slot in the parent's hatSlots as well as under the model; GetSlot later
    // finds it there by its kind.
    CharacterHatSlot* AddSlot(const char* name, Slot kind) {
        auto* slot = platform::createObject(name, &model->transform())->add<CharacterHatSlot>();
        slot->attachmentSlot = kind;
        parent->hatSlots.emplace_back(slot);
        return slot;
    }

    // A worn piece put where the hat utility puts it: under the first slot, then started.
    // Held by handle: a piece may be gone after its start.
    platform::Ref<CharacterHatAttachment> Wear(const char* name, Slot kind, bool forceScale = false) {
        Object* piece = platform::createObject(name, &hatSlot->transform());
        // A position away from zero makes the reset to the slot's origin visible, and shows that a
        // piece without a slot was not moved.
        piece->transform().setLocalPosition(platform::Vec3(1.0f, 2.0f, 3.0f));
        auto* attachment = piece->add<CharacterHatAttachment>();
        attachment->attachToSlot = kind;
        attachment->forceOverrideScale = forceScale;
        bottom = platform::createObject("Bottom", &piece->transform());
        attachment->bottomSectionToggle = platform::Ref<Object>(bottom);
        // The handle is taken before the step, since the piece may be destroyed in it and a raw
        // pointer would then dangle.
        platform::Ref<CharacterHatAttachment> handle(attachment);
        step();
        return handle;
    }

    Object* model = nullptr;
    CharacterHatSlotParent* parent = nullptr;
    Object* hair = nullptr;
    platform::render::SkinnedRenderer* face = nullptr;
    CharacterHatSlot* hatSlot = nullptr;
    CharacterHatSlot* maskSlot = nullptr;
    Object* bottom = nullptr;
};

TEST_F(CharacterHatAttachmentTest, APieceMovesOntoItsSlotAndHidesWhatTheSlotNames) {
    CharacterHatAttachment* mask = Wear("Mask", Slot::Mask, /*forceScale=*/true).get();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->transform().parent(), &maskSlot->transform());
    EXPECT_EQ(mask->transform().localPosition(), platform::Vec3(0.0f));
    // The override rescales the slot itself, from 2 to 1, rather than the piece.
    EXPECT_EQ(maskSlot->transform().localScale(), platform::Vec3(1.0f));
    EXPECT_FALSE(face->enabled());
    // Hair belongs to the hat slot, so wearing a mask must leave it visible.
    EXPECT_TRUE(hair->activeSelf());
    EXPECT_TRUE(bottom->activeSelf());
}

TEST_F(CharacterHatAttachmentTest, TheMaskFlagHidesTheBottomSectionAndScaleStaysWithoutOverride) {
    parent->_hideMaskBottomSection = true;
    Wear("Mask", Slot::Mask);
    EXPECT_FALSE(bottom->activeSelf());
    EXPECT_EQ(maskSlot->transform().localScale(), platform::Vec3(2.0f));
}

TEST_F(CharacterHatAttachmentTest, AModelWithoutCosmeticsRemovesThePiece) {
    parent->_cosmeticsDisabled = true;
    platform::Ref<CharacterHatAttachment> hat = Wear("Hat", Slot::Hat);
    // Wear has already stepped the start frame; this further frame lets the removal finish before
    // the handle is read.
    step();
    EXPECT_EQ(hat.get(), nullptr);
    EXPECT_TRUE(hair->activeSelf());
}

TEST_F(CharacterHatAttachmentTest, AMissingSlotLeavesThePieceWhereItIsAndSaysSo) {
    CharacterHatAttachment* neck = Wear("Scarf", Slot::Neck).get();
    ASSERT_NE(neck, nullptr);
    EXPECT_EQ(neck->transform().parent(), &hatSlot->transform());
    EXPECT_EQ(neck->transform().localPosition(), platform::Vec3(1.0f, 2.0f, 3.0f));
    // The message carries the piece's name, the slot kind as a number and the model's name, so
    // renumbering the slot kinds changes this text.
    EXPECT_TRUE(logs().contains("Scarf failed to find hat CharacterHatSlot with attachment slot 3 on Model"));
}

// Only the receiver sets the mask flag and only the source disables cosmetics, so each assertion
// shows which side its value came from: slots and the cosmetics flag from the source, the mask
// flag from the receiver.
TEST_F(CharacterHatAttachmentTest, TransferKeepsTheReceiversMaskFlag) {
    Object* other = platform::createObject("Other");
    auto* target = other->add<CharacterHatSlotParent>();
    target->_hideMaskBottomSection = true;
    parent->_cosmeticsDisabled = true;
    target->TransferReferences(*parent);
    EXPECT_EQ(target->GetSlot(Slot::Mask), maskSlot);
    EXPECT_TRUE(target->CosmeticsDisabled());
    EXPECT_TRUE(target->HideMaskBottomSection());
    EXPECT_EQ(target->GetSlot(Slot::Hood), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
