// The simulated generator's answers, state and misbehaviour, driven directly
// (no pty): bytes in, timed steps out.

#include "generator.h"

#include <gtest/gtest.h>

#include <numeric>

namespace velmar::sim {
namespace {

// Joins the bytes of every step, dropping delays and hangup flags, so a reply can be compared as
// one string.
std::string bytes_of(const std::vector<Step>& steps) {
    std::string s;
    for (const auto& st : steps) s += st.bytes;
    return s;
}

// Feeds the words as one read at time now and returns all bytes the generator would write back,
// however they are timed.
std::string ask(Generator& g, std::string_view words, int64_t now = 0) {
    return bytes_of(g.receive(words, now));
}

// A spec that fails to parse fails the running test with its error text and is left out of the
// config.
Config with_faults(std::vector<std::string> specs) {
    Config c;
    for (const auto& s : specs) {
        std::string err;
        auto f = parse_fault(s, &err);
        EXPECT_TRUE(f) << err;
        if (f) c.faults.push_back(*f);
    }
    return c;
}

std::string edid_string(const EdidBytes& e) {
    return std::string(e.begin(), e.end());
}

// Counts differing positions over the shorter length only; the corrupt-fault checks expect the
// exact count of bytes changed.
int differing(const std::string& a, const std::string& b) {
    int n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

// Every word of the instrument's table, on a fresh generator after a set-up.
TEST(Generator, AnswersEveryWord) {
    // Words ending in 999 query the current value; a set is echoed. An out-of-range value is
    // echoed or kept out, as the cases show: TIM041 leaves TIM007 in force.
    struct Case {
        const char* name;
        std::string setup;  // words sent first, their replies ignored
        std::string word;
        std::string reply;
    } cases[] = {
        {"timing set echoes", "", "TIM023", "TIM023"},
        {"timing query", "TIM023", "TIM999", "TIM023"},
        {"timing past the table is echoed, not taken", "TIM007TIM041", "TIM999", "TIM007"},
        {"pattern set echoes", "", "PAT041", "PAT041"},
        {"pattern query", "PAT013", "PAT999", "PAT013"},
        {"output default HDMI", "", "OUT999", "OUT004"},
        {"output set", "OUT002", "OUT999", "OUT002"},
        {"output out of range kept", "OUT005", "OUT999", "OUT004"},
        {"hdcp set echoes", "", "HDC001", "HDC001"},
        {"hdcp query in last character", "HDC001", "HDC999", "HDC001"},
        {"audio source query", "ASC001", "ASC999", "ASC001"},
        {"lpcm set echoes", "", "PCM002", "PCM002"},
        {"lpcm query", "PCM003", "PCM999", "PCM003"},
        {"optical source: no lpcm choice on set", "ASC002", "PCM002", "PCM100"},
        {"optical source: no lpcm choice on query", "ASC002", "PCM999", "PCM100"},
        {"colour space query", "CSC003", "CSC999", "CSC003"},
        {"deep colour query", "DEE002", "DEE999", "DEE002"},
        {"autorun on", "ATO001", "ATO999", "ATO001"},
        {"favourite mode on", "FAV001", "FAV999", "FAV001"},
        {"favourite mode default off", "", "FAV999", "FAV000"},
        {"red level", "CRR200", "CRR999", "CRR200"},
        {"green level echo", "", "CRG017", "CRG017"},
        {"blue level", "CRB000", "CRB999", "CRB000"},
        {"grey in RGB sets red", "CSC001CRY064", "CRR999", "CRR064"},
        {"grey in RGB sets blue", "CSC001CRY064", "CRB999", "CRB064"},
        {"grey in YCbCr is luma", "CSC002CRY064", "CRG999", "CRG064"},
        {"grey in YCbCr keeps chroma neutral", "CSC002CRY064", "CRR999", "CRR128"},
        {"favourite timing mark echoes", "", "FT+005", "FT+005"},
        {"favourite timing clear echoes", "", "FT-001", "FT-001"},
        {"favourite pattern mark echoes", "", "FP+002", "FP+002"},
        {"favourite pattern clear echoes", "", "FP-001", "FP-001"},
        {"autorun entry words echo", "ATN003", "ATT012", "ATT012"},
        {"autorun pattern echoes", "", "ATP005", "ATP005"},
        {"autorun interval echoes", "", "ATI030", "ATI030"},
        {"custom string query, empty", "", "MOT999", std::string("MOT999") + std::string(12, '\0')},
        {"firmware", "", "VER001", "VER013"},
        {"source select", "", "ESC003", "ESC003"},
        {"reset echoes", "", "RST001", "RST001"},
        {"reset restores outputs", "OUT001TIM009", "TIM999", "TIM009"},
        {"edid erase reply comes first", "", "ERS001", "ERS001ERS002"},
    };
    // A fresh generator per case keeps state from one case out of the next.
    for (const auto& c : cases) {
        Generator g;
        ask(g, c.setup);
        EXPECT_EQ(ask(g, c.word), c.reply) << c.name;
    }
}

TEST(Generator, ResetReturnsOutputSettingsAndKeepsStoredLists) {
    Generator g;
    // Sets every output setting away from its default and also stores a favourite mark and an
    // autorun interval, so both halves of the reset rule are exercised.
    ask(g, "TIM009PAT004OUT001HDC001ASC002CSC002DEE003ATO001FAV001CRR010FT+007ATN002ATI030");
    std::vector<Step> steps = g.receive("RST001", 0);
    ASSERT_EQ(steps.size(), 1u);
    // The only step is the reply, delayed by the reset time.
    EXPECT_EQ(steps[0].delay_ms, Delays{}.reset) << "the reply comes after the reset";
    const State& s = g.state();
    State fresh;
    EXPECT_EQ(s.timing, fresh.timing);
    EXPECT_EQ(s.pattern, fresh.pattern);
    EXPECT_EQ(s.out, fresh.out);
    EXPECT_EQ(s.hdcp, fresh.hdcp);
    EXPECT_EQ(s.asc, fresh.asc);
    EXPECT_EQ(s.csc, fresh.csc);
    EXPECT_EQ(s.deep, fresh.deep);
    EXPECT_EQ(s.red, fresh.red);
    // FT+007 marks timing 7, which sits at index 6 because words count from 1.
    EXPECT_TRUE(s.fav_timing[6]);
    // ATN002 picked autorun entry 2, index 1, before ATI030 set its interval.
    EXPECT_EQ(s.autorun_list[1].interval, 30);
}

TEST(Generator, FavouriteRecordsOnePerTimingAndPattern) {
    Config cfg;
    cfg.timings = 25;
    cfg.patterns = 3;
    Generator g(cfg);
    // Clears timing 1, marks timing 5 and pattern 3; timing 23 and pattern 1 stay marked without
    // being sent.
    ask(g, "FT-001FT+005FP+003");
    const std::string ft = ask(g, "FT+999");
    // One six-character record per configured timing: 6 × 25 = 150.
    ASSERT_EQ(ft.size(), 6u * 25);
    for (int i = 1; i <= 25; ++i) {
        const bool marked = i == 5 || i == 23;  // 23 is a factory favourite
        char rec[8];
        std::snprintf(rec, sizeof rec, "FT%c%03d", marked ? '+' : '-', i);
        EXPECT_EQ(ft.substr(6 * (i - 1), 6), rec) << "record " << i;
    }
    EXPECT_EQ(ask(g, "FP+999"), "FP+001FP-002FP+003");
}

TEST(Generator, AutorunRecordsCarryTimingPatternAndInterval) {
    Generator g;
    ask(g, "ATN002ATT012ATP005ATI030ATN032ATT040ATP048ATI600");
    // 32 records of 24 characters each: 32 × 24 = 768.
    const std::string ats = ask(g, "ATS999");
    ASSERT_EQ(ats.size(), 768u);
    // Record i sits at 24(i-1); timing at characters 10-12, pattern 16-18, interval 22-24.
    auto field = [&](int rec, int first_char) {
        // Record 2's timing starts at 24 × 1 + 10 − 1 = 33.
        return ats.substr(24 * (rec - 1) + first_char - 1, 3);
    };
    EXPECT_EQ(field(1, 22), "000") << "untouched entries are empty";
    EXPECT_EQ(field(2, 10), "012");
    EXPECT_EQ(field(2, 16), "005");
    EXPECT_EQ(field(2, 22), "030");
    // Entry 32 is the last record, so both ends of the list are checked.
    EXPECT_EQ(field(32, 10), "040");
    EXPECT_EQ(field(32, 16), "048");
    EXPECT_EQ(field(32, 22), "600");
}

// After MOT001 the next twelve bytes are stored raw, even when they spell a word. No reply comes
// until all twelve have arrived, split here over two reads; MOT999 then returns them after its
// echo.
TEST(Generator, CustomStringTakesTwelveRawBytesWhateverTheyHold) {
    Generator g;
    EXPECT_EQ(ask(g, "MOT001"), "MOT001");
    // Raw bytes that look like a word are not a word, and may come in pieces.
    EXPECT_EQ(ask(g, "TIM001"), "");
    EXPECT_EQ(ask(g, std::string("AB\0\0\0\0", 6)), "");
    EXPECT_EQ(ask(g, "MOT999"), std::string("MOT999TIM001AB\0\0\0\0", 18));
    // The raw block is logged once, as its length and its bytes in hex, not as words or junk.
    EXPECT_EQ(g.take_log(), (std::vector<std::string>{
                                "WORD MOT001", "RAW 12 54494D303031414200000000", "WORD MOT999"}));
}

// Two of the twelve raw bytes arrive and then nothing more. The deadline holds one millisecond
// before it and expires at it. The partial block is then logged as RAW-TIMEOUT with the bytes it
// had, and the next word is parsed normally.
TEST(Generator, StalledRawBlockIsAbandonedAndWordsParseAgain) {
    Generator g;
    ask(g, "MOT001", 0);
    ask(g, "XY", 10);
    ASSERT_TRUE(g.deadline());
    g.tick(*g.deadline() - 1);
    EXPECT_TRUE(g.deadline()) << "not yet";
    g.tick(*g.deadline());
    EXPECT_FALSE(g.deadline());
    EXPECT_EQ(ask(g, "TIM002", 2000), "TIM002");
    EXPECT_EQ(g.take_log(),
              (std::vector<std::string>{"WORD MOT001", "RAW-TIMEOUT 2 5859", "WORD TIM002"}));
}

// Bytes that cannot form a word are logged as JUNK in hex and dropped. Parsing restarts, so a
// whole word after them is still answered, while a word split over reads is kept until complete.
TEST(Generator, ResynchronisesOnBytesThatFormNoWord) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::string reply;
        std::vector<std::string> log;
    } cases[] = {
        {"line ends before a word", {"\r\nTIM001"}, "TIM001", {"JUNK 0D0A", "WORD TIM001"}},
        {"a broken word then a whole one",
         {"TIM0TIM002"},
         "TIM002",
         {"JUNK 54494D30", "WORD TIM002"}},
        {"unknown mnemonic", {"XYZ001PAT003"}, "PAT003", {"JUNK 58595A303031", "WORD PAT003"}},
        {"lower case is not a word", {"tim001"}, "", {"JUNK 74696D303031"}},
        {"a word split over reads", {"TI", "M0", "03"}, "TIM003", {"WORD TIM003"}},
        {"trailing junk", {"OUT001\x05"}, "OUT001", {"WORD OUT001", "JUNK 05"}},
    };
    for (const auto& c : cases) {
        Generator g;
        std::string got;
        for (const auto& ch : c.chunks) got += ask(g, ch);
        EXPECT_EQ(got, c.reply) << c.name;
        EXPECT_EQ(g.take_log(), c.log) << c.name;
    }
}

// Checks each connector's built-in image: fixed eight-byte header, each 128-byte block summing to
// 0 mod 256, one extension with tag 2, and all three images distinct.
TEST(Generator, DefaultEdidsAreValidAndDifferPerConnector) {
    std::string images[3];
    for (int c = 0; c < 3; ++c) {
        EdidBytes e = default_edid(static_cast<Connector>(c));
        images[c] = edid_string(e);
        EXPECT_EQ(images[c].substr(0, 8), std::string("\0\xFF\xFF\xFF\xFF\xFF\xFF\0", 8)) << c;
        for (int block = 0; block < 2; ++block) {
            // The int start value makes the sum an int, so adding the bytes cannot wrap at 256
            // before the modulo.
            int sum = std::accumulate(e.begin() + 128 * block, e.begin() + 128 * (block + 1), 0);
            EXPECT_EQ(sum % 256, 0) << "connector " << c << " block " << block;
        }
        EXPECT_EQ(e[126], 1) << "one extension";
        EXPECT_EQ(e[128], 2) << "CEA-861 extension";
        EXPECT_GE(e[130], 4);
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
}

// For each memory chosen by ESC, ERD001 first echoes, then sends the image after the read pause.
// The image comes in several steps, none delayed 300 ms or more and none hanging up.
TEST(Generator, EdidReadSendsTheSelectedMemoryInPacedChunksAfterThePause) {
    Generator g;
    const Delays d;
    for (int src = 1; src <= 3; ++src) {
        ask(g, "ESC00" + std::to_string(src));
        auto steps = g.receive("ERD001", 0);
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[0].bytes, "ERD001");
        EXPECT_EQ(steps[1].delay_ms, d.read_pause) << "image starts only after the reply is taken";
        std::string image;
        for (std::size_t i = 1; i < steps.size(); ++i) {
            image += steps[i].bytes;
            EXPECT_LT(steps[i].delay_ms, 300) << "gaps stay under the reader's silence limit";
            EXPECT_FALSE(steps[i].hangup);
        }
        // Source numbers start at 1 while the edid array starts at 0.
        EXPECT_EQ(image, edid_string(g.state().edid[src - 1])) << "source " << src;
        EXPECT_GT(steps.size(), 2u) << "sent in more than one burst";
    }
}

// After the EWR001 echo the generator takes 256 raw bytes and answers nothing until the last one.
// It then sends a single EWR002 after the write delay, storing into memory 2 and leaving memory 1
// at its default.
TEST(Generator, EdidWriteStoresTheBytesThenConfirms) {
    Generator g;
    ask(g, "ESC002");
    EXPECT_EQ(ask(g, "EWR001"), "EWR001");
    std::string image(256, '\0');
    for (int i = 0; i < 256; ++i) image[i] = static_cast<char>(255 - i);
    // One byte at a time, as the program sends them.
    std::vector<Step> last;
    for (int i = 0; i < 256; ++i) {
        // Byte i arrives at time i ms, one byte per read.
        last = g.receive(image.substr(i, 1), i);
        if (i < 255) {
            EXPECT_TRUE(last.empty()) << "byte " << i;
        }
    }
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], (Step{Delays{}.write, "EWR002"}));
    EXPECT_EQ(edid_string(g.state().edid[1]), image);
    EXPECT_EQ(edid_string(g.state().edid[0]), edid_string(default_edid(Connector::HdmiOut)));
    auto log = g.take_log();
    // The log holds ESC002, EWR001 and then the raw block.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "RAW 256 " + to_hex(image));
    // A word after the block is a word again.
    EXPECT_EQ(ask(g, "ERD001").substr(0, 6 + 256), "ERD001" + image);
}

