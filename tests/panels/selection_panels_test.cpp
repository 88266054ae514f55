// The selection, favourite and autorun panels without traffic: what the openers show and
// select, the ticks, Check All / None, the autorun editing, the list's selection rule; and
// SET on Timing Select against an in-memory port for the exact-echo rule.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "common/view/caption.h"
#include "panels/panels_fixture.h"

namespace velmar::test {
namespace {

using common::view::caption;
using panels::view::ListView;

// A press carries the left button as held, while a release carries none. sendEvent delivers at
// once, so the widget has handled the event by the time this returns.
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods) {
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
    QCoreApplication::sendEvent(target, &e);
}

// A click on row `row` of a list, as the user makes it.
void click_row(ListView* l, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Rows are counted from 1 and items from 0, so row r is item r - 1; the click lands in the
    // middle of that item's rectangle in the viewport.
    const QPoint at = l->visualItemRect(l->topLevelItem(row - 1)).center();
    mouse(l->viewport(), QEvent::MouseButtonPress, at, mods);
    mouse(l->viewport(), QEvent::MouseButtonRelease, at, mods);
}

// Sends a press and then a release. text carries the typed character, which a line edit inserts
// even when the key code is 0.
void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QCoreApplication::sendEvent(w, &release);
}

bool box_shown(const ListView* l, int row) {
    // A check box shows only when the item holds check-state data; an item without it yields an
    // invalid variant.
    return l->topLevelItem(row - 1)->data(0, Qt::CheckStateRole).isValid();
}

