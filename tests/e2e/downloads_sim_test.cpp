// Panel Control's option rows, the colour level rows, Download on every panel, Refresh
// and Reset of a whole main window against velmar-sim: what reaches the generator (its
// receive log) and what the window shows of the answers.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <span>

#include "common/view/colours.h"
#include "e2e/sim_window.h"
#include "panels/generator_words.h"
#include "panels/view/autorun_config.h"
#include "panels/view/list_view.h"
#include "panels/view/panel_control.h"
#include "panels/view/pattern_select.h"
#include "panels/view/timing_select.h"

namespace velmar::test {
namespace {

using common::view::back_color;
using common::view::button_face;
using panels::OptionRow;
using panels::view::PanelControl;

// The index of the one green button of a row, -1 when none is; -2 when the row holds
// another colour than green and button face.
int lit(std::span<QPushButton* const> row) {
    // Starts at -1, so a row where every button shows button face returns -1. For example, a row
    // whose button 2 is green and whose others are face returns 2.
    int found = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const QColor c = back_color(row[i]);
        if (c == QColor(0, 255, 0)) {
            // A second green button returns -2 at once, so a row with two lit buttons never passes
            // as a row with one.
            if (found >= 0) return -2;
            found = static_cast<int>(i);
        } else if (c != button_face()) {
            // Any colour other than green or button face ends the scan with -2, even if a green
            // button comes later in the row.
            return -2;
        }
    }
    return found;
}

// Maps each option row to its span of buttons. Fav breaks out of the switch to the return below,
// so every path through the function returns a span.
std::span<QPushButton* const> row_of(const PanelControl& c, OptionRow r) {
    switch (r) {
        case OptionRow::Out:
            return c.cmd_out;
        case OptionRow::Hdcp:
            return c.cmd_hdcp;
        case OptionRow::Asc:
            return c.cmd_asc;
        case OptionRow::Lpcm:
            return c.cmd_lpcm;
        case OptionRow::Csc:
            return c.cmd_csc;
        case OptionRow::Deep:
            return c.cmd_deep;
        case OptionRow::AutoGo:
            return c.cmd_auto_go;
        case OptionRow::Fav:
            break;
    }
    return c.cmd_fav;
}

// Every row's lit button, in table order.
std::vector<int> lit_rows(const PanelControl& c) {
    // Index r of the result is the row whose enum value is r. The option tests rely on this when
    // they index the expected vector with static_cast<std::size_t>(row).
    std::vector<int> v;
    for (int r = 0; r < panels::kOptionRowCount; ++r)
        v.push_back(lit(row_of(c, static_cast<OptionRow>(r))));
    return v;
}

// Lights button `index` of every row as a Download would, without traffic.
void light_all(PanelControl& c, int index) {
    // Pointers to the eight show_*_state members, one per row, each called with the same value.
    // The order does not matter, because each one lights only its own row.
    for (auto show : {&PanelControl::show_out_state, &PanelControl::show_hdcp_state,
                      &PanelControl::show_asc_state, &PanelControl::show_lpcm_state,
                      &PanelControl::show_csc_state, &PanelControl::show_deep_state,
                      &PanelControl::show_auto_state, &PanelControl::show_fav_state})
        (c.*show)(index);
}

// The state the instrument is in before a test, set through the window's own link.
void preset(SimWindow& s, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        // ASSERT_TRUE ends only this helper, not the calling test, but gtest has already marked
        // the test failed when a preset word got no answer.
        s.w->link().send_wait(QByteArray(w));
        ASSERT_TRUE(s.w->link().rx_done()) << w;
    }
}

// --- the option rows

struct PressCase {
    const char* name;
    // Extra simulator arguments for the case. They are empty for a confirmed press and hold a
    // silence fault for a failed one.
    QStringList fault;
    OptionRow row;
    int index;
    // The words the generator's receive log must show for the press, in the order sent.
    QStringList log;
    int lit;               // the row's lit button afterwards
    const char* lab_out;   // nullptr: unchanged
    const char* lab_hdcp;  // nullptr: unchanged
};

// Test names and failure lines show the case's name.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

// A parametrised fixture. Each PressCase below becomes its own test, named by PrintTo and by the
// generator in the instantiation.
class OptionPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(OptionPress, ConfirmedLightsTheButtonFailedClearsTheRow) {
    const PressCase& c = GetParam();
    SimWindow s(QStringList{"--no-pace"} + c.fault);
    START_OR_SKIP(s);
    PanelControl& pc = *s.w->panel_control();
    s.w->cmd_setup->click();
    // Both labels start as "before", so the test can tell which of them the press rewrote. A
    // nullptr in the case means the label must still read "before".
    s.status().lab_out->setText("before");
    s.status().lab_hdcp->setText("before");
    // Every row shows a value first (the row's value 1), so that a failure visibly clears.
    light_all(pc, 1);
    // The snapshot taken after light_all. Only the pressed row, and for the audio source also the
    // LPCM row, may differ from it afterwards.
    const std::vector<int> before = lit_rows(pc);
    QPushButton* pressed = row_of(pc, c.row)[static_cast<std::size_t>(c.index)];
    pressed->click();

