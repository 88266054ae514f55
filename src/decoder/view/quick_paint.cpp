#include "decoder/view/quick_paint.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace velmar::decoder::view {

namespace {

// Whether device pixels line up with the widget's: the bands are copied pixel for pixel,
// which a fractional scale would blur.
bool whole_scale(qreal dpr) {
    return dpr == std::floor(dpr);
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

}  // namespace velmar::decoder::view