// ERS001 echoes at once and ERS002 follows after the erase delay. Only the selected memory becomes
// all 0xFF bytes.
TEST(Generator, EdidEraseLeavesTheMemoryBlank) {
    Generator g;
    ask(g, "ESC003");
    auto steps = g.receive("ERS001", 0);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], (Step{Delays{}.erase, "ERS002"}));
    EXPECT_EQ(edid_string(g.state().edid[2]), std::string(256, '\xFF'));
    EXPECT_NE(edid_string(g.state().edid[0]), std::string(256, '\xFF'));
}

// Each fault is applied to TIM023. Unfaulted replies leave after 2 ms, so slow:200 gives 202 and
// pieces splits after three characters with a 60 ms default gap. Silence and hangup leave the
// timing at 1, so the word is not acted on; every other fault still sets it to 23.
TEST(Generator, ReplyFaultsShapeTheReply) {
    struct Case {
        const char* name;
        std::string fault;
        std::vector<Step> steps;
        int timing_after;  // the word acted on (23) or not (1)
    } cases[] = {
        {"silence", "TIM=silence", {}, 1},
        {"garbled", "TIM=garbled", {{2, "TIM02A"}}, 23},
        {"short", "TIM023=short", {{2, "TIM0"}}, 23},
        {"pieces", "TIM=pieces", {{2, "TIM"}, {60, "023"}}, 23},
        {"pieces with gap", "TIM=pieces:25", {{2, "TIM"}, {25, "023"}}, 23},
        {"slow", "TIM=slow:200", {{202, "TIM023"}}, 23},
        {"wrong echo", "TIM=wrong-echo", {{2, "PAT023"}}, 23},
        {"long", "*=long", {{2, "TIM023\r\n"}}, 23},
        {"hangup", "TIM=hangup", {{2, "", true}}, 1},
        {"other word untouched", "PAT=silence", {{2, "TIM023"}}, 23},
    };
    for (const auto& c : cases) {
        Generator g(with_faults({c.fault}));
        EXPECT_EQ(g.receive("TIM023", 0), c.steps) << c.name;
        EXPECT_EQ(g.state().timing, c.timing_after) << c.name;
    }
}