    // The received words must equal the case's list, so an extra retry or a missing query fails
    // here.
    EXPECT_EQ(s.log_of(static_cast<int>(c.log.size())), c.log);
    std::vector<int> want = before;
    want[static_cast<std::size_t>(c.row)] = c.lit;
    // A confirmed audio source is followed by the LPCM query, which the simulator answers with 2
    // CH, so the LPCM row ends on button 0. For example, INT_SINE (Asc, index 2) expects Asc lit
    // at 2, Lpcm at 0, and the other rows as before. A failed press has lit -1 and leaves LPCM as
    // it was.
    if (c.row == OptionRow::Asc && c.lit >= 0) want[static_cast<std::size_t>(OptionRow::Lpcm)] = 0;
    EXPECT_EQ(lit_rows(pc), want);
    EXPECT_EQ(s.status().lab_out->text(), c.lab_out ? c.lab_out : "before");
    EXPECT_EQ(s.status().lab_hdcp->text(), c.lab_hdcp ? c.lab_hdcp : "before");
    // The pressed button is enabled again after the exchange, whether it was confirmed or not.
    EXPECT_TRUE(pressed->isEnabled());
    // A failed option press shows no message box. Only the cleared row and the status labels tell
    // of it.
    EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
}

// A confirmed press expects its own option word, plus PCM999 for the audio source row, and lights
// the pressed button: lit equals index.
PressCase confirmed(const char* name, OptionRow row, int index, const char* lab_out = nullptr,
                    const char* lab_hdcp = nullptr) {
    QStringList log = word(panels::option_word(row, index).constData());
    // A new audio source is followed by the LPCM query (the simulator's LPCM is 2 CH).
    if (row == OptionRow::Asc) log += word("PCM999");
    return {name, {}, row, index, log, index, lab_out, lab_hdcp};
}

// A failed press silences every word starting with the option word's first three characters. The
// expected log holds the word twice, because the press sends it once more after getting no answer.
// The row then ends with nothing lit (-1).
PressCase failed(const char* name, OptionRow row, int index, const char* lab_out = nullptr,
                 const char* lab_hdcp = nullptr) {
    // For example, cmd_out[0] sends OUT001 (as the Reset test's log shows), so the fault becomes
    // "OUT=silence".
    const QByteArray w = panels::option_word(row, index);
    return {name,
            {"--fault", QString::fromLatin1(w.left(3)) + "=silence"},
            row,
            index,
            word(w.constData()) + word(w.constData()),
            -1,
            lab_out,
            lab_hdcp};
}

// Each row gets one confirmed and one failed case. The name generator turns the case name into the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Rows, OptionPress,
    ::testing::Values(
        confirmed("HDMI", OptionRow::Out, 3, "HDMI"),
        failed("output_format", OptionRow::Out, 0, "Link Error"),
        confirmed("HDCP_on", OptionRow::Hdcp, 1, nullptr, "ON"),
        failed("HDCP", OptionRow::Hdcp, 1, nullptr, "Link Error"),
        confirmed("INT_SINE", OptionRow::Asc, 2), failed("audio_source", OptionRow::Asc, 2),
        confirmed("LPCM_5_1", OptionRow::Lpcm, 1), failed("LPCM", OptionRow::Lpcm, 1),
        confirmed("YUV422", OptionRow::Csc, 2), failed("colour_space", OptionRow::Csc, 0),
        confirmed("12_bit", OptionRow::Deep, 2), failed("deep_colour", OptionRow::Deep, 2),
        confirmed("autorun_off", OptionRow::AutoGo, 0), failed("autorun", OptionRow::AutoGo, 0),
        confirmed("favourites_on", OptionRow::Fav, 1), failed("favourites", OptionRow::Fav, 1)),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionPressSim, OpticalInputLeavesNoLpcmChoice) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    PanelControl& pc = *s.w->panel_control();
    s.w->cmd_setup->click();
    // The LPCM row is lit first, so that a cleared row is visible afterwards.
    pc.show_lpcm_state(1);
    pc.cmd_asc[1]->click();  // EXT OPT
    EXPECT_EQ(lit(pc.cmd_asc), 1);
    // For the optical source the simulator answers the LPCM query with PCM100, which lights no
    // LPCM button.
    EXPECT_EQ(lit(pc.cmd_lpcm), -1) << "PCM999 answered PCM100";
    pc.cmd_lpcm[1]->click();  // 5.1 CH
    EXPECT_EQ(lit(pc.cmd_lpcm), -1) << "PCM002 answered PCM100";
    // Three words: the audio source, its LPCM query, and the LPCM press whose answer again lit
    // nothing.
    EXPECT_EQ(s.log_of(3), word("ASC002") + word("PCM999") + word("PCM002"));
    // An answer that names no button clears the row without a message box.
    EXPECT_TRUE(s.ui.messages.empty());
}

