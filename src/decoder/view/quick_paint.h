#pragma once

// Drawing the translate view's large controls without Qt's painting threads.
//
// Qt's raster engine hands every fill of more than about a hundred spans (a span is one row
// of a rectangle, or part of one) to a pool of threads and waits for them all. For the tall
// shapes a style draws (a scroll bar's groove and slider) waking those threads costs many
// times the fill itself, and far more while other programs keep the processor busy: it was
// most of the time a click took to show.

#include <QProxyStyle>

namespace velmar::decoder::view {

// The height of a band in pixels: even a rectangle's outline in a band stays on the painting
// thread.
inline constexpr int kPaintBand = 32;

// The application's style, drawing its complex controls (a scroll bar) band by band: each
// band is drawn whole into a picture of its own and laid over the control. Where the style
// first fills the control with an opaque ground, as scroll bars do their groove, the pixels
// are the ones it draws in one go. Not for controls that stretch pictures: every band would
// cost as much as the whole.
class BandedStyle : public QProxyStyle {
  public:
    BandedStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace velmar::decoder::view