// Trace: TIM's wrong-echo is used up on the first TIM001, so the second falls to the catch-all's
// garbled (2 → 1). PAT004 matches its whole-word key every time. OUT001 takes garbled's last use
// (1 → 0), after which no fault applies.
TEST(Generator, FaultCountsAndTheMostSpecificKey) {
    Generator g(with_faults({"TIM=wrong-echo:1", "*=garbled:2", "PAT004=short"}));
    EXPECT_EQ(ask(g, "TIM001"), "PAT001") << "first time only";
    EXPECT_EQ(ask(g, "TIM001"), "TIM00A") << "then the catch-all";
    EXPECT_EQ(ask(g, "PAT004"), "PAT0") << "a whole word beats the catch-all";
    EXPECT_EQ(ask(g, "OUT001"), "OUT00A");
    EXPECT_EQ(ask(g, "OUT001"), "OUT001") << "all counts used up";
    EXPECT_EQ(ask(g, "PAT004"), "PAT0") << "no count: every time";
}

// Faults on the transfer words. Without an ESC word, writes, reads and erases act on memory 1
// (index 0).
TEST(Generator, TransferFaults) {
    const std::string written(256, '\x11');
    auto write = [&](Generator& g) {
        std::string out = ask(g, "EWR001");
        auto steps = g.receive(written, 0);
        return std::make_pair(out + bytes_of(steps), steps);
    };
    const std::string original = edid_string(default_edid(Connector::HdmiOut));
    {
        Generator g(with_faults({"EWR=ddc-fail"}));
        // ddc-fail answers 003 in place of 002 and leaves the memory untouched.
        EXPECT_EQ(write(g).first, "EWR001EWR003");
        EXPECT_EQ(edid_string(g.state().edid[0]), original) << "a failed write changes nothing";
    }
    {
        Generator g(with_faults({"EWR=corrupt:3"}));
        EXPECT_EQ(write(g).first, "EWR001EWR002");
        // The confirmation still arrives, but exactly three stored bytes differ from those sent.
        EXPECT_EQ(differing(edid_string(g.state().edid[0]), written), 3);
    }
    {
        Generator g(with_faults({"EWR002=slow:3000"}));
        auto [out, steps] = write(g);
        EXPECT_EQ(out, "EWR001EWR002");
        // A slow fault keyed on the confirmation word adds its 3000 ms to the write delay.
        EXPECT_EQ(steps.at(0).delay_ms, Delays{}.write + 3000);
    }
    {
        Generator g(with_faults({"EWR002=silence"}));
        EXPECT_EQ(write(g).first, "EWR001") << "final reply lost";
        // Silence keyed on EWR002 drops only the confirmation; the bytes are still stored.
        EXPECT_EQ(edid_string(g.state().edid[0]), written) << "but the write happened";
    }
    {
        Generator g(with_faults({"EWR=hangup"}));
        auto [out, steps] = write(g);
        EXPECT_EQ(out, "EWR001") << "the reply, then the line drops after the block";
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_TRUE(steps[0].hangup);
    }
    {
        Generator g(with_faults({"ERD=corrupt:2"}));
        std::string out = ask(g, "ERD001");
        // substr(6) skips the echo; the corruption is in the bytes sent, not in memory.
        EXPECT_EQ(differing(out.substr(6), original), 2);
        EXPECT_EQ(edid_string(g.state().edid[0]), original) << "the memory is sound";
    }
    {
        Generator g(with_faults({"ERD=hangup"}));
        auto steps = g.receive("ERD001", 0);
        // A read hangup sends the echo and the first 128 bytes, then drops the line.
        EXPECT_EQ(bytes_of(steps), "ERD001" + original.substr(0, 128));
        EXPECT_TRUE(steps.back().hangup);
    }
    {
        // Cut at 200 bytes with a count of 1: the line stays open, the cut is logged, and the
        // second read is whole.
        Generator g(with_faults({"ERD001=cut:200:1"}));
        auto steps = g.receive("ERD001", 0);
        EXPECT_EQ(bytes_of(steps), "ERD001" + original.substr(0, 200));
        EXPECT_FALSE(steps.back().hangup) << "the line stays, silent";
        EXPECT_EQ(g.take_log(), (std::vector<std::string>{"WORD ERD001", "CUT 200"}));
        EXPECT_EQ(ask(g, "ERD001"), "ERD001" + original) << "the count is used up";
    }
    {
        Generator g(with_faults({"ERS=ddc-fail"}));
        EXPECT_EQ(ask(g, "ERS001"), "ERS001ERS003");
        EXPECT_EQ(edid_string(g.state().edid[0]), original);
    }
    {
        Generator g(with_faults({"ERS=hangup"}));
        auto steps = g.receive("ERS001", 0);
        EXPECT_EQ(bytes_of(steps), "ERS001");
        EXPECT_TRUE(steps.back().hangup);
    }
    {
        Generator g(with_faults({"ERD=silence"}));
        // Silence on ERD suppresses the image as well as the echo.
        EXPECT_EQ(ask(g, "ERD001"), "") << "a lost ERD001 sends no image either";
    }
}