TEST(OptionPressSim, SilentLpcmQueryAfterTheAudioSourceShowsTheBox) {
    // Only the LPCM query is silenced. The audio source word itself is still confirmed.
    SimWindow s({"--no-pace", "--fault", "PCM999=silence"});
    START_OR_SKIP(s);
    PanelControl& pc = *s.w->panel_control();
    s.w->cmd_setup->click();
    // Value 2 in the LPCM row is its button 1, as the check below expects.
    pc.show_lpcm_state(2);
    pc.cmd_asc[2]->click();
    // The silenced query is sent twice, and only then does the Link Error box show.
    EXPECT_EQ(s.log_of(3), word("ASC003") + word("PCM999") + word("PCM999"));
    EXPECT_EQ(s.ui.texts(), QStringList{"Link Error !"});
    EXPECT_EQ(lit(pc.cmd_asc), 2);
    EXPECT_EQ(lit(pc.cmd_lpcm), 1) << "the LPCM row is left as it was";
    EXPECT_TRUE(pc.cmd_asc[2]->isEnabled());
}

// --- the colour level rows

struct LevelsWindow {
    // Holds references to the SimWindow and its Pattern Select panel, so it must not outlive the
    // SimWindow.
    explicit LevelsWindow(SimWindow& sw) : s(sw), p(*sw.w->pattern_select()) {}
    // Pattern Select on pattern 13, its rows filled by a Download.
    void open() {
        // The pattern must be selected and clicked before Download, so that the Download fills the
        // colour level rows of that pattern.
        s.w->cmd_pattern->click();
        s.desk().lstv_pattern->select(13);
        p.lstv_pattern_Click();
        s.desk().cmd_download->click();
    }
    void type(int row, const QString& text) {
        p.txt_color_setting[row]->setText(text);
        // 13 is the carriage-return key code, so the handler takes the box's text as entered.
        p.txt_color_setting_KeyPress(row, 13);
    }
    QStringList boxes() const {
        QStringList l;
        for (QLineEdit* b : p.txt_color_setting) l << b->text();
        return l;
    }
    SimWindow& s;
    panels::view::PatternSelect& p;
};

TEST(ColourLevelsSim, SlidersAndTypedValuesSendExactlyTheirWords) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    LevelsWindow lv(s);
    lv.open();
    auto& p = lv.p;
    // The Download's four queries, which every step's words are appended to.
    QStringList log = word("CSC999") + word("CRR999") + word("CRG999") + word("CRB999");
    // If the Download had sent a level word while setting the sliders, every later log comparison
    // would be off by that word, so the test stops here.
    ASSERT_EQ(s.log_of(4), log) << "a Download that sets the sliders sends no level word";
    // The leading blank comes from the Download's own formatting. Typed values below keep exactly
    // what was typed.
    EXPECT_EQ(lv.boxes(), QStringList({" 128", " 128", " 128", " 128"}));
    ASSERT_TRUE(p.hsr_color_setting[0]->isEnabled());

    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList words;
        QStringList boxes;  // empty: not checked
    } steps[] = {
        {"arrow on green",
         [&] { p.hsr_color_setting[1]->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         word("CRG129"),
         {" 128", "129", " 128", " 128"}},
        {"page on blue",
         [&] { p.hsr_color_setting[2]->triggerAction(QAbstractSlider::SliderPageStepAdd); },
         word("CRB148"),
         {" 128", "129", "148", " 128"}},
        {"drag on red: each movement, then the release",
         [&] {
             // While the slider is held down, each position sends its word. The release sends the
             // final value again, giving CRR100, CRR090, CRR090.
             QScrollBar* r = p.hsr_color_setting[0];
             r->setSliderDown(true);
             r->setSliderPosition(100);
             r->setSliderPosition(90);
             r->setSliderDown(false);
         },
         word("CRR100") + word("CRR090") + word("CRR090"),
         {"90", "129", "148", " 128"}},
        {"grey in RGB sets every box",
         [&] { p.hsr_color_setting[3]->triggerAction(QAbstractSlider::SliderSingleStepSub); },
         word("CRY127"),
         {"127", "127", "127", "127"}},
        {"typed 7", [&] { lv.type(0, "7"); }, word("CRR007"), {"7", "127", "127", "127"}},
        {"typed with a leading zero",
         [&] { lv.type(2, "0255"); },
         word("CRB255"),
         {"7", "127", "0255", "127"}},
        {"typed with blanks around",
         [&] { lv.type(0, " 12 "); },
         word("CRR012"),
         {" 12 ", "127", "0255", "127"}},
        {"typed grey in RGB", [&] { lv.type(3, "64"); }, word("CRY064"), {"64", "64", "64", "64"}},
        {"above 255", [&] { lv.type(1, "256"); }, {}, {}},
        {"negative", [&] { lv.type(1, "-1"); }, {}, {}},
        {"letter", [&] { lv.type(1, "1a"); }, {}, {}},
        {"empty", [&] { lv.type(1, ""); }, {}, {}},
    };
    // The running log grows only by each step's words and is compared whole. A rejected input such
    // as "256", "-1", "1a" or an empty box adds nothing, so any word it did send fails the step.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        st.act();
        log += st.words;
        EXPECT_EQ(s.log_of(static_cast<int>(log.size())), log);
        if (!st.boxes.isEmpty()) {
            EXPECT_EQ(lv.boxes(), st.boxes);
        }
    }
    // Typed values move their sliders: " 12 " gives 12 and "0255" gives 255.
    EXPECT_EQ(p.hsr_color_setting[0]->value(), 12);
    EXPECT_EQ(p.hsr_color_setting[2]->value(), 255);
    EXPECT_EQ(p.hsr_color_setting[3]->value(), 64);
    // Grey rewrites the four boxes but moves only its own slider, so green stays at 129 from the
    // first step while its box shows 64.
    EXPECT_EQ(p.hsr_color_setting[1]->value(), 129) << "grey moves no other slider";
    EXPECT_TRUE(s.ui.messages.empty());
}

