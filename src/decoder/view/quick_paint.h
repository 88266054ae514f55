#pragma once

// Drawing the translate view's large controls without Qt's painting threads.
//
// Qt's raster engine hands every fill of more than about a hundred spans (a span is one row
// of a rectangle, or part of one) to a pool of threads and waits for them all. For the tall
// shapes a style draws (a scroll bar's groove and slider, a group box's frame and shaded
// inside) waking those threads costs many times the fill itself, and far more while other
// programs keep the processor busy: it was most of the time a click or a TRANS took to show.

#include <QGroupBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>
#include <QStyleOptionGroupBox>
#include <array>
#include <initializer_list>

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

// A group box filling its background, which keeps what the style draws of it (background,
// frame, title) in a picture per look and shows it from there: showing the box again costs a
// copy. A box without a background of its own, with a check box or on a screen scaled by a
// fraction is drawn as any other.
class PictureGroupBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

    // Draws the pictures of the box at its size for each of `titles`, in an active and an
    // inactive window, ahead of their first show; the box keeps its own title.
    void prepare(std::initializer_list<QString> titles);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Whether the box is shown from its pictures.
    bool pictured() const;

    // How the style is asked to draw the box as it is now, without what changes nothing drawn.
    QStyleOptionGroupBox drawn_option() const;

    struct Picture {
        QString look;  // what the drawing depends on, empty for none
        QPixmap pixmap;
    };
    // The picture of the box drawn as `option` says, drawn when there is none yet.
    const QPixmap& picture(const QStyleOptionGroupBox& option);
    // The last pictures drawn, the newest first: room for each title of the translate view
    // in an active and an inactive window, where their colours differ.
    std::array<Picture, 4> pictures_;
};

}  // namespace velmar::decoder::view
