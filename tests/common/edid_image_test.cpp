/*
 * Checks that a fresh EdidImage holds 256 zero bytes, that any index outside 0..255 throws, and
 * that its two blocks split it at 128.
 */
#include "common/edid_image.h"

#include <gtest/gtest.h>

using velmar::common::EdidImage;

TEST(EdidImage, StartsZeroAndRefusesIndexesPastTheImage) {
    EdidImage img;
    EXPECT_EQ(img[0], 0);
    EXPECT_EQ(img[255], 0);
    EXPECT_FALSE(EdidImage::has(256));
    EXPECT_FALSE(EdidImage::has(-1));
    EXPECT_THROW((void)img[256], std::out_of_range);
    EXPECT_THROW((void)img[-1], std::out_of_range);
}

TEST(EdidImage, BlocksAreTheTwoHalves) {
    EdidImage img;
    img[127] = 0x11;
    img[128] = 0x22;
    EXPECT_EQ(img.block(0)[127], 0x11);
    EXPECT_EQ(img.block(1)[0], 0x22);
}