TEST(ColourLevelsSim, GreyInYCbCrKeepsTheChromaBoxesAt128) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    // CSC002 puts the generator in YCbCr before the Download reads the levels.
    preset(s, {"CSC002"});
    LevelsWindow lv(s);
    lv.open();
    QStringList labels;
    for (QLabel* l : lv.p.lab_color_setting) labels << l->text();
    EXPECT_EQ(labels, QStringList({"Cr", "Y", "Cb", "Grey"}));
    EXPECT_EQ(s.w->gen.csc_mode, 2);
    lv.p.hsr_color_setting[3]->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // In YCbCr, grey changes only the Y box and the grey box. The Cr and Cb boxes stay at 128.
    EXPECT_EQ(lv.boxes(), QStringList({"128", "127", "128", "127"}));
    lv.type(3, "64");
    EXPECT_EQ(lv.boxes(), QStringList({"128", "64", "128", "64"}));
    // One preset word plus the Download's four queries make five words, followed by the two grey
    // words.
    const QStringList log = s.log_of(7);
    EXPECT_EQ(log.mid(5), word("CRY127") + word("CRY064"));
}

// --- Download on each panel

// The four columns of row r of the autorun list.
QStringList autorun_row(const panels::view::AutorunConfig& a, int r) {
    // Row r is 1-based, as in the other list tests. Columns 0 to 3 hold number, timing, pattern
    // and interval.
    QStringList l;
    for (int c = 0; c < 4; ++c) l << a.lstv_auto->text(r, c);
    return l;
}

TEST(DownloadSim, CustomStringComesBackThroughTheSameTable) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    s.w->cmd_pattern->click();
    s.desk().lstv_pattern->select(41);
    auto& p = *s.w->pattern_select();
    p.lstv_pattern_Click();
    p.txt_motion_str->setText(QString::fromUtf8("Caf\u00E9 \u20AC"));
    p.cmd_upload->click();
    // The box is overwritten after the upload, so only a Download that really reads the string
    // back can restore it.
    p.txt_motion_str->setText("old");
    s.desk().cmd_download->click();
    EXPECT_EQ(p.txt_motion_str->text(), QString::fromUtf8("Caf\u00E9 \u20AC"));
    // The upload's two words are followed by the Download's query.
    EXPECT_EQ(s.log_of(3),
              word("MOT001") + QStringList{"RAW 12 436166E92080000000000000"} + word("MOT999"));
    EXPECT_TRUE(s.ui.messages.empty());
    // After a good Download the bulk flag is cleared, and the Download button is enabled and back
    // to button face.
    EXPECT_FALSE(s.w->gen.bulk_update);
    EXPECT_TRUE(s.desk().cmd_download->isEnabled());
    EXPECT_EQ(back_color(s.desk().cmd_download), button_face());
}

TEST(DownloadSim, CustomStringReplyOfAnotherWordIsALinkError) {
    // The simulator answers MOT999 with another word's echo.
    SimWindow s({"--no-pace", "--fault", "MOT999=wrong-echo"});
    START_OR_SKIP(s);
    s.w->cmd_pattern->click();
    s.desk().lstv_pattern->select(41);
    s.w->pattern_select()->lstv_pattern_Click();
    s.w->pattern_select()->txt_motion_str->setText("kept");
    s.desk().cmd_download->click();
    EXPECT_EQ(s.ui.texts(), QStringList{"Link Error !"});
    // The failed Download leaves the typed text in place.
    EXPECT_EQ(s.w->pattern_select()->txt_motion_str->text(), "kept");
}

