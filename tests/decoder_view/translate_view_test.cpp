#include "decoder/view/translate_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "report/view/frm_report.h"
#include "support/view_context.h"

namespace velmar::decoder::view {
namespace {

// A CEA-861 EDID with the parts the view shows besides text: established
// timings 20 08 00, a speaker block with byte 0B, a name with two bytes of the
// upper half of Windows-1252 and a serial number.
common::EdidImage sample_image() {
    common::EdidImage img;
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i) img[i] = header[i];
    img[12] = 0x2A;
    img[35] = 0x20;
    img[36] = 0x08;
    const uint8_t name[] = {0, 0, 0, 0xFC, 0, 'C', 'a', 'f', 0xE9, ' ', 0x80, '\n'};
    for (int i = 0; i < 12; ++i) img[54 + i] = name[i];
    const uint8_t cea[] = {0x02, 0x03, 0x08, 0x00, 0x83, 0x0B, 0x00, 0x00};
    for (int i = 0; i < 8; ++i) img[128 + i] = cea[i];
    return img;
}

// A user's press or release at a point of `w`, delivered to its window as the system
// delivers it: the window finds the widget under the point.
void mouse(QWidget* w, QEvent::Type t, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF in_window = w->mapTo(w->window(), at);
    QMouseEvent e(t, in_window, w->mapToGlobal(at), button,
                  t == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &e);
}

void click(QWidget* w, QPoint at) {
    mouse(w, QEvent::MouseButtonPress, at);
    mouse(w, QEvent::MouseButtonRelease, at);
}

struct TranslateViewTest : ::testing::Test {
    test::ViewContext vc;
    QWidget area;
    TranslateView view{vc.ctx, &area};

    void SetUp() override {
        area.resize(1000, 700);
        view.place(area.rect());
        view.fra_edid_edit->hide();
        area.show();
        vc.module.read_buf = sample_image();
    }

    QTreeWidgetItem* node(const char* key) const {
        for (QTreeWidgetItem* n : view.nodes())
            if (n->data(0, Qt::UserRole).toString() == QLatin1String(key)) return n;
        return nullptr;
    }
    // A user's click on a node, where the tree shows it.
    void click_node(const char* key) {
        QTreeWidgetItem* n = node(key);
        ASSERT_NE(n, nullptr) << key;
        view.tree_edid->scrollToItem(n);
        click(view.tree_edid->viewport(), view.tree_edid->visualItemRect(n).center());
    }
    std::vector<QTreeWidgetItem*> bold_nodes() const {
        std::vector<QTreeWidgetItem*> bold;
        for (QTreeWidgetItem* n : view.nodes())
            if (n->font(0).bold()) bold.push_back(n);
        return bold;
    }
    int visible_boxes() const {
        return static_cast<int>(std::count_if(view.chk_established.begin(),
                                              view.chk_established.end(),
                                              [](const QCheckBox* b) { return b->isVisible(); }));
    }
    std::vector<QString> visible_pics() const {
        std::vector<QString> shown;
        for (const QLabel* p : view.speaker_pics())
            if (p->isVisible()) shown.push_back(p->objectName());
        return shown;
    }
};

// Laid out once while hidden, so that the first TRANS only shows and fills the frame.
TEST_F(TranslateViewTest, TheFrameIsLaidOutBeforeItsFirstShow) {
    ASSERT_FALSE(view.fra_edid_edit->isVisible());
    const QRect frame = view.fra_edid_edit->rect();
    EXPECT_TRUE(frame.contains(view.tree_edid->geometry()));
    EXPECT_TRUE(frame.contains(view.txt_edid->geometry()));
    EXPECT_GT(view.tree_edid->width(), frame.width() / 4);
    EXPECT_GT(view.txt_edid->width(), frame.width() / 2);
    EXPECT_LT(view.tree_edid->geometry().right(), view.txt_edid->geometry().left());
}

TEST_F(TranslateViewTest, TransShowsTheViewAndBuildsTheTreeOfItsImage) {
    vc.module.write_buf = common::EdidImage();
    view.cmd_read_translate_Click();
    EXPECT_TRUE(view.fra_edid_edit->isVisible());
    EXPECT_EQ(view.fra_edid_edit->title(), "Translate [ Read ] EDID");
    EXPECT_EQ(vc.module.decode_buf, vc.module.read_buf);
    EXPECT_TRUE(vc.module.block1_is_cea);
    ASSERT_EQ(view.tree_edid->topLevelItemCount(), 2);
    EXPECT_EQ(view.tree_edid->topLevelItem(1)->text(0), "Block 1: CEA 861 Block");
    EXPECT_TRUE(view.nodes().front()->isExpanded());
    EXPECT_EQ(view.edid_text(), "Block 0 is VESA Basic Block\r\nHeader = 00 FF FF FF FF FF FF 00 ");
    EXPECT_EQ(view.txt_edid->toPlainText(),
              "Block 0 is VESA Basic Block\nHeader = 00 FF FF FF FF FF FF 00 ");
    EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{view.nodes().front()});
    EXPECT_EQ(view.bold_node, 1);

