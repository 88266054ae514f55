// The translate view's quicker drawings must look exactly as the style draws the control.

#include "decoder/view/quick_paint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <functional>

namespace velmar::decoder::view {
namespace {

// A default QRect is null, so leaving part out grabs the whole widget.
QImage drawn(QWidget& w, const QRect& part = QRect()) {
    return w.grab(part.isNull() ? QRect(QPoint(0, 0), w.size()) : part).toImage();
}

// Two drawings are the same pixel for pixel; if not, how many pixels differ and the first.
::testing::AssertionResult same_drawing(const QImage& a, const QImage& b) {
    // Equal images pass at once; the pixel walk below only runs to describe a failure.
    if (a == b) return ::testing::AssertionSuccess();
    // The pixel walk needs matching dimensions and formats, so a mismatch fails without it.
    if (a.size() != b.size() || a.format() != b.format())
        return ::testing::AssertionFailure() << "the sizes or the formats differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    return ::testing::AssertionFailure()
           << count << " pixels differ, the first at " << first.x() << "," << first.y();
}

// The cases sit around kPaintBand: exactly one band, one pixel past it, a slider spanning several
// bands, and an empty range. Each one catches a seam between bands.
TEST(BandedStyle, DrawsAScrollBarAsTheStyleDoes) {
    // Declared before the bars, banded outlives every bar that uses it as its style.
    BandedStyle banded;
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        QSize size;
        int maximum, value, page;
    } cases[] = {
        {"tall, the slider across many bands", Qt::Vertical, QSize(14, 603), 40, 7, 60},
        {"tall, a short slider on a band's edge", Qt::Vertical, QSize(14, 603), 2000, 1000, 20},
        {"at the end", Qt::Vertical, QSize(14, 250), 100, 100, 10},
        {"no longer than a band", Qt::Vertical, QSize(14, kPaintBand), 10, 3, 5},
        {"one pixel past a band", Qt::Vertical, QSize(14, kPaintBand + 1), 10, 3, 5},
        {"nothing to scroll", Qt::Vertical, QSize(14, 400), 0, 0, 10},
        {"horizontal", Qt::Horizontal, QSize(300, 14), 80, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollBar plain(c.orientation);
        QScrollBar bands(c.orientation);
        bands.setStyle(&banded);
        // Both bars get the same size, range, page step and value, so only the style differs.
        for (QScrollBar* bar : {&plain, &bands}) {
            bar->resize(c.size);
            bar->setRange(0, c.maximum);
            bar->setPageStep(c.page);
            bar->setValue(c.value);
        }
        EXPECT_TRUE(same_drawing(drawn(bands), drawn(plain)));
        // A part of it, as when only some of it is repainted.
        const QRect part(0, c.size.height() / 3, c.size.width(), c.size.height() / 3);
        EXPECT_TRUE(same_drawing(drawn(bands, part), drawn(plain, part)));
    }
}

// The box as a group box with the same background, title and size draws it, after each change.
TEST(PictureGroupBox, LooksAsTheStyleDrawsItAfterEveryChange) {
    QGroupBox plain;
    PictureGroupBox pictured;
    struct Case {
        const char* name;
        std::function<void(QGroupBox&)> change;
    } cases[] = {
        {"no title", [](QGroupBox& b) { b.resize(400, 300); }},
        {"a title", [](QGroupBox& b) { b.setTitle(QStringLiteral("Translate [ Read ] EDID")); }},
        {"another title",
         [](QGroupBox& b) { b.setTitle(QStringLiteral("Translate [ Write ] EDID")); }},
        {"the first title again",
         [](QGroupBox& b) { b.setTitle(QStringLiteral("Translate [ Read ] EDID")); }},
        {"resized", [](QGroupBox& b) { b.resize(1024, 674); }},
        {"another background",
         [](QGroupBox& b) {
             QPalette p = b.palette();
             p.setColor(QPalette::Window, QColor(200, 220, 240));
             b.setPalette(p);
         }},
        {"disabled", [](QGroupBox& b) { b.setEnabled(false); }},
        {"a bigger font",
         [](QGroupBox& b) {
             QFont f = b.font();
             f.setPointSize(f.pointSize() + 4);
             b.setFont(f);
         }},
    };
    // Auto-filled backgrounds make both boxes paint their palette's Window color, which the
    // background case changes.
    for (QGroupBox* box : {&plain, static_cast<QGroupBox*>(&pictured)})
        box->setAutoFillBackground(true);
    // Changes accumulate: each case applies its change on top of all earlier ones, to both boxes
    // alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(plain);
        c.change(pictured);
        EXPECT_TRUE(same_drawing(drawn(pictured), drawn(plain)));
        // Built from plain's size, which matches pictured's, since both received the same changes.
        const QRect part(plain.width() / 4, plain.height() / 4, plain.width() / 2, 40);
        EXPECT_TRUE(same_drawing(drawn(pictured, part), drawn(plain, part)));
    }
}

// Drawn ahead for its titles, the box still shows its own title.
TEST(PictureGroupBox, PreparingKeepsTheTitle) {
    QGroupBox plain(QStringLiteral("Own"));
    PictureGroupBox pictured(QStringLiteral("Own"));
    for (QGroupBox* box : {&plain, static_cast<QGroupBox*>(&pictured)}) {
        box->setAutoFillBackground(true);
        box->resize(300, 200);
    }
    // Preparing drawings for other titles must leave both the title and the drawing as they were.
    pictured.prepare({QStringLiteral("One"), QStringLiteral("Two")});
    EXPECT_EQ(pictured.title(), "Own");
    EXPECT_TRUE(same_drawing(drawn(pictured), drawn(plain)));
    // Switching to one of the prepared titles must still draw exactly as the plain box does.
    pictured.setTitle(QStringLiteral("Two"));
    plain.setTitle(QStringLiteral("Two"));
    EXPECT_TRUE(same_drawing(drawn(pictured), drawn(plain)));
}

}  // namespace
}  // namespace velmar::decoder::view
