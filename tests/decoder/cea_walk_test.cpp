#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "decoder/cea_fixture.h"

namespace velmar::decoder {
namespace {

using test::cea_image;
using test::walk;
using Addr = std::array<int, 7>;  // audio, video, VSDB, speaker, vcap, colorimetry, other

TEST(CeaWalk, RecordsTheLastBlockOfEachKind) {
    struct Case {
        const char* name;
        std::vector<uint8_t> blocks;
        int d;  // -1: right behind the blocks
        Addr want;
    } cases[] = {
        {"one video block, d = 5", {0x41, 0x10}, 5, {0, 132, 0, 0, 0, 0, 0}},
        {"every kind in a row",
         {0x23, 0x09, 0x07, 0x07, 0x41, 0x90, 0x63, 0x03, 0x0C, 0x00, 0x83, 0x01,
          0x00, 0x00, 0xE2, 0x00, 0x4A, 0xE3, 0x05, 0x03, 0x00, 0xE2, 0x06, 0x00},
         -1,
         {132, 136, 138, 142, 146, 149, 153}},
        {"two audio blocks: the second wins",
         {0x23, 9, 7, 7, 0x23, 0x15, 7, 0x50},
         -1,
         {136, 0, 0, 0, 0, 0, 0}},
        {"tag 0 of length 0 steps one byte", {0x00, 0x41, 0x01}, -1, {0, 133, 0, 0, 0, 0, 132}},
        {"tags 5 and 6: the last other wins", {0xA0, 0xC1, 0x00}, -1, {0, 0, 0, 0, 0, 0, 133}},
        {"block running past d is walked last",
         {0x41, 0x01, 0x25, 1, 2, 3, 4, 5, 0x41, 0x02},
         8,
         {134, 132, 0, 0, 0, 0, 0}},
        {"d of 1 clears and walks nothing", {0x41, 0x01}, 1, {}},
        {"d of 3 clears and walks nothing", {0x41, 0x01}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbAddr db;
        db.addr.fill(200);  // a previous walk's entries
        arrange_data_block(cea_image(c.blocks, c.d), db);
        EXPECT_EQ(db.addr, c.want);
        EXPECT_EQ(db.dtd_offset, c.d >= 0 ? c.d : 4 + static_cast<int>(c.blocks.size()));
    }
}

TEST(CeaWalk, OffsetZeroOrFourKeepsThePreviousEntries) {
    for (int d : {0, 4}) {
        SCOPED_TRACE(d);
        DbAddr db;
        db.addr = {132, 136, 0, 140, 0, 0, 150};
        const Addr before = db.addr;
        arrange_data_block(cea_image({0x41, 0x01}, d), db);
        EXPECT_EQ(db.dtd_offset, d);
        EXPECT_EQ(db.addr, before);
    }
}

// Offsets above 127 point past block 1: the walk ends at the last byte and an
// extended-tag header on byte 255, with no room for its extended tag, counts
// as another kind.
TEST(CeaWalk, EndsAtTheImageEnd) {
    struct Case {
        const char* name;
        int d;
        uint8_t last;  // byte 255; bytes 132..254 are tag-0 headers of length 0
        Addr want;
    } cases[] = {
        {"tag 0 on 255", 255, 0x00, {0, 0, 0, 0, 0, 0, 255}},
        {"extended tag on 255", 200, 0xE0, {0, 0, 0, 0, 0, 0, 255}},
        {"video on 255, long", 128, 0x5F, {0, 255, 0, 0, 0, 0, 254}},
        {"d of 127 stops before 255", 127, 0x41, {0, 0, 0, 0, 0, 0, 254}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = cea_image({}, c.d);
        img[255] = c.last;
        EXPECT_EQ(walk(img).addr, c.want);
    }
}

// Every byte 130 with every header value placed on each of the last bytes:
// the walk never reads past the image, every entry is 0 or a header index of
// the collection, and the placed header is recorded whenever the collection
// reaches it.
TEST(CeaWalk, EveryOffsetWithHeadersNearTheEnd) {
    for (int d = 0; d <= 255; ++d) {
        for (int h = 248; h <= 255; ++h) {
            for (int header = 0; header <= 255; ++header) {
                auto img = cea_image({}, d);  // tag-0 headers of length 0 all around h
                img[h] = static_cast<uint8_t>(header);
                DbAddr db;
                db.addr.fill(7);
                ASSERT_NO_THROW(arrange_data_block(img, db)) << "d " << d << " h " << h;
                ASSERT_EQ(db.dtd_offset, d);
                if (d == 0 || d == 4) continue;
                for (int a : db.addr) ASSERT_TRUE(a == 0 || (a >= 132 && a <= 255 && a < 128 + d));
                if (h >= 128 + d) continue;
                const int tag = header >> 5;
                const int kind = tag >= 1 && tag <= 4 ? tag - 1
                                 : tag == 7           ? (h < 255 ? kDbVcap : kDbOther)
                                                      : kDbOther;
                if (kind != kDbOther || h + (header & 0x1F) >= 255) {
                    ASSERT_EQ(db.addr[kind], h) << "d " << d << " header " << header;
                }
            }
        }
    }
}

TEST(CeaWalk, RandomImagesStayInside) {
    std::mt19937 rng(861);
    for (int n = 0; n < 20000; ++n) {
        const auto img = test::random_cea_image(rng);
        DbAddr db;
        ASSERT_NO_THROW(arrange_data_block(img, db));
        for (int a : db.addr) ASSERT_TRUE(a == 0 || (a >= 132 && a <= 255));
    }
}

}  // namespace
}  // namespace velmar::decoder