    // The WRITE side: an image that is no EDID; the flag keeps what the last EDID said.
    view.cmd_write_translate_Click();
    EXPECT_EQ(view.fra_edid_edit->title(), "Translate [ Write ] EDID");
    EXPECT_EQ(vc.module.decode_buf, common::EdidImage());
    ASSERT_EQ(view.nodes().size(), 1u);
    EXPECT_EQ(view.nodes().front()->text(0), "Block 0: NOT VESA Basic Block");
    EXPECT_FALSE(view.nodes().front()->isExpanded());
    EXPECT_TRUE(vc.module.block1_is_cea);
    EXPECT_EQ(view.bold_node, 1);
    EXPECT_TRUE(view.nodes().front()->font(0).bold());
}

// The texts a widget showed each time it was painted.
struct PaintLog : QObject {
    explicit PaintLog(QPlainTextEdit* box) : box(box) { box->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) texts.push_back(box->toPlainText().toStdString());
        return false;
    }
    QPlainTextEdit* box;
    std::vector<std::string> texts;
};

// The frame shows once it is filled: the event pass within a TRANS paints nothing of it, so
// the new tree never shows beside the last image's text.
TEST_F(TranslateViewTest, TransPaintsTheFrameOnlyOnceFilled) {
    view.cmd_read_translate_Click();
    click_node("block0_color");
    view.cmd_edid_back_Click();
    QCoreApplication::processEvents();

    PaintLog log(view.txt_edid);
    view.cmd_read_translate_Click();
    EXPECT_TRUE(log.texts.empty()) << log.texts.front();
    EXPECT_TRUE(view.fra_edid_edit->updatesEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(log.texts, std::vector<std::string>{
                             "Block 0 is VESA Basic Block\nHeader = 00 FF FF FF FF FF FF 00 "});
}

TEST_F(TranslateViewTest, EachClickLeavesOneBoldNodeAndItsOwnText) {
    view.cmd_read_translate_Click();
    struct Case {
        const char* key;
        const char* text_starts;
    } cases[] = {
        {"block0_binary", "00 FF FF FF FF FF FF 00 //7\n"},
        {"block0_standard", ""},
        {"block0_name1", "Monitor Name = Caf\u00e9 \u20ac"},  // the bytes through Windows-1252
        {"block1_db", ""},
        {"block1_root_true", "Block 1 is CEA 861 Extension Block\nBlock Tag = 2"},
        {"block0_root_true", "Block 0 is VESA Basic Block\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        click_node(c.key);
        ASSERT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{node(c.key)});
        EXPECT_EQ(view.nodes()[static_cast<std::size_t>(view.bold_node - 1)], node(c.key));
        EXPECT_TRUE(view.txt_edid->toPlainText().startsWith(QString::fromUtf8(c.text_starts)));
        if (!*c.text_starts) {
            EXPECT_TRUE(view.txt_edid->toPlainText().isEmpty());
        }
    }
    click_node("block0_vendor");
    EXPECT_EQ(vc.module.serial_no, 42u) << "the vendor node keeps the serial number it shows";
}

// The keyboard moves through the tree as a click does, each node shown once.
TEST_F(TranslateViewTest, KeysMoveToANodeAndShowIt) {
    view.cmd_read_translate_Click();
    view.tree_edid->setFocus();
    for (const char* key : {"block0_binary", "block0_vendor"}) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(view.tree_edid, &down);
        EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{node(key)}) << key;
    }
    EXPECT_TRUE(view.txt_edid->toPlainText().contains("Serial Number"));
    click_node("block0_established");
    EXPECT_EQ(visible_boxes(), 17);
    click_node("block0_established");  // the same node again
    EXPECT_EQ(visible_boxes(), 17);
    EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{node("block0_established")});
}

