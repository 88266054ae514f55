// The reply completion rules and the echo test, over an in-memory port.

#include <QByteArray>
#include <string>

#include "link/link_fixture.h"

namespace velmar::test {
namespace {

using link::CompletionContext;

// A QByteArray holding n copies of c.
QByteArray times(char c, int n) {
    return QByteArray(n, c);
}

// A context for a bulk update on the given panel, with its timing and pattern counts and the
// selected pattern, from which the expected reply length follows.
CompletionContext bulk(int panel, int timings = 0, int patterns = 0, int selected = 0) {
    CompletionContext c;
    c.panel = panel;
    c.bulk_update = true;
    c.timing_count = timings;
    c.pattern_count = patterns;
    c.pattern_selected = selected;
    return c;
}

// One exchange: the context, the word sent, the reply chunks to the first send and to a resend,
// whether the reply completed, how many sends were made, and the text received.
struct ExchangeCase {
    const char* name;
    CompletionContext ctx;
    QByteArray cmd;
    std::vector<QByteArray> first;   // reply to the first send, one chunk per tick
    std::vector<QByteArray> second;  // reply to the resend
    bool done;
    int sends;
    QByteArray text;    // rx_text after the exchange (empty: not checked)
    bool once = false;  // sent with send_wait_once, as a word that starts a transfer
};

class Exchange : public LinkFixture, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(Exchange, CompletesEchoesAndResends) {
    const ExchangeCase& c = GetParam();
    open_port();
    ctx = c.ctx;
    // The first write is answered with the first chunk list and any later write with the second,
    // so a resend can be given a different reply.
    fake->on_write = [&c](FakeDevice& f, const QByteArray&) {
        for (const auto& p : f.writes.size() == 1 ? c.first : c.second) f.chunks.push_back(p);
    };
    if (c.once)
        link.send_wait_once(c.cmd);
    else
        link.send_wait(c.cmd);
    EXPECT_EQ(link.rx_done(), c.done);
    ASSERT_EQ(static_cast<int>(fake->writes.size()), c.sends);
    // Every send, the resend included, is the same word.
    for (const auto& w : fake->writes) EXPECT_EQ(w, c.cmd);
    if (!c.text.isEmpty()) {
        EXPECT_EQ(link.rx_text(), c.text);
        EXPECT_EQ(link.rx_count(), c.text.size());
    }
    // The reply timer must be stopped when the exchange ends, and no message box may appear in any
    // case.
    EXPECT_FALSE(link.rx_timer_active());
    EXPECT_TRUE(ui.messages.empty());
}

// The expected reply length for 40 timings: 40 × 6 = 240 characters.
const QByteArray kFav240 = times('x', 240);
// "MOT999" followed by 12 NUL bytes: 18 characters, with the NULs kept in the received text.
const QByteArray kMot = QByteArray("MOT999") + QByteArray(12, '\0');

// Plain words complete at six characters when characters 4 to 6 are digits and the reply echoes
// the word exactly. Otherwise the word is sent again, once. Bulk panels skip the echo test and
// instead wait for the length set by their counts: 240 for 40 timings, 18 for 3 patterns, 768 for
// autorun.
const ExchangeCase kExchangeCases[] = {
    {"ReplyEqualToWord", {}, "TIM023", {"TIM023"}, {}, true, 1, "TIM023"},
    {"ReplyInTwoPieces", {}, "TIM023", {"TIM", "023"}, {}, true, 1, "TIM023"},
    {"FirstFiveThenLastAndMore", {}, "VER001", {"VER00", "1", "X"}, {}, true, 1, ""},
    {"SevenCharactersAllKept", {}, "VER001", {"VER0012"}, {}, true, 1, "VER0012"},
    {"NonDigitFailsBothAttempts", {}, "TIM02A", {"TIM02A"}, {"TIM02A"}, false, 2, "TIM02A"},
    {"WrongEchoResendsOnce", {}, "TIM001", {"PAT001"}, {"PAT001"}, false, 2, "PAT001"},
    {"WrongEchoThenRightOne", {}, "TIM001", {"PAT001"}, {"TIM001"}, true, 2, "TIM001"},
    {"EchoIsCaseSensitive", {}, "TIM001", {"tim001"}, {"tim001"}, false, 2, ""},
    {"SilenceBothAttempts", {}, "TIM001", {}, {}, false, 2, ""},
    {"ShortReply", {}, "TIM001", {"TIM00"}, {"TIM00"}, false, 2, "TIM00"},
    {"BulkSkipsEchoTest", bulk(0), "TIM999", {"PAT005"}, {}, true, 1, "PAT005"},
    {"FavTimingsAtLength",
     bulk(2, 40),
     "FT+999",
     {kFav240.left(100), kFav240.mid(100)},
     {},
     true,
     1,
     kFav240},
    // A bulk reply that stalled is not asked for again: its rest would shift the records.
    {"FavTimingsOneShort", bulk(2, 40), "FT+999", {times('x', 239)}, {kFav240}, false, 1, ""},
    {"FavTimingsNeedsBulk", {2, false, 40, 0, 0}, "FT+999", {"FT+001"}, {}, true, 1, ""},
    {"FavPatternsAtLength", bulk(3, 0, 3), "FP+999", {"FP+001FP-002FP+003"}, {}, true, 1, ""},
    {"FavPatternsOneShort",
     bulk(3, 0, 3),
     "FP+999",
     {"FP+001FP-002FP+00"},
     {"FP+001FP-002FP+003"},
     false,
     1,
     ""},
    {"AutorunAt768", bulk(5), "ATS999", {times('a', 500), times('a', 268)}, {}, true, 1, ""},
    {"AutorunSlowerThanTimeOut",
     bulk(5),
     "ATS999",
     std::vector<QByteArray>(32, times('a', 24)),
     {},
     true,
     1,
     ""},
    {"AutorunAt767", bulk(5), "ATS999", {times('a', 767)}, {times('a', 768)}, false, 1, ""},
    {"AutorunUnansweredIsAskedAgain", bulk(5), "ATS999", {}, {times('a', 768)}, true, 2, ""},
    {"CustomStringWithNuls",
     bulk(1, 0, 41, 41),
     "MOT999",
     {kMot.left(9), kMot.mid(9)},
     {},
     true,
     1,
     kMot},
    {"CustomStringRuleNeedsPattern41",
     bulk(1, 0, 41, 40),
     "MOT999",
     {"MOTxyz" + times('a', 12)},
     {"MOTxyz" + times('a', 12)},
     false,
     2,
     ""},
    {"EdidPanelDuringDownload", bulk(4), "ERD001", {"ERDxyz" + times('a', 12)}, {}, true, 1, ""},
    // A word that starts a transfer gets one attempt, whatever went wrong with it.
    {"TransferWordUnanswered", {}, "EWR001", {}, {"EWR001"}, false, 1, "", true},
    {"TransferWordGarbled", {}, "MOT001", {"MOT00A"}, {"MOT001"}, false, 1, "MOT00A", true},
    {"TransferWordWrongEcho", {}, "ERS001", {"PAT001"}, {"ERS001"}, false, 1, "PAT001", true},
    {"TransferWordAnswered", {}, "ERD001", {"ERD001"}, {}, true, 1, "ERD001", true},
};

// Each instance is named after its case, so that a failure names the row.
INSTANTIATE_TEST_SUITE_P(Rows, Exchange, ::testing::ValuesIn(kExchangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the rules do with a reply that has not reached its length: rows A to E leave
// rx_done as it was, row F resets it once six characters show a non-digit.
TEST(ApplyCompletion, KeepsOrResetsAnEarlierResult) {
    // apply_completion takes rx_done as it was and returns its new value. "ABC123" sets it,
    // because characters 4 to 6 are digits. "TIM0A1" resets it, because of the A. Only the first
    // six characters are judged, so "TIM001ZZZ" completes and "TIM0A1999" does not. A bulk timing
    // reply with zero timings expects no characters, so a single character completes it.
    struct Case {
        const char* name;
        CompletionContext ctx;
        QByteArray text;
        bool before;
        bool after;
    } cases[] = {
        {"BulkBelowLengthKeepsTrue", bulk(5), "ATS001", true, true},
        {"BulkBelowLengthKeepsFalse", bulk(5), "ATS001", false, false},
        {"FewerThanSixKeepsTrue", {}, "TIM", true, true},
        {"SixWithLetterResetsTrue", {}, "TIM0A1", true, false},
        {"DigitsOnlyAt4To6", {}, "ABC123", false, true},
        {"LaterCharactersIgnored", {}, "TIM001ZZZ", false, true},
        {"FirstSixDecideEvenWhenLong", {}, "TIM0A1999", false, false},
        {"NoTimingsCompleteAtOnce", bulk(2, 0), "x", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(link::apply_completion(c.ctx, c.text, c.text.size(), c.before), c.after)
            << c.name;
}

}  // namespace
}  // namespace velmar::test
