/*
 * Checks the pure helpers behind an EDID transfer: the command word and progress text for each
 * source, how one final reply is classed as done, DDC error or time-out, and the texts and pass
 * flags each end gives the main window, the programmer dialog and ERASE. It also checks the count,
 * offsets and verdict wording for the bytes in which two 256-byte images differ. Each test walks a
 * table of cases and labels a failure with its case, either by streaming a name or through
 * SCOPED_TRACE. No state is shared between tests, and the image tests build a fresh copy of their
 * reference image for every case.
 */
#include "edid/transfer.h"

#include <gtest/gtest.h>

using velmar::common::EdidImage;
using namespace velmar::edid;

// Sources 1 to 3 each have their own ESC word and progress text, and each failure is labelled with
// the source number.
TEST(Transfer, SourceCommandAndReadingText) {
    struct Case {
        int src;
        const char* command;
        const char* reading;
    } cases[] = {
        {1, "ESC001", "Reading HDMI/DVI-OUT's edid ..."},
        {2, "ESC002", "Reading HDMI/DVI-IN's edid ..."},
        {3, "ESC003", "Reading VGA(PC/HD-OUT)'s edid ..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(source_command(c.src), c.command) << c.src;
        EXPECT_EQ(reading_text(c.src), c.reading) << c.src;
    }
}

// A reply counts only when it equals the done word or the error word exactly. A trailing line end,
// a repeated reply, a prefix, silence or another letter case all give TimedOut. Every reply is
// judged against both the WRITE pair and the ERASE pair, so "EWR002" ends a write as Done but
// leaves an erase TimedOut.
TEST(Transfer, FinalReplyIsJudgedExactly) {
    struct Case {
        const char* name;
        const char* reply;
        // The end expected when the reply is judged against the WRITE words, and the end expected
        // against the ERASE words.
        TransferEnd write, erase;
    } cases[] = {
        {"written", "EWR002", TransferEnd::Done, TransferEnd::TimedOut},
        {"write DDC error", "EWR003", TransferEnd::DdcError, TransferEnd::TimedOut},
        {"another complete reply", "EWR004", TransferEnd::TimedOut, TransferEnd::TimedOut},
        {"reply with CR LF", "EWR002\r\n", TransferEnd::TimedOut, TransferEnd::TimedOut},
        {"two replies", "EWR002EWR002", TransferEnd::TimedOut, TransferEnd::TimedOut},
        {"short", "EWR00", TransferEnd::TimedOut, TransferEnd::TimedOut},
        {"silence", "", TransferEnd::TimedOut, TransferEnd::TimedOut},
        {"erased", "ERS002", TransferEnd::TimedOut, TransferEnd::Done},
        {"erase DDC error", "ERS003", TransferEnd::TimedOut, TransferEnd::DdcError},
        {"erase reply with CR LF", "ERS002\r\n", TransferEnd::TimedOut, TransferEnd::TimedOut},
        {"erase reply in lower case", "ers002", TransferEnd::TimedOut, TransferEnd::TimedOut},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judge_final_reply(c.reply, "EWR002", "EWR003"), c.write) << c.name;
        EXPECT_EQ(judge_final_reply(c.reply, "ERS002", "ERS003"), c.erase) << c.name;
    }
}

// The second argument of write_result picks the programmer dialog's wording, which adds CR LF to
// the main window's text except on TimedOut, whose text already ends in it. ERASE has its own
// texts, with CR LF only on LinkError. Only Done passes, in all three.
TEST(Transfer, WriteAndEraseResultTexts) {
    struct Case {
        TransferEnd end;
        const char* main_window;
        const char* programmer;
        const char* erase;
        bool pass;
    } cases[] = {
        {TransferEnd::LinkError, "Link Error !", "Link Error !\r\n", "Link Error !\r\n", false},
        {TransferEnd::Done, "EWR002 Write completely .", "EWR002 Write completely .\r\n",
         "ERS002 ERASE complete.", true},
        {TransferEnd::DdcError, "EWR003 DDC Error,Write Fail !",
         "EWR003 DDC Error,Write Fail !\r\n", "ERS003 DDC Error,Erase fail !", false},
        {TransferEnd::TimedOut, "WRITE timeout error !\r\n", "WRITE timeout error !\r\n",
         "Timeout Error !", false},
    };
    for (const auto& c : cases) {
        // The main window text names the case in a failure.
        SCOPED_TRACE(c.main_window);
        EXPECT_EQ(write_result(c.end, false).text, c.main_window);
        EXPECT_EQ(write_result(c.end, true).text, c.programmer);
        EXPECT_EQ(erase_result(c.end).text, c.erase);
        EXPECT_EQ(write_result(c.end, false).pass, c.pass);
        EXPECT_EQ(write_result(c.end, true).pass, c.pass);
        EXPECT_EQ(erase_result(c.end).pass, c.pass);
    }
}

TEST(Transfer, DifferenceCountAndVerdicts) {
    EdidImage a;
    // Byte i holds i, so every byte is distinct and a change shows at its own offset.
    for (int i = 0; i < 256; ++i) a[i] = uint8_t(i);
    struct Case {
        const char* name;
        std::vector<int> changed;  // bytes altered; every byte when empty and `all`
        bool all;
        const char* verify;
        const char* verify_programmer;
        const char* compare;
    } cases[] = {
        {"equal", {}, false, "Match entirely.", "Match entirely .", "Match entirely."},
        {"three, first and last among them",
         {0, 128, 255},
         false,
         "There are 3 wrong data !",
         "There are 3 wrong data !",
         "There are 3 wrong data!"},
        {"all",
         {},
         true,
         "There are 256 wrong data !",
         "There are 256 wrong data !",
         "There are 256 wrong data!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EdidImage b = a;
        // XOR with a nonzero mask changes each listed byte, whatever it held.
        for (int i : c.changed) b[i] ^= 0x5A;
        // The complement differs from a[i] in all eight bits, so every one of the 256 bytes
        // differs.
        if (c.all)
            for (int i = 0; i < 256; ++i) b[i] = uint8_t(~a[i]);
        const int n = count_differences(a, b);
        // The count must not depend on the order of the two images.
        EXPECT_EQ(count_differences(b, a), n);
        // The three wordings differ only in spacing: VERIFY in the programmer dialog writes "Match
        // entirely ." and COMP drops the space before "!".
        EXPECT_EQ(verify_verdict(n, false), c.verify);
        EXPECT_EQ(verify_verdict(n, true), c.verify_programmer);
        EXPECT_EQ(compare_verdict(n), c.compare);
    }
}

// differing_offsets names each differing offset once, in the ascending order the expected lists
// are written in, whichever image comes first.
TEST(Transfer, DifferingOffsetsNameEachDifferingByteOnce) {
    EdidImage a;
    for (int i = 0; i < 256; ++i) a[i] = uint8_t(i);
    struct Case {
        const char* name;
        std::vector<int> changed;
    } cases[] = {
        {"equal", {}},
        {"first, a serial number byte and last", {0, 12, 255}},
        {"neighbours across the block boundary", {127, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EdidImage b = a;
        // One bit flipped: a byte that differs in a single bit still counts.
        for (int i : c.changed) b[i] ^= 0x01;
        // Bytes 127 and 128 sit on either side of the 128-byte block boundary, yet they are still
        // reported as two separate offsets.
        EXPECT_EQ(differing_offsets(a, b), c.changed);
        EXPECT_EQ(differing_offsets(b, a), c.changed);
        // The count agrees with the length of the offset list.
        EXPECT_EQ(count_differences(a, b), static_cast<int>(c.changed.size()));
    }
}