// A press that ends in no click shows nothing: the node shown stays the tree's current and
// highlighted one.
TEST_F(TranslateViewTest, APressThatEndsInNoClickLeavesTheShownNodeCurrent) {
    view.cmd_read_translate_Click();
    click_node("block0_vendor");
    const QString shown = view.txt_edid->toPlainText();
    QWidget* vp = view.tree_edid->viewport();
    const auto at = [&](const char* key) {
        return view.tree_edid->visualItemRect(node(key)).center();
    };
    int bottom = 0;
    for (QTreeWidgetItem* n : view.nodes())
        bottom = std::max(bottom, view.tree_edid->visualItemRect(n).bottom());
    const QPoint below_the_nodes(10, bottom + 10);
    ASSERT_LT(below_the_nodes.y(), vp->height());
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPoint press, release;
    } cases[] = {
        {"right-click on another node", Qt::RightButton, at("block0_color"), at("block0_color")},
        {"let go on another node", Qt::LeftButton, at("block0_color"), at("block0_basic")},
        {"let go below the nodes", Qt::LeftButton, at("block0_color"), below_the_nodes},
        {"pressed below the nodes", Qt::LeftButton, below_the_nodes, below_the_nodes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mouse(vp, QEvent::MouseButtonPress, c.press, c.button);
        mouse(vp, QEvent::MouseButtonRelease, c.release, c.button);
        EXPECT_EQ(view.tree_edid->currentItem(), node("block0_vendor"));
        EXPECT_EQ(view.tree_edid->selectedItems(), QList<QTreeWidgetItem*>{node("block0_vendor")});
        EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{node("block0_vendor")});
        EXPECT_EQ(view.txt_edid->toPlainText(), shown);
    }
    // The shown node in a branch the user closed: a right-click on the branch leaves it shut.
    QTreeWidgetItem* root = view.nodes().front();
    const QPoint on_root = view.tree_edid->visualItemRect(root).center();
    root->setExpanded(false);
    mouse(vp, QEvent::MouseButtonPress, on_root, Qt::RightButton);
    mouse(vp, QEvent::MouseButtonRelease, on_root, Qt::RightButton);
    EXPECT_FALSE(root->isExpanded());
    EXPECT_EQ(view.tree_edid->currentItem(), node("block0_vendor"));
    root->setExpanded(true);

    click_node("block0_color");  // a click still shows its node
    EXPECT_EQ(view.tree_edid->currentItem(), node("block0_color"));
    EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{node("block0_color")});
}

TEST_F(TranslateViewTest, BoxesAndPicturesShowOnlyWithTheirNodes) {
    view.cmd_read_translate_Click();
    EXPECT_EQ(visible_boxes(), 0);
    EXPECT_TRUE(visible_pics().empty());

    click_node("block0_established");
    ASSERT_EQ(visible_boxes(), 17);
    for (std::size_t k = 0; k < 17; ++k)
        EXPECT_EQ(view.chk_established[k]->isChecked(), k == 2 || k == 12) << k;
    EXPECT_EQ(view.chk_established[2]->text(), "640x480@60");
    // The boxes only show: a click on one changes no tick.
    QCheckBox* box = view.chk_established[0];
    click(box, box->rect().center());
    EXPECT_FALSE(box->isChecked());
    // Each box lies inside the text box, below its group's heading.
    const QRect shown = view.txt_edid->viewport()->rect();
    for (const QCheckBox* b : view.chk_established) EXPECT_TRUE(shown.contains(b->geometry()));
    EXPECT_LT(view.chk_established[7]->geometry().bottom(),
              view.chk_established[8]->geometry().top());

    click_node("block1_db_speaker");
    EXPECT_EQ(visible_boxes(), 0);
    EXPECT_EQ(visible_pics(),
              std::vector<QString>({"pic_speaker_fl", "pic_speaker_fr", "pic_speaker_lfe",
                                    "pic_speaker_rl", "pic_speaker_rr"}));
    EXPECT_EQ(view.pic_speaker_fl->size(), QSize(30, 25));
    EXPECT_EQ(view.pic_speaker_lfe->size(), QSize(25, 30));
    // Front row above the rear row, left to right as the diagram names them.
    EXPECT_LT(view.pic_speaker_fl->geometry().bottom(), view.pic_speaker_rl->geometry().top());
    EXPECT_LT(view.pic_speaker_fl->geometry().right(), view.pic_speaker_fr->geometry().left());
    for (const QLabel* p : view.speaker_pics()) EXPECT_TRUE(shown.contains(p->geometry()));

    click_node("block1_dtv");
    EXPECT_TRUE(visible_pics().empty());
    EXPECT_EQ(visible_boxes(), 0);
}

