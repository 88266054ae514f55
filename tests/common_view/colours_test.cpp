// A painted button shows exactly the colour the program gave it, as a flat fill, whatever
// the application style would paint.

#include "common/view/colours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace velmar::test {
namespace {

using namespace common::view;

TEST(Colours, PaintedButtonIsAFlatFillOfItsColour) {
    const QStringList styles = {QStringLiteral("Fusion"), QStringLiteral("Windows")};
    const QColor colours[] = {kGreen, kRed, kLightCyan, QColor(212, 208, 200)};
    for (const QString& name : styles) {
        QStyle* style = QStyleFactory::create(name);
        if (!style) continue;
        QApplication::setStyle(style);
        for (const QColor& c : colours) {
            QPushButton b(QStringLiteral("Connect"));
            b.resize(120, 40);
            set_back_color(&b, c);
            EXPECT_EQ(back_color(&b), c);
            const QImage img = b.grab().toImage();
            // Away from the border and the centred caption, top, bottom, left and right.
            for (const QPoint p : {QPoint(6, 5), QPoint(113, 34), QPoint(60, 5), QPoint(8, 20)})
                EXPECT_EQ(QColor(img.pixel(p)), c)
                    << name.toStdString() << " " << c.name().toStdString() << " at " << p.x() << ","
                    << p.y();
        }
    }
}

TEST(Colours, UnpaintedButtonReadsButtonFace) {
    QPushButton b;
    EXPECT_EQ(back_color(&b), button_face());
}

}  // namespace
}  // namespace velmar::test