TEST(DownloadSim, ColourLevels) {
    struct Case {
        const char* name;
        QStringList args;
        std::initializer_list<const char*> preset;
        QStringList labels;
        QStringList boxes;
        bool enabled;
        int csc_mode;
    } cases[] = {
        {"RGB",
         {},
         {"CRR010", "CRG200", "CRB030"},
         {"Red", "Green", "Blue", "Grey"},
         {" 10", " 200", " 30", " 200"},
         true,
         1},
        {"YCbCr",
         {},
         {"CSC003"},
         {"Cr", "Y", "Cb", "Grey"},
         {" 128", " 128", " 128", " 128"},
         true,
         2},
        {"no levels yet",
         {"--levels-none"},
         {},
         {"Red", "Green", "Blue", "Grey"},
         {"", "", "", ""},
         false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(QStringList{"--no-pace"} + c.args);
        START_OR_SKIP(s);
        preset(s, c.preset);
        // Counts the preset words, so that the Download's queries can be compared after them.
        const int before =
            static_cast<int>(s.sim.wait_log(static_cast<int>(c.preset.size())).size());
        LevelsWindow lv(s);
        lv.open();
        QStringList labels;
        for (QLabel* l : lv.p.lab_color_setting) labels << l->text();
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(lv.boxes(), c.boxes);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lv.p.txt_color_setting[i]->isEnabled(), c.enabled) << i;
            EXPECT_EQ(lv.p.hsr_color_setting[i]->isEnabled(), c.enabled) << i;
        }
        EXPECT_EQ(s.w->gen.csc_mode, c.csc_mode);
        // For "no levels yet" the Download stops after the red query with no box, and the boxes
        // and sliders stay disabled and empty.
        EXPECT_TRUE(s.ui.messages.empty()) << "levels unknown end the Download silently";
        // Without levels only CSC999 and CRR999 are sent. The green and blue queries never go out.
        const QStringList queries =
            c.enabled ? word("CSC999") + word("CRR999") + word("CRG999") + word("CRB999")
                      : word("CSC999") + word("CRR999");
        EXPECT_EQ(s.log_of(before + static_cast<int>(queries.size())).mid(before), queries);
    }
}