// The boxes scroll with the lines they stand beside, however far the text is scrolled.
TEST_F(TranslateViewTest, BoxesScrollWithTheText) {
    area.resize(1000, 300);
    view.place(area.rect());
    view.cmd_read_translate_Click();
    click_node("block0_established");
    QScrollBar* bar = view.txt_edid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 4);
    QWidget* vp = view.txt_edid->viewport();
    QCheckBox* box = view.chk_established[16];
    const auto line_top = [&] {
        QTextCursor c(view.txt_edid->document()->findBlockByNumber(bar->maximum()));
        return view.txt_edid->cursorRect(c).top();
    };
    const int box_from_line = box->mapTo(vp, QPoint(0, 0)).y() - line_top();
    for (const int value : {2, bar->maximum(), 1}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        EXPECT_EQ(box->mapTo(vp, QPoint(0, 0)).y() - line_top(), box_from_line);
    }
}

// The event pass of a node click takes no user input: a click waiting in the queue
// does not start inside the running one, but runs after it.
TEST_F(TranslateViewTest, AClickQueuedDuringANodeClickRunsAfterIt) {
    view.cmd_read_translate_Click();
    QTreeWidgetItem* waiting = node("block0_color");
    view.tree_edid->scrollToItem(waiting);
    const QPoint at = view.tree_edid->visualItemRect(waiting).center();
    QWidget* vp = view.tree_edid->viewport();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            vp, new QMouseEvent(t, at, vp->mapToGlobal(at), Qt::LeftButton,
                                t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    int clicks = 0;
    QObject::connect(view.tree_edid, &QTreeWidget::itemClicked, [&] { ++clicks; });
    view.tree_edid_NodeClick(node("block0_basic"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{node("block0_basic")});
    EXPECT_TRUE(view.edid_text().starts_with("--- Basic Display Parameters ---"));
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{waiting});
    EXPECT_TRUE(view.edid_text().starts_with("Red x = 0"));
}

TEST_F(TranslateViewTest, BackHidesTheViewAndKeepsTheTree) {
    view.cmd_read_translate_Click();
    click_node("block0_color");
    const std::size_t count = view.nodes().size();
    view.cmd_edid_back->click();
    EXPECT_TRUE(view.fra_edid_edit->isHidden());
    EXPECT_EQ(view.nodes().size(), count);
    EXPECT_EQ(view.tree_edid->topLevelItemCount(), 2);
    EXPECT_EQ(bold_nodes(), std::vector<QTreeWidgetItem*>{node("block0_color")});
    EXPECT_TRUE(view.edid_text().starts_with("Red x = 0"));
}

TEST_F(TranslateViewTest, ReportOpensOverTheDecodeImage) {
    vc.module.write_buf = sample_image();
    vc.module.write_buf[128] = 0x01;  // the WRITE image differs from the READ one
    view.cmd_write_translate_Click();
    vc.module.write_buf = common::EdidImage();  // the report reads the decode image only
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<report::view::frm_report*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), view.fra_edid_edit->window());
        shown = w->txt_report->toPlainText();
        w->cmd_exit->click();
    });
    view.cmd_edid_report->click();
    EXPECT_TRUE(shown.contains(QStringLiteral("Block 1: LCD Timings Block\n")));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Monitor Name = Caf\u00e9 \u20ac")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("END.")));
}

}  // namespace
}  // namespace velmar::decoder::view
