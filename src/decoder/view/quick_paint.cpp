#include "decoder/view/quick_paint.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

namespace velmar::decoder::view {

namespace {

// Whether device pixels line up with the widget's: the bands and the pictures are copied
// pixel for pixel, which a fractional scale would blur.
bool whole_scale(qreal dpr) {
    return dpr == std::floor(dpr);
}

// What of `palette` a style can draw with: the brushes of its current colour group, as
// colours when they are plain ones. Two groups of the same colours then share their pictures.
QString drawn_colours(const QPalette& palette) {
    QStringList colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush& b = palette.brush(static_cast<QPalette::ColorRole>(role));
        if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush)
            return QStringLiteral("palette %1 group %2")
                .arg(palette.cacheKey())
                .arg(static_cast<int>(palette.currentColorGroup()));
        colours << QString::number(b.style() == Qt::NoBrush ? 0 : b.color().rgba(), 16);
    }
    return colours.join(u',');
}

}  // namespace

// By name: a proxy without a base would use the platform's default style, not the one the
// program chose, and a proxy owns its base.
BandedStyle::BandedStyle() : QProxyStyle(QApplication::style()->name()) {}

void BandedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    const QRect r = option->rect;
    const qreal dpr = painter->device()->devicePixelRatio();
    if (r.height() <= kPaintBand || painter->paintEngine()->type() != QPaintEngine::Raster ||
        painter->worldTransform().type() > QTransform::TxTranslate || !whole_scale(dpr)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A clip would not do: a style may set clips of its own, which replace it. A band's own
    // picture bounds all the style draws, whatever it does.
    QImage band(QSize(r.width(), kPaintBand) * dpr, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(dpr);
    for (int top = r.top(); top <= r.bottom(); top += kPaintBand) {
        band.fill(Qt::transparent);
        QPainter p(&band);
        p.setRenderHints(painter->renderHints());
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setLayoutDirection(painter->layoutDirection());
        p.translate(-r.left(), -top);
        QProxyStyle::drawComplexControl(control, option, &p, widget);
        p.end();
        const int rows = std::min(kPaintBand, r.bottom() + 1 - top);
        painter->drawImage(QRectF(r.left(), top, r.width(), rows), band,
                           QRectF(0, 0, r.width() * dpr, rows * dpr));
    }
}

void PictureGroupBox::prepare(std::initializer_list<QString> titles) {
    if (size().isEmpty()) return;
    const QString own = title();
    for (const QString& t : titles) {
        setTitle(t);
        QStyleOptionGroupBox option = drawn_option();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            option.palette.setCurrentColorGroup(group);
            picture(option);
        }
    }
    setTitle(own);
}

bool PictureGroupBox::pictured() const {
    // The picture holds the background the box fills, which must hide what lies below. A
    // check box in the title shows the mouse over it, which a picture would not follow.
    return autoFillBackground() && palette().brush(backgroundRole()).isOpaque() && !isCheckable() &&
           whole_scale(devicePixelRatioF());
}

void PictureGroupBox::paintEvent(QPaintEvent* event) {
    if (!pictured()) {
        QGroupBox::paintEvent(event);
        return;
    }
    const QPixmap& pm = picture(drawn_option());
    const qreal dpr = pm.devicePixelRatio();
    QPainter p(this);
    // A copy per rectangle of the region, each under a clip of just that rectangle: such a
    // copy is a plain one, on this thread.
    for (const QRect& r : event->region()) {
        p.setClipRect(r);
        p.drawPixmap(r.topLeft(), pm, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
    }
}

QStyleOptionGroupBox PictureGroupBox::drawn_option() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The mouse over a box without a check box changes nothing drawn, and whether its window
    // is active only through the colours, which the palette's colour group gives.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Active);
    return option;
}

const QPixmap& PictureGroupBox::picture(const QStyleOptionGroupBox& option) {
    const qreal dpr = devicePixelRatioF();
    const QString look = QStringList{QString::number(width()),
                                     QString::number(height()),
                                     QString::number(dpr),
                                     QString::number(static_cast<int>(option.state)),
                                     drawn_colours(option.palette),
                                     font().key(),
                                     style()->name(),
                                     QString::number(static_cast<int>(option.direction)),
                                     option.text}
                             .join(u'|');
    const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                    [&](const Picture& p) { return p.look == look; });
    if (found != pictures_.end()) return found->pixmap;

    std::rotate(pictures_.begin(), pictures_.end() - 1, pictures_.end());
    Picture& fresh = pictures_.front();
    fresh.look = look;
    fresh.pixmap = QPixmap(size() * dpr);
    fresh.pixmap.setDevicePixelRatio(dpr);
    // The background as Qt fills it, then the box as it draws itself: with a style painter,
    // set up as a painter on the box starts.
    QStylePainter p(&fresh.pixmap, this);
    p.fillRect(rect(), option.palette.brush(backgroundRole()));
    p.setFont(font());
    p.setPen(option.palette.color(foregroundRole()));
    p.setBrush(option.palette.brush(backgroundRole()));
    p.setLayoutDirection(option.direction);
    p.drawComplexControl(QStyle::CC_GroupBox, option);
    return fresh.pixmap;
}

}  // namespace velmar::decoder::view