// With levels_none, a level queried before any set answers CRR300; once CRG100 is set, the query
// returns 100.
TEST(Generator, LevelsNoneUntilSet) {
    Config cfg;
    cfg.levels_none = true;
    Generator g(cfg);
    EXPECT_EQ(ask(g, "CRR999"), "CRR300");
    EXPECT_EQ(ask(g, "CRG100CRG999"), "CRG100CRG100");
}

// A spec is key=kind, then optional numbers after colons. A missing count parses as −1, which the
// count test shows means every time. For pieces the first number defaults to 60 and for cut to
// 128. For kinds without an argument, a single number is the count, so garbled:0 (count 0) and
// silence:1:2 (one number too many) are rejected, as are a four-letter key, an unknown kind and a
// missing '='.
TEST(FaultSpec, Parses) {
    struct Case {
        const char* spec;
        bool ok;
        FaultKind kind;
        int arg;
        int count;
    } cases[] = {
        {"TIM023=silence", true, FaultKind::Silence, 0, -1},
        {"TIM=wrong-echo:1", true, FaultKind::WrongEcho, 0, 1},
        {"TIM=slow:200", true, FaultKind::Slow, 200, -1},
        {"TIM=slow:200:2", true, FaultKind::Slow, 200, 2},
        {"FT+=pieces", true, FaultKind::Pieces, 60, -1},
        {"EWR=corrupt:5", true, FaultKind::Corrupt, 5, -1},
        {"ERD001=cut:200", true, FaultKind::Cut, 200, -1},
        {"ERD=cut", true, FaultKind::Cut, 128, -1},
        {"*=hangup:1", true, FaultKind::Hangup, 0, 1},
        {"TIM=garbled:0", false, {}, 0, 0},
        {"TIM=silence:1:2", false, {}, 0, 0},
        {"TIM=slow:x", false, {}, 0, 0},
        {"TIME=silence", false, {}, 0, 0},
        {"TIM=sleepy", false, {}, 0, 0},
        {"TIM", false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        std::string err;
        auto f = parse_fault(c.spec, &err);
        ASSERT_EQ(f.has_value(), c.ok) << c.spec;
        if (!f) {
            // Every rejected spec must explain itself through err.
            EXPECT_FALSE(err.empty()) << c.spec;
            continue;
        }
        EXPECT_EQ(f->kind, c.kind) << c.spec;
        EXPECT_EQ(f->arg, c.arg) << c.spec;
        EXPECT_EQ(f->count, c.count) << c.spec;
    }
}

}  // namespace
}  // namespace velmar::sim
