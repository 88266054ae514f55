// The picture of a detailed timing in the translate view, below the node's text.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTreeWidget>

#include "common/view/timing_picture_view.h"
#include "decoder/view/translate_view.h"
#include "support/view_context.h"

namespace velmar::decoder::view {
namespace {

// 1920x1080 at 148.5 MHz, digital separate sync, both polarities positive.
const uint8_t k1080p[18] = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                            0x2C, 0x45, 0x00, 0xC4, 0x8E, 0x21, 0x00, 0x00, 0x1E};

// A base block with 1080p at position 1, a name at 2, and at 3 a timing whose sync offset
// lies beyond its blanking (no back porch).
common::EdidImage image() {
    common::EdidImage img;
    for (int i = 0; i < 8; ++i) img[i] = common::kEdidHeader[static_cast<std::size_t>(i)];
    for (int i = 0; i < 18; ++i) img[54 + i] = k1080p[i];
    const uint8_t name[] = {0, 0, 0, 0xFC, 0, 'T', 'V', '\n'};
    for (int i = 0; i < 8; ++i) img[72 + i] = name[i];
    for (int i = 0; i < 18; ++i) img[90 + i] = k1080p[i];
    img[90 + 3] = 0x10;  // horizontal blanking 16, sync offset 88
    img[90 + 4] = 0x70;
    return img;
}

struct TranslateTimingPicture : ::testing::Test {
    test::ViewContext vc;
    QWidget area;
    TranslateView view{vc.ctx, &area};

    void SetUp() override {
        // The main window's work area at its smallest.
        area.resize(940, 620);
        view.place(area.rect());
        area.show();
        vc.module.read_buf = image();
        view.cmd_read_translate_Click();
    }
    void click(const char* key) {
        for (QTreeWidgetItem* n : view.nodes())
            if (n->data(0, Qt::UserRole).toString() == QLatin1String(key))
                return view.tree_edid_NodeClick(n);
        FAIL() << key;
    }
};

TEST_F(TranslateTimingPicture, ADetailNodeShowsItsTimingBelowItsText) {
    click("block0_detail1");
    common::view::TimingPictureView* pic = view.pic_timing;
    ASSERT_TRUE(pic->isVisible());
    ASSERT_TRUE(pic->picture());
    EXPECT_EQ(pic->picture()->line.segments[0].count, 1920);
    EXPECT_EQ(pic->picture()->line.segments[3].count, 148);
    EXPECT_EQ(pic->picture()->frame.segments[3].count, 36);
    EXPECT_EQ(pic->picture()->line.polarity, common::SyncPolarity::Positive);

    // Whole in the box, below the text's last line.
    QPlainTextEdit* box = view.txt_edid;
    const QTextBlock last = box->document()->lastBlock();
    EXPECT_EQ(last.text(), "H/V Sync Polarity = Positve/Positive");
    EXPECT_GT(pic->y(), box->cursorRect(QTextCursor(last)).bottom());
    EXPECT_TRUE(box->viewport()->rect().contains(pic->geometry()))
        << pic->x() << "," << pic->y() << " " << pic->width() << "x" << pic->height();

    click("block0_name1");
    EXPECT_FALSE(pic->isVisible());

    click("block0_detail2");
    EXPECT_TRUE(pic->isVisible());
    EXPECT_FALSE(pic->picture()) << "no back porch: nothing drawn";
}

}  // namespace
}  // namespace velmar::decoder::view
