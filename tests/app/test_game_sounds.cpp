/*
 * Checks that each listed sound is created once, stays within sensible loudness and length, and
 * that unknown names give null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/GameSounds.h"

namespace Zolvar::Test {
namespace {

TEST(GameSounds, EverySoundIsMadeOnceAndTheMusicLoopsWithoutASeam) {
    for (std::string_view name : GameSoundNames()) {
        eng::AudioClipPtr clip = GameSound(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        // Compares pointers, so an equal copy would fail.
        EXPECT_EQ(GameSound(name), clip) << name << " is made on first use only";
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_LT(clip->length(), name == "music" ? 20.0f : 2.0f) << name;
    }
    EXPECT_EQ(GameSoundNames().size(), 12u);
    eng::AudioClipPtr music = GameSound("music");
    // Looping jumps from the last sample to the first; a large step there would be heard as a
    // click.
    EXPECT_LT(std::fabs(music->samples.back() - music->samples.front()), 0.05f);
    EXPECT_EQ(GameSound("trumpet"), nullptr);
}

}  // namespace
}  // namespace Zolvar::Test