TEST(DownloadSim, Favourites) {
    struct Case {
        const char* name;
        QStringList args;
        bool patterns;
        std::vector<int> ticked_after;
        QStringList boxes;
    } cases[] = {
        {"timings", {}, false, {1, 23}, {}},
        {"patterns", {}, true, {1}, {}},
        {"short bulk reply", {"--fault", "FT+999=short"}, false, {5}, {"Link Error !"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(QStringList{"--no-pace"} + c.args);
        START_OR_SKIP(s);
        (c.patterns ? s.w->cmd_fav_pattern : s.w->cmd_fav_timing)->click();
        panels::view::ListView* l = c.patterns ? s.desk().lstv_pattern : s.desk().lstv_timing;
        // Row 5 is ticked locally, so that the Download visibly replaces the ticks with the
        // generator's. A short bulk reply leaves row 5 ticked and shows the box.
        l->set_ticked(5, true);
        s.desk().cmd_download->click();
        std::vector<int> ticked;
        // List rows are numbered from 1 up to count().
        for (int r = 1; r <= l->count(); ++r)
            if (l->ticked(r)) ticked.push_back(r);
        EXPECT_EQ(ticked, c.ticked_after);
        EXPECT_EQ(s.ui.texts(), c.boxes);
        // The bulk flag is cleared even when the Download failed.
        EXPECT_FALSE(s.w->gen.bulk_update);
    }
}

TEST(DownloadSim, AutorunListAtLineSpeed) {
    SimWindow s({});  // paced: the 768 characters take 400 ms on the line
    START_OR_SKIP(s);
    // Records 2 and 32 get a timing, a pattern and an interval. Every other record keeps the
    // simulator's defaults.
    preset(s, {"ATN002", "ATT012", "ATP005", "ATI030", "ATN032", "ATT040", "ATP048", "ATI600"});
    auto& a = *s.w->autorun();
    s.w->cmd_auto->click();
    a.lstv_auto->select(7);
    s.desk().cmd_download->click();
    EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
    ASSERT_EQ(a.lstv_auto->count(), 32);
    const auto row = [&a](int r) { return autorun_row(a, r); };
    // A record with nothing set shows empty names and an interval of "0".
    EXPECT_EQ(row(1), QStringList({" 1", "", "", "0"}));
    EXPECT_EQ(row(2), QStringList({" 2", "[12] 1024x768@70Hz", "[05] Gray Ramp", " 30"}));
    EXPECT_EQ(row(32), QStringList({" 32", "[40] 1920x1080p@60Hz", "[48] Pixel Map", " 600"}));
    // After the Download the list selects row 1, although row 7 was selected before it.
    EXPECT_EQ(a.lstv_auto->selected(), 1);
    // A double-click loads a downloaded row, its interval's blank trimmed.
    a.lstv_auto->select(2);
    // The interval " 30" in the list loads into the combo box trimmed to "30".
    a.lstv_auto_DblClick();
    EXPECT_EQ(a.cbo_interval->currentText(), "30");
}

// A reply that stalls part-way is not asked for again: the rest of the first would arrive
// ahead of the second and shift every record. The Download fails instead.
TEST(DownloadSim, AutorunListThatStallsIsAFailureNotAShiftedList) {
    SimWindow s({"--fault", "ATS999=pieces:1000:1"});
    START_OR_SKIP(s);
    preset(s, {"ATN002", "ATT012", "ATP005", "ATI030"});
    auto& a = *s.w->autorun();
    s.w->cmd_auto->click();
    const auto rows = [&] {
        QStringList l;
        for (int r = 1; r <= a.lstv_auto->count(); ++r)
            for (int col = 0; col < 4; ++col) l << a.lstv_auto->text(r, col);
        return l;
    };
    // The rows before the Download, so a failed Download can be shown to leave every cell
    // unchanged.
    const QStringList before = rows();
    s.desk().cmd_download->click();
    EXPECT_EQ(s.ui.texts(), QStringList{"Link Error !"});
    EXPECT_EQ(rows(), before);
    // After the four preset words, the fifth word received is the one list query. It is not asked
    // for again.
    EXPECT_EQ(s.log_of(5).mid(4), word("ATS999"));
}

// A list this program uploaded reads back: a timing without a number in its name goes up as
// timing 0, and a number that names no row leaves only that name empty.
TEST(DownloadSim, AutorunRecordNamingNoRowLeavesThatNameEmpty) {
    SimWindow s({"--no-pace"}, small_table(40, 48, {"Custom"}));
    START_OR_SKIP(s);
    auto& a = *s.w->autorun();
    s.w->cmd_auto->click();
    a.lstv_auto->select(1);
    // "Custom" has no number in its name, so the record goes up as timing 0 (ATT000 below).
    a.cbo_timing->setCurrentIndex(40);  // "Custom"
    a.cbo_pattern->setCurrentIndex(4);
    a.cbo_interval->setCurrentIndex(5);  // 30
    a.cmd_replace->click();
    // Run uploads all 32 records, four words each. The first four words belong to record 1.
    s.desk().cmd_run->click();
    ASSERT_EQ(s.log_of(4 * 32).mid(0, 4),
              word("ATN001") + word("ATT000") + word("ATP005") + word("ATI030"));
    // Record 2 names timing 45 and record 3 names pattern 49. The test expects each of those names
    // to show empty.
    preset(s, {"ATN002", "ATT045", "ATP005", "ATI030", "ATN003", "ATT012", "ATP049", "ATI040"});
    a.lstv_auto->select(1);
    // Record 1 is deleted locally, so that only the Download can refill it.
    a.cmd_delete->click();
    s.desk().cmd_download->click();
    EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
    const auto row = [&a](int r) { return autorun_row(a, r); };
    // Timing 0 names no row, so record 1's timing is empty while its other columns are filled.
    EXPECT_EQ(row(1), QStringList({" 1", "", "[05] P", " 30"}));
    EXPECT_EQ(row(2), QStringList({" 2", "", "[05] P", " 30"}));
    EXPECT_EQ(row(3), QStringList({" 3", "[12] T", "", " 40"}));
    EXPECT_EQ(row(4), QStringList({" 4", "", "", "0"}));
}

TEST(DownloadSim, PanelControlReadsEveryOptionState) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    // One word per option row, sent before the panel is opened.
    preset(s, {"OUT002", "HDC001", "ASC001", "PCM003", "CSC002", "DEE002", "ATO001", "FAV001"});
    s.w->cmd_setup->click();
    s.desk().cmd_download->click();
    PanelControl& pc = *s.w->panel_control();
    // The lit button comes from each answer: the value sent in a preset is not the same number as
    // the button index in every row.
    EXPECT_EQ(lit_rows(pc), (std::vector<int>{1, 1, 0, 2, 1, 1, 1, 1}));
    EXPECT_EQ(s.status().lab_out->text(), "HD");
    EXPECT_EQ(s.status().lab_hdcp->text(), "ON");
    EXPECT_EQ(s.status().lab_timing->text(), "[01] 640x480@60Hz");
    EXPECT_EQ(s.status().lab_pattern->text(), "[01] Color Bar 100%");
    // CSC002 lit Panel Control's colour-space row, but the colour rows' csc_mode stays 0.
    EXPECT_EQ(s.w->gen.csc_mode, 0) << "the colour rows' mode is not Panel Control's";
    EXPECT_TRUE(s.ui.messages.empty());
    const QStringList queries = word("TIM999") + word("PAT999") + word("OUT999") + word("HDC999") +
                                word("ASC999") + word("PCM999") + word("CSC999") + word("DEE999") +
                                word("ATO999") + word("FAV999");
    // Eight preset words, then the Download's ten queries: timing, pattern, and one per option
    // row.
    EXPECT_EQ(s.log_of(8 + 10).mid(8), queries);
    EXPECT_TRUE(s.desk().cmd_download->isEnabled());
    EXPECT_TRUE(s.status().cmd_refresh->isEnabled());
    EXPECT_EQ(back_color(s.status().cmd_refresh), button_face());
}

TEST(DownloadSim, PanelControlGoesOnPastATimingTheListDoesNotHold) {
    SimWindow s({"--no-pace", "--timings", "60"});
    START_OR_SKIP(s);
    // With only 60 timings in the simulator's list, TIM055 names no row.
    preset(s, {"TIM055", "OUT002", "DEE002"});
    s.w->cmd_setup->click();
    s.desk().cmd_download->click();
    PanelControl& pc = *s.w->panel_control();
    EXPECT_EQ(lit_rows(pc), (std::vector<int>{1, 0, 2, 0, 0, 1, 0, 0}));
    EXPECT_EQ(s.status().lab_timing->text(), "");
    EXPECT_EQ(s.status().lab_out->text(), "HD");
    // The timing number is set to 254 and its label is left empty, but the Download still runs to
    // the end.
    EXPECT_EQ(s.w->gen.cur_timing, 254);
    EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
    // Three preset words and all ten queries were sent, so the unknown timing stopped nothing.
    EXPECT_EQ(s.log_of(3 + 10).size(), 13);
}

TEST(DownloadSim, PanelControlFailures) {
    struct Case {
        const char* name;
        QStringList args;
        QStringList log;
        QStringList boxes;
        std::vector<int> lit;  // rows lit with value 1 before (button 0 of OFF/ON rows: -1)
        const char* lab_out;
    } cases[] = {
        // Refresh says it in its label: no box.
        {"Refresh fails",
         {"--fault", "OUT999=silence"},
         word("TIM999") + word("PAT999") + word("OUT999") + word("OUT999"),
         {},
         {0, 1, 0, 0, 0, 0, 1, 1},
         "Link Error"},
        {"a state query fails",
         {"--fault", "DEE999=silence"},
         word("TIM999") + word("PAT999") + word("OUT999") + word("HDC999") + word("ASC999") +
             word("PCM999") + word("CSC999") + word("DEE999") + word("DEE999"),
         {"Link Error !"},
         {3, 0, 2, 0, 0, 0, 1, 1},
         "HDMI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(QStringList{"--no-pace"} + c.args);
        START_OR_SKIP(s);
        s.w->cmd_setup->click();
        PanelControl& pc = *s.w->panel_control();
        // Every row shows value 1 first, so the test can tell which rows the failed Download
        // rewrote.
        light_all(pc, 1);
        s.desk().cmd_download->click();
        // The silenced query appears twice, and no query after it is sent.
        EXPECT_EQ(s.log_of(static_cast<int>(c.log.size())), c.log);
        EXPECT_EQ(s.ui.texts(), c.boxes);
        EXPECT_EQ(lit_rows(pc), c.lit);
        EXPECT_EQ(s.status().lab_out->text(), c.lab_out);
        // The bulk flag is cleared on failure too.
        EXPECT_FALSE(s.w->gen.bulk_update);
    }
}

// --- Refresh and Reset

TEST(RefreshSim, SelectsTheCurrentRowWithWhatASelectionShows) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    // TIM012 and PAT013 make the generator's current numbers differ from the panels' defaults.
    preset(s, {"TIM012", "PAT013"});
    s.w->cmd_timing->click();
    // Refresh selects row 12 on the open timing panel and loads its fields, such as the 1328 total
    // pixels, as a click on the row would.
    s.status().cmd_refresh->click();
    EXPECT_EQ(s.w->gen.cur_timing, 12);
    EXPECT_EQ(s.w->gen.cur_pattern, 13);
    EXPECT_EQ(s.desk().lstv_timing->selected(), 12);
    EXPECT_EQ(s.desk().frame_caption(), "[12] 1024x768@70Hz");
    EXPECT_EQ(s.w->timing_select()->txt_htotal_pix->text(), "1328");
    EXPECT_EQ(s.status().lab_timing->text(), "[12] 1024x768@70Hz");
    EXPECT_EQ(s.status().lab_pattern->text(), "[13] Color Setting");
    EXPECT_EQ(s.status().lab_out->text(), "HDMI");
    EXPECT_EQ(s.status().lab_hdcp->text(), "OFF");

    s.w->cmd_pattern->click();
    // Another row is selected first, so Refresh must move the selection back to the current
    // pattern 13.
    s.desk().lstv_pattern->select(2);
    s.w->pattern_select()->lstv_pattern_Click();
    s.status().cmd_refresh->click();
    EXPECT_EQ(s.desk().lstv_pattern->selected(), 13);
    EXPECT_EQ(s.desk().frame_caption(), "[13] Color Setting");
    EXPECT_FALSE(s.desk().cmd_download->isHidden());
    EXPECT_EQ(s.w->pattern_select()->lab_color_setting[0]->text(), "?");
    EXPECT_TRUE(s.ui.messages.empty());
}

TEST(RefreshSim, Failures) {
    struct Case {
        const char* name;
        QStringList args;
        std::initializer_list<const char*> preset;
        QStringList labels;  // timing, pattern, out, hdcp
        int cur_timing, cur_pattern;
        int queries;  // words Refresh sent
    } cases[] = {
        {"no timing reply",
         {"--fault", "TIM999=silence"},
         {},
         {"Link Error", "", "", ""},
         254,
         3,
         2},
        // A number that names no row leaves its label empty; the chain goes on.
        {"a timing the list does not hold",
         {"--timings", "60"},
         {"TIM055"},
         {"", "[01] Color Bar 100%", "HDMI", "OFF"},
         254,
         1,
         4},
        {"a pattern the list does not hold",
         {"--patterns", "60"},
         {"PAT055"},
         {"[01] 640x480@60Hz", "", "HDMI", "OFF"},
         1,
         254,
         4},
        // The reply's own six characters decide, not the line end after them.
        {"line end after the HDCP reply",
         {"--fault", "HDC999=long"},
         {},
         {"[01] 640x480@60Hz", "[01] Color Bar 100%", "HDMI", "OFF"},
         1,
         1,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(QStringList{"--no-pace"} + c.args);
        START_OR_SKIP(s);
        preset(s, c.preset);
        const int before = static_cast<int>(c.preset.size());
        // Both numbers are set to 3 first, so the test sees what Refresh wrote: a query that
        // failed or named no row writes 254, and a query that was never sent leaves 3.
        s.w->gen.cur_timing = 3;
        s.w->gen.cur_pattern = 3;
        s.status().cmd_refresh->click();
        EXPECT_EQ((QStringList{s.status().lab_timing->text(), s.status().lab_pattern->text(),
                               s.status().lab_out->text(), s.status().lab_hdcp->text()}),
                  c.labels);
        EXPECT_EQ(s.w->gen.cur_timing, c.cur_timing);
        EXPECT_EQ(s.w->gen.cur_pattern, c.cur_pattern);
        EXPECT_TRUE(s.ui.messages.empty());
        // The log size checks how far the chain of queries got. The silenced TIM999 is sent twice
        // and nothing follows it.
        EXPECT_EQ(s.log_of(before + c.queries).size(), before + c.queries)
            << "a failed query stops Refresh";
        EXPECT_TRUE(s.status().cmd_refresh->isEnabled());
    }
}

TEST(ResetSim, ClearsTheRowsThenDownloadShowsTheDefaults) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    s.w->cmd_timing->click();
    // Running timing 7 makes the generator's current timing 7, which Reset must keep.
    s.desk().lstv_timing->select(7);
    s.desk().cmd_run->click();
    s.w->cmd_setup->click();
    PanelControl& pc = *s.w->panel_control();
    pc.cmd_out[0]->click();
    pc.cmd_deep[2]->click();
    pc.cmd_fav[1]->click();
    ASSERT_EQ(lit(pc.cmd_out), 0);
    pc.cmd_reset->click();
    // Reset clears all eight rows and the four status labels without querying anything.
    EXPECT_EQ(lit_rows(pc), std::vector<int>(8, -1));
    for (QLabel* l :
         {s.status().lab_timing, s.status().lab_pattern, s.status().lab_out, s.status().lab_hdcp})
        EXPECT_EQ(l->text(), "");
    EXPECT_EQ(s.w->gen.cur_timing, 7) << "Reset keeps the current numbers";
    EXPECT_TRUE(pc.cmd_reset->isEnabled());
    EXPECT_EQ(back_color(pc.cmd_reset), button_face());

    // Only the Download after the Reset reads the simulator's states back into the rows.
    s.desk().cmd_download->click();
    // The simulator's defaults: HDMI, HDCP off, INT SINE, 2 CH, RGB444, 8 bit, autorun and
    // favourites off.
    EXPECT_EQ(lit_rows(pc), (std::vector<int>{3, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.status().lab_timing->text(), "[01] 640x480@60Hz");
    EXPECT_TRUE(s.ui.messages.empty());
    const QStringList log = s.log_of(15);
    // The first five words: the Run, the three option presses and the reset word.
    EXPECT_EQ(log.mid(0, 5),
              word("TIM007") + word("OUT001") + word("DEE003") + word("FAV001") + word("RST001"));
}

TEST(ResetSim, NoReplyShowsTheBoxAndChangesNothing) {
    // The simulator does not answer RST001.
    SimWindow s({"--no-pace", "--fault", "RST001=silence"});
    START_OR_SKIP(s);
    s.w->cmd_setup->click();
    PanelControl& pc = *s.w->panel_control();
    pc.cmd_out[0]->click();
    pc.cmd_reset->click();
    EXPECT_EQ(s.ui.texts(), QStringList{"Link Error !"});
    // A failed Reset leaves the row lit and the output label as the earlier press set them.
    EXPECT_EQ(lit(pc.cmd_out), 0);
    EXPECT_EQ(s.status().lab_out->text(), "PC");
    EXPECT_TRUE(pc.cmd_reset->isEnabled());
    // The reset word is sent twice, and the Link Error box follows.
    EXPECT_EQ(s.log_of(3), word("OUT001") + word("RST001") + word("RST001"));
}

}  // namespace
}  // namespace velmar::test
