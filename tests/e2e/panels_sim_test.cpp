// The generator panels of a whole main window against velmar-sim over a real
// pseudo-terminal: what reaches the generator (its receive log) and what the panels
// show of its answers.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/view/colours.h"
#include "e2e/sim_window.h"
#include "panels/view/autorun_config.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"
#include "panels/view/pattern_select.h"
#include "panels/view/status_frame.h"

namespace velmar::test {
namespace {

using common::view::back_color;
using common::view::button_face;

// One row or pattern choice against the simulator: the expected receive log, the status label text
// and the generator's current index afterwards (254 after a failure).
struct SelectCase {
    const char* name;
    QStringList sim_args;
    bool pattern;  // Pattern Select, else Timing Select
    QStringList log;
    const char* label;
    int cur;
};

// Test names and failure lines show the case's name.
void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelsSimSelect : public ::testing::TestWithParam<SelectCase> {};

// Opens the panel, selects row 7 and presses SET; RUN must come back enabled with the plain button
// face and no box shown.
TEST_P(PanelsSimSelect, SetSendsTheSelectedRow) {
    const SelectCase& c = GetParam();
    SimWindow s(QStringList{"--no-pace"} + c.sim_args);
    START_OR_SKIP(s);
    if (c.pattern) {
        s.w->cmd_pattern->click();
        s.desk().lstv_pattern->select(7);
    } else {
        s.w->cmd_timing->click();
        s.desk().lstv_timing->select(7);
    }
    s.desk().cmd_run->click();
    // log_of is given the expected line count, so the comparison covers exactly that many lines.
    EXPECT_EQ(s.log_of(c.log.size()), c.log);
    QLabel* label = c.pattern ? s.status().lab_pattern : s.status().lab_timing;
    EXPECT_EQ(label->text(), c.label);
    EXPECT_EQ(c.pattern ? s.w->gen.cur_pattern : s.w->gen.cur_timing, c.cur);
    EXPECT_TRUE(s.ui.messages.empty());
    EXPECT_TRUE(s.desk().cmd_run->isEnabled());
    EXPECT_EQ(back_color(s.desk().cmd_run), button_face());
}

// Silence and a wrong echo each send the word twice, then the status shows "Link Error" and the
// current index becomes 254.
INSTANTIATE_TEST_SUITE_P(
    Replies, PanelsSimSelect,
    ::testing::Values(SelectCase{"timing", {}, false, word("TIM007"), "[07] 800x600@72Hz", 7},
                      SelectCase{"timing_silence",
                                 {"--fault", "TIM=silence"},
                                 false,
                                 word("TIM007") + word("TIM007"),
                                 "Link Error",
                                 254},
                      SelectCase{"pattern", {}, true, word("PAT007"), "[07] Green Ramp", 7},
                      SelectCase{"pattern_wrong_echo",
                                 {"--fault", "PAT=wrong-echo"},
                                 true,
                                 word("PAT007") + word("PAT007"),
                                 "Link Error",
                                 254}),
    [](const auto& info) { return std::string(info.param.name); });

// A favourites upload case: the table, which rows the user ticks, the expected receive log and
// boxes, the rows ticked afterwards and the selected row afterwards.
struct FavouriteCase {
    const char* name;
    QStringList sim_args;
    QByteArray table;        // empty: the shipped table (40 timings, 48 patterns)
    bool patterns;           // Favorite Pattern, else Favorite Timing
    std::vector<int> ticks;  // ticked before SET
    QStringList log;
    QStringList boxes;
    std::vector<int> ticked_after;
    int selected_after;  // 0: not checked
};

// Test names and failure lines show the case's name.
void PrintTo(const FavouriteCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelsSimFavourites : public ::testing::TestWithParam<FavouriteCase> {};

// A non-empty table replaces the shipped one, and the simulator gets matching options.
TEST_P(PanelsSimFavourites, SetSendsEveryRowThenTheDefaults) {
    const FavouriteCase& c = GetParam();
    SimWindow s(QStringList{"--no-pace"} + c.sim_args, c.table);
    START_OR_SKIP(s);
    (c.patterns ? s.w->cmd_fav_pattern : s.w->cmd_fav_timing)->click();
    panels::view::ListView* list = c.patterns ? s.desk().lstv_pattern : s.desk().lstv_timing;
    // Rows are numbered from 1, as the later check shows by comparing row r with item r - 1.
    for (int r : c.ticks) list->set_ticked(r, true);

    s.set_with_download_held(c.log, c.boxes);

    // Collects every ticked row from 1 to the list's count, so unexpected ticks are caught as well
    // as missing ones.
    std::vector<int> ticked;
    for (int r = 1; r <= list->count(); ++r)
        if (list->ticked(r)) ticked.push_back(r);
    EXPECT_EQ(ticked, c.ticked_after);
    for (int r : c.ticked_after)
        EXPECT_EQ(list->topLevelItem(r - 1)->checkState(0), Qt::Checked) << r;
    // A selected_after of 0 leaves the selection unchecked.
    if (c.selected_after) {
        EXPECT_EQ(list->selected(), c.selected_after);
    }
    EXPECT_TRUE(s.desk().cmd_download->isEnabled());
    EXPECT_TRUE(s.desk().cmd_run->isEnabled());
}

// Every row is sent in order, FT+ if ticked and FT- otherwise; with none ticked, rows 1 and 23 are
// then sent as FT+ defaults and end ticked with 23 selected, a 10-row table gets only row 1, and
// patterns only row 1. A failure is sent twice, shows "Link Error !" and stops the upload, yet a
// failing default still leaves 1 and 23 ticked.
INSTANTIATE_TEST_SUITE_P(
    Uploads, PanelsSimFavourites,
    ::testing::Values(FavouriteCase{"rows_2_and_5",
                                    {},
                                    {},
                                    false,
                                    {2, 5},
                                    words("FT-", 1, 1) + words("FT+", 2, 2) + words("FT-", 3, 4) +
                                        words("FT+", 5, 5) + words("FT-", 6, 40),
                                    {},
                                    {2, 5},
                                    0},
                      FavouriteCase{"none_ticked_gives_the_defaults",
                                    {},
                                    {},
                                    false,
                                    {},
                                    words("FT-", 1, 40) + word("FT+001") + word("FT+023"),
                                    {},
                                    {1, 23},
                                    23},
                      FavouriteCase{"fails_at_a_ticked_row",
                                    {"--fault", "FT+005=silence"},
                                    {},
                                    false,
                                    {2, 5},
                                    words("FT-", 1, 1) + words("FT+", 2, 2) + words("FT-", 3, 4) +
                                        word("FT+005") + word("FT+005"),
                                    {"Link Error !"},
                                    {2, 5},
                                    0},
                      FavouriteCase{"fails_before_the_defaults",
                                    {"--fault", "FT-005=silence"},
                                    {},
                                    false,
                                    {},
                                    words("FT-", 1, 5) + word("FT-005"),
                                    {"Link Error !"},
                                    {},
                                    0},
                      FavouriteCase{"short_table_has_no_row_23",
                                    {"--timings", "10"},
                                    small_table(10, 3),
                                    false,
                                    {},
                                    words("FT-", 1, 10) + word("FT+001"),
                                    {},
                                    {1},
                                    1},
                      FavouriteCase{"patterns_default_to_row_1",
                                    {},
                                    {},
                                    true,
                                    {},
                                    words("FP-", 1, 48) + word("FP+001"),
                                    {},
                                    {1},
                                    1},
                      FavouriteCase{
                          "default_that_fails",
                          {"--fault", "FT+023=silence"},
                          {},
                          false,
                          {},
                          words("FT-", 1, 40) + word("FT+001") + word("FT+023") + word("FT+023"),
                          {"Link Error !"},
                          {1, 23},
                          23}),
    [](const auto& info) { return std::string(info.param.name); });

// An autorun upload case: extra simulator options, the expected receive log and the expected
// boxes.
struct AutorunCase {
    const char* name;
    QStringList sim_args;
    QStringList log;
    QStringList boxes;
};

// Test names and failure lines show the case's name.
void PrintTo(const AutorunCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelsSimAutorun : public ::testing::TestWithParam<AutorunCase> {};

// Row 1 empty, row 2 "[12] T" / "[05] P" / 30, row 3 names without digits / 5, the rest
// empty.
QStringList autorun_words_of_the_test_rows() {
    // Four words per row: name (row number), timing, pattern and interval. Row 2 gives 012, 005
    // and 030, row 3's names without digits give 000, and unedited rows give 001, 001 and 000.
    QStringList l = word("ATN001") + word("ATT001") + word("ATP001") + word("ATI000") +
                    word("ATN002") + word("ATT012") + word("ATP005") + word("ATI030") +
                    word("ATN003") + word("ATT000") + word("ATP000") + word("ATI005");
    // Rows 4 to 32 all read like an empty row, 32 rows in all, so 128 words.
    for (int n = 4; n <= 32; ++n)
        l += words("ATN", n, n) + word("ATT001") + word("ATP001") + word("ATI000");
    return l;
}

// The small table supplies 12 timings and 5 patterns, plus entries named "ABCD" and "XYZ".
TEST_P(PanelsSimAutorun, SetUploadsThe32Rows) {
    const AutorunCase& c = GetParam();
    SimWindow s(QStringList{"--no-pace"} + c.sim_args, small_table(12, 5, {"ABCD"}, {"XYZ"}));
    START_OR_SKIP(s);
    auto& a = *s.w->autorun();
    s.w->cmd_auto->click();
    // Rows edited as a user edits them: select, choose in the three lists, Add / Replace.
    const struct {
        int row;
        const char *timing, *pattern, *interval;
    } edits[] = {
        {2, "[12] T", "[05] P", "30"}, {3, "ABCD", "XYZ", "5"}, {4, "[01] T", "[01] P", "40"}};
    // Each edit selects the row, sets the three lists as a user would and presses Replace.
    for (const auto& e : edits) {
        a.lstv_auto->select(e.row);
        a.cbo_timing->setCurrentText(e.timing);
        a.cbo_pattern->setCurrentText(e.pattern);
        a.cbo_interval->setCurrentText(e.interval);
        a.cmd_replace->click();
    }
    // Row 4 is edited and then deleted, so its words must match those of an empty row.
    a.lstv_auto->select(4);
    a.cmd_delete->click();

    s.set_with_download_held(c.log, c.boxes);
    EXPECT_TRUE(s.desk().cmd_download->isEnabled());
    EXPECT_EQ(back_color(s.desk().cmd_run), button_face());
}

// Silencing ATP005 hits row 2's pattern: the log keeps the first seven words, row 1's four and row
// 2's ATN002, ATT012 and ATP005, then ATP005 once more, and the upload stops.
INSTANTIATE_TEST_SUITE_P(
    Uploads, PanelsSimAutorun,
    ::testing::Values(AutorunCase{"all_rows", {}, autorun_words_of_the_test_rows(), {}},
                      AutorunCase{"first_failure_ends_it",
                                  {"--fault", "ATP005=silence"},
                                  autorun_words_of_the_test_rows().mid(0, 7) + word("ATP005"),
                                  {"Link Error !"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The upload sends MOT001 and then a 12-byte block holding the trimmed text padded with zeros; the
// box shows the trimmed text only when MOT001 was confirmed, else it keeps " AB ".
TEST(PanelsSimCustomString, UploadSendsTheTrimmedTextAsTwelveBytes) {
    struct Case {
        const char* name;
        QStringList sim_args;
        QStringList log;
        QStringList boxes;
        const char* text_after;
    } cases[] = {
        {"confirmed",
         {},
         word("MOT001") + QStringList{"RAW 12 414200000000000000000000"},
         {},
         "AB"},
        // "MOT001" goes out once, and twelve NULs close a block the generator may have
        // opened: it keeps an empty string, or skips them when it did not take the word.
        {"no reply to MOT001",
         {"--fault", "MOT001=silence"},
         word("MOT001") + QStringList{"JUNK 000000000000000000000000"},
         {"Link Error"},
         " AB "},
        {"late reply to MOT001",
         {"--fault", "MOT001=slow:1000:1"},
         word("MOT001") + QStringList{"RAW 12 000000000000000000000000"},
         {"Link Error"},
         " AB "},
        {"garbled reply to MOT001",
         {"--fault", "MOT001=garbled:1"},
         word("MOT001") + QStringList{"RAW 12 000000000000000000000000"},
         {"Link Error"},
         " AB "},
    };
    // A fresh window and simulator for each case, so one case's fault cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(QStringList{"--no-pace"} + c.sim_args);
        START_OR_SKIP(s);
        s.w->cmd_pattern->click();
        // Row 41 with its click handler run is the row that shows the custom string's upload
        // button, which the ASSERT below requires before typing.
        s.desk().lstv_pattern->select(41);
        s.w->pattern_select()->lstv_pattern_Click();
        auto& p = *s.w->pattern_select();
        ASSERT_FALSE(p.cmd_upload->isHidden());
        p.txt_motion_str->setText(" AB ");
        p.cmd_upload->click();
        EXPECT_EQ(s.log_of(c.log.size()), c.log);
        EXPECT_EQ(s.ui.texts(), c.boxes);
        EXPECT_EQ(p.txt_motion_str->text(), c.text_after);
        // After success or failure the upload button must come back enabled with the plain button
        // face.
        EXPECT_TRUE(p.cmd_upload->isEnabled());
        EXPECT_EQ(back_color(p.cmd_upload), button_face());
    }
}

}  // namespace
}  // namespace velmar::test
