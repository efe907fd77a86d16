/*
 * Tests the stack that gives headings their levels: a heading's level is the position its kind
 * takes in the stack. IndexOfKind finds a kind's position there.
 */
#include "recognize/level_stack.h"

#include <gtest/gtest.h>

namespace cardinex {
namespace {

// Section, chapter, article, article, chapter, article, section, article: each heading's level
// and the stack it leaves behind.
TEST(AssignLevel, NestsKindsInTheOrderTheyAppear) {
    const struct {
        TKindLawItem kind;
        std::int32_t level;
        TArrKindLawItem stack;
    } steps[] = {
        {kliPart1, 0, {kliPart1}},
        {kliHead, 1, {kliPart1, kliHead}},
        {kliChapter, 2, {kliPart1, kliHead, kliChapter}},
        {kliChapter, 2, {kliPart1, kliHead, kliChapter}},
        {kliHead, 1, {kliPart1, kliHead}},
        {kliChapter, 2, {kliPart1, kliHead, kliChapter}},
        {kliPart1, 0, {kliPart1}},
        {kliChapter, 1, {kliPart1, kliChapter}},
    };
    // All steps share one stack. After {kliPart1, kliHead, kliChapter}, a kliHead cuts the stack
    // back to {kliPart1, kliHead} and takes level 1. A kliChapter after a lone kliPart1 goes in at
    // level 1.
    TArrKindLawItem stack;
    int index = 0;
    for (const auto& step : steps) {
        TContentItem item;
        item.Kind = step.kind;
        AssignLevel(stack, item);
        EXPECT_EQ(item.Level, step.level) << "heading " << index;
        EXPECT_EQ(stack, step.stack) << "heading " << index;
        ++index;
    }
}

TEST(IndexOfKind, GivesTheFirstPositionOrMinusOne) {
    EXPECT_EQ(IndexOfKind({}, kliChapter), -1);
    EXPECT_EQ(IndexOfKind({kliHead, kliChapter}, kliChapter), 1);
    EXPECT_EQ(IndexOfKind({kliHead, kliChapter}, kliPart), -1);
}

}  // namespace
}  // namespace cardinex