// Ticks set by code and by the user must survive any change of panel, even while the boxes are
// hidden.
TEST(PanelOpeners, CheckBoxesOnlyOnTheFavouritePanelsAndTicksKept) {
    PanelsFixture f;
    ListView* timings = f.desk.lstv_timing;
    f.fav_timing.open();
    EXPECT_TRUE(box_shown(timings, 1));
    EXPECT_FALSE(box_shown(f.desk.lstv_pattern, 1));
    timings->set_ticked(2, true);
    // The user's own tick in the box.
    timings->topLevelItem(4)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(timings->ticked(5));

    struct Step {
        const char* name;
        void (*open)(PanelsFixture&);
        bool timing_boxes;
    } steps[] = {
        {"Timing Select", [](PanelsFixture& p) { p.timing.cmd_timing_Click(); }, false},
        {"Favorite Pattern", [](PanelsFixture& p) { p.fav_pattern.open(); }, false},
        {"Autorun Config", [](PanelsFixture& p) { p.autorun.cmd_auto_Click(); }, false},
        {"Favorite Timing again", [](PanelsFixture& p) { p.fav_timing.open(); }, true},
    };
    // After each opener, boxes show only on Favorite Timing, and rows 2 and 5 stay the only ticked
    // rows.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.open(f);
        EXPECT_EQ(box_shown(timings, 1), s.timing_boxes);
        for (int r = 1; r <= timings->count(); ++r)
            EXPECT_EQ(timings->ticked(r), r == 2 || r == 5) << "row " << r;
    }
    // Items 1, 2 and 4 are rows 2, 3 and 5, so the stored check states still match the ticks.
    EXPECT_EQ(timings->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(timings->topLevelItem(2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(timings->topLevelItem(4)->checkState(0), Qt::Checked);
}

// Each case runs on a fresh fixture with row 4 selected and both labels set to "kept". A current
// number from 1 to the list's length selects that row and names it. 0, 254 and 999 leave row 4 and
// the labels alone.
TEST(PanelOpeners, SelectionAndStatusLabelFromTheCurrentNumber) {
    struct Case {
        const char* name;
        int cur;
        int selected;       // the row selected afterwards (4 was selected before)
        const char* label;  // the status label afterwards ("kept" was there before)
    } cases[] = {
        {"none", 254, 4, "kept"},
        {"a row", 7, 7, "[07] T"},
        {"the last row", 30, 30, "[30] T"},
        {"past the list counts as none", 999, 4, "kept"},
        {"zero counts as none", 0, 4, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelsFixture f;
        f.desk.lstv_timing->select(4);
        f.desk.lstv_pattern->select(4);
        f.status.lab_timing->setText("kept");
        f.status.lab_pattern->setText("kept");
        f.vc.gen.cur_timing = c.cur;
        f.vc.gen.cur_pattern = c.cur;

        f.timing.cmd_timing_Click();
        EXPECT_EQ(f.desk.lstv_timing->selected(), c.selected);
        // Only the prefix of the timing label is checked.
        EXPECT_TRUE(f.status.lab_timing->text().startsWith(c.label));
        EXPECT_EQ(f.desk.frame_caption(), f.desk.lstv_timing->text(c.selected));

        f.pattern.cmd_pattern_Click();
        EXPECT_EQ(f.desk.lstv_pattern->selected(), c.selected);
        // The pattern label must equal the whole row name: cur 7 gives "[07] P07".
        EXPECT_EQ(f.status.lab_pattern->text(),
                  QString(c.label) == "kept"
                      ? QString("kept")
                      : QStringLiteral("[%1] P%1").arg(c.selected, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(f.desk.frame_caption(), f.desk.lstv_pattern->text(c.selected));
        // Panel 0 comes from Timing Select, then 1 from Pattern Select, each passed once through
        // the context's callback.
        EXPECT_EQ(f.opened, (std::vector<int>{0, 1}));
    }
}

// Checks, for each opener, the desk caption and hint, and whether and where Download shows. It
// also checks which of the custom string, colour levels, check buttons and timing detail are
// visible.
TEST(PanelOpeners, WhatEachPanelShows) {
    struct Case {
        const char* name;
        int pattern_row;  // selected pattern before the opener
        void (*open)(PanelsFixture&);
        const char* caption;  // of fra_desk; nullptr: not checked
        QStringList hint;
        // On every panel here that shows Download, it sits at (376, 150).
        QPoint download;  // where Download shows; (-1, -1): hidden
        // custom is the custom string row, levels the four colour rows, and checks the Check All /
        // None pair.
        bool custom, levels, checks;
    } cases[] = {
        {"Timing Select",
         1,
         [](PanelsFixture& p) { p.timing.cmd_timing_Click(); },
         "[01] T01",
         {"Select a timing in timing table.",
          "Press [SET] to upload the selected timing to VELMAR."},
         {-1, -1},
         false,
         false,
         false},
        {"Pattern Select, a pattern without options",
         1,
         [](PanelsFixture& p) { p.pattern.cmd_pattern_Click(); },
         "[01] P01",
         {"Select a pattern in pattern table.",
          "Press [SET] to upload the selected pattern to VELMAR."},
         {-1, -1},
         false,
         false,
         false},
        {"Pattern Select, the custom string",
         41,
         [](PanelsFixture& p) { p.pattern.cmd_pattern_Click(); },
         "[41] P41",
         {"Select a pattern in pattern table.",
          "Press [SET] to upload the selected pattern to VELMAR.",
          "Press [Download] to get VELMAR's custom string"},
         {376, 150},
         true,
         false,
         false},
        {"Pattern Select, the colour levels",
         13,
         [](PanelsFixture& p) { p.pattern.cmd_pattern_Click(); },
         "[13] P13",
         {"Select a pattern in pattern table.",
          "Press [SET] to upload the selected pattern to VELMAR.",
          "Press [Download] to get VELMAR's Color Settings."},
         {376, 150},
         false,
         true,
         false},
        {"Favorite Timing",
         41,
         [](PanelsFixture& p) { p.fav_timing.open(); },
         "Favorite Timing",
         {"Press [Download] to download VELMAR favorite timings.",
          "Check your favorite timings in timing table.",
          "Press [SET] to upload favorite timings to VELMAR."},
         {376, 150},
         false,
         false,
         true},
        {"Favorite Pattern",
         13,
         [](PanelsFixture& p) { p.fav_pattern.open(); },
         "Favorite Pattern",
         {"Press [Download] to download VELMAR favorite patterns.",
          "Check your favorite patterns in pattern table.",
          "Press [SET] to upload favorite patterns to VELMAR."},
         {376, 150},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelsFixture f;
        // Autorun Config moves Download elsewhere first: each opener puts it back.
        f.autorun.cmd_auto_Click();
        // Autorun Config leaves Download at (180, 140), so a position of (376, 150) afterwards
        // shows the opener moved it.
        ASSERT_EQ(f.desk.cmd_download->pos(), QPoint(180, 140));
        f.desk.lstv_pattern->select(c.pattern_row);
        c.open(f);
        EXPECT_EQ(f.desk.frame_caption(), c.caption);
        // The hint's lines are joined by CR LF, as in the label's caption.
        EXPECT_EQ(caption(f.desk.lab_desk_note), c.hint.join("\r\n"));
        EXPECT_FALSE(f.desk.fra_desk->isHidden());
        EXPECT_FALSE(f.desk.lab_desk_note->isHidden());
        EXPECT_FALSE(f.desk.cmd_run->isHidden());
        EXPECT_TRUE(f.autorun.fra_auto->isHidden());
        // The (-1, -1) in a case means Download stays hidden.
        const bool download = c.download != QPoint(-1, -1);
        EXPECT_EQ(f.desk.cmd_download->isHidden(), !download);
        if (download) {
            EXPECT_EQ(f.desk.cmd_download->pos(), c.download);
        }
        EXPECT_EQ(f.pattern.txt_motion_str->isHidden(), !c.custom);
        EXPECT_EQ(f.pattern.cmd_upload->isHidden(), !c.custom);
        EXPECT_EQ(f.pattern.lab_motion_str->isHidden(), !c.custom);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.pattern.hsr_color_setting[i]->isHidden(), !c.levels);
            EXPECT_EQ(f.pattern.txt_color_setting[i]->isHidden(), !c.levels);
            EXPECT_EQ(f.pattern.lab_color_setting[i]->isHidden(), !c.levels);
        }
        EXPECT_EQ(f.desk.cmd_check_all->isHidden(), !c.checks);
        EXPECT_EQ(f.desk.cmd_check_none->isHidden(), !c.checks);
        // The timing detail shows only when the opener set the timing panel.
        const bool detail = f.vc.gen.panel == common::kPanelTiming;
        EXPECT_EQ(f.timing.fra_hori->isHidden(), !detail);
        EXPECT_EQ(f.timing.txt_pix_f->isHidden(), !detail);
    }
}

// Opening Autorun Config resets all three combo boxes to their first entry, hides the timing list
// and shows Download at (180, 140).
TEST(PanelOpeners, AutorunConfigShowsItsFrameSetAndDownload) {
    PanelsFixture f;
    // Non-zero indexes, so the reset is visible.
    f.autorun.cbo_timing->setCurrentIndex(5);
    f.autorun.cbo_interval->setCurrentIndex(9);
    f.autorun.cmd_auto_Click();
    EXPECT_EQ(f.vc.gen.panel, common::kPanelAuto);
    EXPECT_EQ(caption(f.autorun.lab_auto),
              "Press [Download] to download VELMAR Autorun settings.\r\n"
              "Press [Add/Replace], [Delete] to Edit your Autorun settings.\r\n"
              "Press [SET] to upload Autorun settings to VELMAR.");
    EXPECT_FALSE(f.autorun.fra_auto->isHidden());
    EXPECT_FALSE(f.desk.cmd_run->isHidden());
    EXPECT_FALSE(f.desk.cmd_download->isHidden());
    EXPECT_TRUE(f.desk.lstv_timing->isHidden());
    EXPECT_EQ(f.desk.cmd_download->pos(), QPoint(180, 140));
    for (const QComboBox* c : {f.autorun.cbo_timing, f.autorun.cbo_pattern, f.autorun.cbo_interval})
        EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(f.autorun.lstv_auto->selected(), 1) << "the rows are left as they are";
}

// Row 1 is the 1080p60 record: 148.5 MHz / 2200 gives the 67.500 kHz line rate. Row 2's 25.175 MHz
// / 800 / 525 gives 59.940 Hz.
TEST(TimingSelect, ClickOrKeyShowsTheDetailOnlyOnItsPanel) {
    PanelsFixture f;
    f.area.show();
    ListView* l = f.desk.lstv_timing;
    f.timing.cmd_timing_Click();
    EXPECT_EQ(f.timing.txt_htotal_pix->text(), "2200");
    EXPECT_EQ(f.timing.txt_pix_f->text(), "148.500");
    EXPECT_EQ(f.timing.txt_hf->text(), "67.500");

    click_row(l, 2);
    EXPECT_EQ(l->selected(), 2);
    EXPECT_EQ(f.desk.frame_caption(), "[02] T02");
    EXPECT_EQ(f.timing.txt_htotal_pix->text(), "800");
    EXPECT_EQ(f.timing.txt_hpol->text(), "NEG");
    EXPECT_EQ(f.timing.txt_vf->text(), "59.940");

    key(l, Qt::Key_Up);
    EXPECT_EQ(l->selected(), 1);
    // Back on row 1: 88 pixels at 148.5 MHz last about 0.5926 us, shown as 0.593.
    EXPECT_EQ(f.timing.txt_hdelay_us->text(), "0.593");

    // On Favorite Timing a click selects (and ticks) but shows no detail.
    f.fav_timing.open();
    click_row(l, 3);
    EXPECT_EQ(l->selected(), 3);
    EXPECT_EQ(f.desk.frame_caption(), "Favorite Timing");
    // Still row 1's total, because no detail was shown for row 3.
    EXPECT_EQ(f.timing.txt_htotal_pix->text(), "2200");
}

// Any click on the pattern list, even on the row already chosen, resets the four colour rows to
// "?", empty and disabled. It leaves the sliders' values and the custom string's text as they
// were.
TEST(PatternSelect, ClickSetsTheCaptionAndTheColourRowsGoBackToUnknown) {
    PanelsFixture f;
    f.area.show();
    ListView* l = f.desk.lstv_pattern;
    l->select(13);
    f.pattern.cmd_pattern_Click();
    // As a Download would leave them.
    for (int i = 0; i < 4; ++i) {
        f.pattern.lab_color_setting[i]->setText("Red");
        f.pattern.txt_color_setting[i]->setText(" 200");
        f.pattern.txt_color_setting[i]->setEnabled(true);
        f.pattern.hsr_color_setting[i]->setEnabled(true);
        f.pattern.hsr_color_setting[i]->setValue(200);
    }
    click_row(l, 13);  // the row already selected
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.pattern.lab_color_setting[i]->text(), "?");
        EXPECT_EQ(f.pattern.txt_color_setting[i]->text(), "");
        EXPECT_FALSE(f.pattern.txt_color_setting[i]->isEnabled());
        EXPECT_FALSE(f.pattern.hsr_color_setting[i]->isEnabled());
        EXPECT_EQ(f.pattern.hsr_color_setting[i]->value(), 200) << "the slider keeps its place";
    }
    f.pattern.txt_motion_str->setText("kept");
    // End goes to the last of the 48 rows, a pattern without options, so Download hides.
    key(l, Qt::Key_End);
    EXPECT_EQ(l->selected(), 48);
    EXPECT_EQ(f.desk.frame_caption(), "[48] P48");
    EXPECT_TRUE(f.desk.cmd_download->isHidden());
    // Row 41 carries the custom string, and its box keeps the text set above.
    click_row(l, 41);
    EXPECT_FALSE(f.pattern.txt_motion_str->isHidden());
    EXPECT_EQ(f.pattern.txt_motion_str->text(), "kept");
    // Off its panel the list's events change nothing of the options.
    f.fav_pattern.open();
    click_row(l, 13);
    EXPECT_EQ(f.desk.frame_caption(), "Favorite Pattern");
    // Label 0 stays hidden, although row 13 is a colour level pattern.
    EXPECT_TRUE(f.pattern.lab_color_setting[0]->isHidden());
}

// Check All ticks every row of the open favourite list only. Check None clears only that list, so
// the other list keeps the single tick on row 3. On the other panels neither button changes either
// list.
TEST(CheckAllNone, TickEveryRowOfTheOpenFavouriteListOnly) {
    struct Case {
        const char* name;
        void (*open)(PanelsFixture&);
        bool timings, patterns;  // which list Check All ticks
    } cases[] = {
        {"Favorite Timing", [](PanelsFixture& p) { p.fav_timing.open(); }, true, false},
        {"Favorite Pattern", [](PanelsFixture& p) { p.fav_pattern.open(); }, false, true},
        {"Timing Select", [](PanelsFixture& p) { p.timing.cmd_timing_Click(); }, false, false},
        {"Autorun Config", [](PanelsFixture& p) { p.autorun.cmd_auto_Click(); }, false, false},
    };
    auto count_ticked = [](const ListView* l) {
        int n = 0;
        // ticked() returns a bool, which adds as 0 or 1.
        for (int r = 1; r <= l->count(); ++r) n += l->ticked(r);
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelsFixture f;
        c.open(f);
        f.desk.cmd_check_all->click();
        // 30 and 48 are the fixture's default row counts.
        EXPECT_EQ(count_ticked(f.desk.lstv_timing), c.timings ? 30 : 0);
        EXPECT_EQ(count_ticked(f.desk.lstv_pattern), c.patterns ? 48 : 0);
        f.desk.lstv_timing->set_ticked(3, true);
        f.desk.lstv_pattern->set_ticked(3, true);
        f.desk.cmd_check_none->click();
        EXPECT_EQ(count_ticked(f.desk.lstv_timing), c.timings ? 0 : 1);
        EXPECT_EQ(count_ticked(f.desk.lstv_pattern), c.patterns ? 0 : 1);
        EXPECT_TRUE(f.vc.ui.messages.empty()) << "nothing is sent";
    }
}

// Add/Replace writes the combo boxes into the selected row, a double click copies a row back into
// them, and Delete empties a row; none of it sends.
TEST(AutorunEditing, AddReplaceDeleteAndDoubleClick) {
    PanelsFixture f;
    f.area.show();
    auto& a = f.autorun;
    ListView* l = a.lstv_auto;
    a.cmd_auto_Click();
    l->select(3);
    a.cbo_timing->setCurrentIndex(11);
    a.cbo_pattern->setCurrentIndex(4);
    a.cbo_interval->setCurrentIndex(5);
    a.cmd_replace->click();
    // Combo index 11 is "[12] T12", index 4 is "[05] P05", and interval index 5 shows "30".
    EXPECT_EQ(l->text(3, 1), "[12] T12");
    EXPECT_EQ(l->text(3, 2), "[05] P05");
    EXPECT_EQ(l->text(3, 3), "30");
    // Column 0 holds the row number, padded with a blank.
    EXPECT_EQ(l->text(3, 0), " 3");
    EXPECT_EQ(l->text(2, 3), "0") << "only the selected row";

    // A downloaded row carries its interval with a leading blank.
    l->set_text(4, 1, "[07] T07");
    l->set_text(4, 2, "[41] P41");
    l->set_text(4, 3, " 600");
    // Reopening resets the combo boxes to index 0, so the double click's effect can be seen.
    a.cmd_auto_Click();
    click_row(l, 4);
    // The double click lands on item 3, which is row 4; " 600" still matches the interval "600"
    // despite the blank.
    mouse(l->viewport(), QEvent::MouseButtonDblClick,
          l->visualItemRect(l->topLevelItem(3)).center(), Qt::NoModifier);
    EXPECT_EQ(a.cbo_timing->currentText(), "[07] T07");
    EXPECT_EQ(a.cbo_pattern->currentText(), "[41] P41");
    EXPECT_EQ(a.cbo_interval->currentText(), "600");

    // An empty row matches nothing: the combo boxes keep their selection, but "0" is no
    // interval of the list either.
    l->select(5);
    // Called directly, as a double click on row 5 would call it.
    a.lstv_auto_DblClick();
    EXPECT_EQ(a.cbo_timing->currentText(), "[07] T07");
    EXPECT_EQ(a.cbo_interval->currentText(), "600");

    l->select(3);
    // Delete empties the timing and pattern and sets the interval back to "0", as in an unused
    // row.
    a.cmd_delete->click();
    EXPECT_EQ(l->text(3, 1), "");
    EXPECT_EQ(l->text(3, 2), "");
    EXPECT_EQ(l->text(3, 3), "0");
    EXPECT_TRUE(f.vc.ui.messages.empty()) << "nothing is sent";
}

// Once a row is selected, neither Ctrl+click nor Ctrl+Space on it, nor a click below the rows,
// clears the selection.
TEST(ListViewSelection, ARowStaysSelected) {
    PanelsFixture f;
    f.area.show();
    f.timing.cmd_timing_Click();
    ListView* l = f.desk.lstv_timing;
    click_row(l, 3);
    ASSERT_EQ(l->selected(), 3);
    click_row(l, 3, Qt::ControlModifier);
    EXPECT_EQ(l->selected(), 3) << "Ctrl+click on the selected row";
    key(l, Qt::Key_Space, Qt::ControlModifier, " ");
    EXPECT_EQ(l->selected(), 3) << "Ctrl+Space on the selected row";
    // Below the last row.
    const QPoint below(10, l->viewport()->height() - 3);
    ASSERT_FALSE(l->indexAt(below).isValid());
    mouse(l->viewport(), QEvent::MouseButtonPress, below, Qt::NoModifier);
    mouse(l->viewport(), QEvent::MouseButtonRelease, below, Qt::NoModifier);
    EXPECT_EQ(l->selected(), 3) << "a click on no row";
    // Ctrl does not stop a click from moving the selection to another row.
    click_row(l, 6, Qt::ControlModifier);
    EXPECT_EQ(l->selected(), 6) << "Ctrl+click on another row still selects it";
}

// The cases run in order on one box, so each expected text includes the earlier cases' text. The
// euro sign and e-acute are kept and omega is dropped. The box holds 12 characters: "AB", two
// more, and 8 of "CDEFGHIJKLMN"; the rest is refused.
TEST(CustomString, CharactersWithoutAByteAreRefusedAsTyped) {
    PanelsFixture f;
    f.area.show();
    QLineEdit* box = f.pattern.txt_motion_str;
    struct Case {
        const char* name;
        QString typed;
        QString text;  // the box afterwards
    } cases[] = {
        {"letters", "AB", "AB"},
        {"euro sign and accent", QString::fromUtf8("\u20AC\u00E9"),
         QString::fromUtf8("AB\u20AC\u00E9")},
        {"omega", QString::fromUtf8("\u03A9"), QString::fromUtf8("AB\u20AC\u00E9")},
        {"past twelve", "CDEFGHIJKLMN", QString::fromUtf8("AB\u20AC\u00E9CDEFGHIJ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Key code 0 with the character as its text, so only the text reaches the box.
        for (const QChar ch : c.typed) key(box, 0, Qt::NoModifier, QString(ch));
        EXPECT_EQ(box->text(), c.text);
    }
}

TEST(EmptyTable, PanelsActOnNoRowAndSetSendsNothing) {
    PanelsFixture f(made_up_table(0, 0));
    // With the port closed, any word would raise "RS232 is disconnected !".
    for (auto open : {+[](PanelsFixture& p) { p.timing.cmd_timing_Click(); },
                      +[](PanelsFixture& p) { p.pattern.cmd_pattern_Click(); },
                      +[](PanelsFixture& p) { p.fav_timing.open(); },
                      +[](PanelsFixture& p) { p.fav_pattern.open(); }}) {
        // open is a plain function pointer: the unary + on each captureless lambda gives the list
        // one element type.
        open(f);
        // With no rows, Check All ticks nothing, SET sends nothing, and the run button is enabled
        // again afterwards.
        f.desk.cmd_check_all->click();
        f.desk.cmd_run->click();
        EXPECT_TRUE(f.desk.cmd_run->isEnabled());
    }
    EXPECT_TRUE(f.vc.ui.messages.empty()) << f.vc.ui.texts().join("|").toStdString();
    // The last panel opened was Favorite Pattern.
    EXPECT_EQ(f.desk.frame_caption(), "Favorite Pattern");
    // With no timing row, the detail is never filled.
    EXPECT_EQ(f.timing.txt_htotal_pix->text(), "");

    f.autorun.cmd_auto_Click();
    // With no timings the timing combo box is empty, at index -1. The interval list does not come
    // from the table and stays at index 0.
    EXPECT_EQ(f.autorun.cbo_timing->currentIndex(), -1);
    EXPECT_EQ(f.autorun.cbo_interval->currentIndex(), 0);
    // Autorun Config still uploads its 32 rows: here the closed port stops it at once.
    f.desk.cmd_run->click();
    // The closed port gives "RS232 is disconnected !", then the upload stops with "Link Error !";
    // nothing follows.
    EXPECT_EQ(f.vc.ui.texts(), QStringList({"RS232 is disconnected !", "Link Error !"}));
    // Download is usable again after the failure.
    EXPECT_TRUE(f.desk.cmd_download->isEnabled());
}

// A reply with the mnemonic and another number passes the link's three-character echo
// test; only the whole word confirms the timing.
TEST(TimingSet, OnlyTheExactWordConfirms) {
    struct Case {
        const char* name;
        // The device's answer to the single write.
        QByteArray reply;
        // label and cur are the status label and the current timing expected afterwards.
        const char* label;
        int cur;
    } cases[] = {
        {"exact echo", "TIM007", "[07] T07", 7},
        {"another number", "TIM008", "Link Error", 3},
        {"the word and more", "TIM007\r\n", "Link Error", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelsFixture f;
        FakeDevice* fake = f.open_fake_port();
        ASSERT_NE(fake, nullptr);
        // The fake answers the write with the case's reply.
        fake->on_write = FakeDevice::answer({c.reply});
        // 3 is the current timing before SET; it is kept whenever the echo is refused.
        f.vc.gen.cur_timing = 3;
        f.timing.cmd_timing_Click();
        f.desk.lstv_timing->select(7);
        // SET sends row 7 as TIM plus three digits: "TIM007".
        f.desk.cmd_run->click();
        EXPECT_EQ(fake->writes, std::vector<QByteArray>{"TIM007"});
        // Only an exact echo puts the row's name in the label. Any other reply shows "Link Error"
        // there, raises no message and leaves cur_timing at 3.
        EXPECT_EQ(f.status.lab_timing->text(), c.label);
        EXPECT_EQ(f.vc.gen.cur_timing, c.cur);
        EXPECT_TRUE(f.desk.cmd_run->isEnabled());
        EXPECT_TRUE(f.vc.ui.messages.empty());
    }
}

}  // namespace
}  // namespace velmar::test
