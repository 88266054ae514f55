/*
 * Draws a timing to scale as two rows: the line on top and the frame below. set_timing builds the
 * picture from a record and schedules a repaint. paintEvent stacks two bands of row_height with
 * kRowGap between them and calls draw_axis for each band. draw_axis places the part edges with
 * segment_edges, then draws the bar, the sync trace and the labels, whose text comes from
 * segment_label and whose positions come from spread_labels.
 */
#include "common/view/timing_picture_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace velmar::common::view {

namespace {

constexpr int kMargin = 4;
constexpr int kTraceHeight = 12;
constexpr int kBarHeight = 16;
constexpr int kLeaderHeight = 8;
constexpr int kRowGap = 10;
constexpr int kLabelGap = 10;

// segment_label indexes this table by the numeric value of SegmentKind, so its order must follow
// that enum.
const char* const kNames[] = {"Active", "Front porch", "Sync", "Back porch"};

QColor segment_colour(SegmentKind k) {
    switch (k) {
        case SegmentKind::Active:
            return {120, 170, 230};
        case SegmentKind::FrontPorch:
            return {215, 215, 215};
        case SegmentKind::Sync:
            return {240, 150, 40};
        case SegmentKind::BackPorch:
            // Back porch takes the grey after the switch, which also serves any other value.
            break;
    }
    return {185, 185, 185};
}

// A row's height: title, trace, bar, leaders, labels.
int row_height(const QFontMetrics& fm) {
    // With a font 14 px high: 14 + 2 + 12 + 2 + 16 + 8 + 14 = 68 px per row.
    return fm.height() + 2 + kTraceHeight + 2 + kBarHeight + kLeaderHeight + fm.height();
}

// One row: the axis's title, the sync trace, the bar to scale and the labels.
void draw_axis(QPainter& p, const QFontMetrics& fm, const QRect& band, const QString& title,
               const TimingAxis& a, const QColor& ink) {
    const int left = band.left() + kMargin;
    const int width = band.width() - 2 * kMargin;
    const int trace_top = band.top() + fm.height() + 2;
    const int bar_top = trace_top + kTraceHeight + 2;
    const int label_top = bar_top + kBarHeight + kLeaderHeight;

    p.setPen(ink);
    p.drawText(QRect(left, band.top(), width, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               title);

    const std::array<int, 5> x = segment_edges(a, left, width);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (std::size_t k = 0; k < a.segments.size(); ++k) {
        p.setBrush(segment_colour(a.segments[k].kind));
        // Part k spans edge k to edge k + 1.
        p.drawRect(QRect(x[k], bar_top, x[k + 1] - x[k], kBarHeight));
    }

    // The sync signal: idle low and a pulse up when positive, idle high and a pulse down
    // when negative; no trace when the record names no polarity.
    if (a.polarity != SyncPolarity::Unknown) {
        const bool positive = a.polarity == SyncPolarity::Positive;
        const int high = trace_top, low = trace_top + kTraceHeight;
        // Screen y grows downward, so trace_top is the high level. A positive sync idles at the
        // bottom and pulses to the top.
        const int idle = positive ? low : high, pulse = positive ? high : low;
        QPainterPath path(QPointF(x[0], idle));
        // The pulse spans edges 2 to 3, the third part: the sync.
        path.lineTo(x[2], idle);
        path.lineTo(x[2], pulse);
        path.lineTo(x[3], pulse);
        path.lineTo(x[3], idle);
        path.lineTo(x[4], idle);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.5));
        p.drawPath(path);
    }

    // Labels with names when they fit in one row, else the counts alone.
    std::vector<int> centres, widths;
    QStringList texts;
    // The first pass tries names. If the labels' widths plus gaps exceed the row, the second pass
    // drops the names and is kept whether it fits or not. For example, widths 60, 80, 50 and 70
    // with gaps of 10 need 290 px, so a 280 px row shows counts only.
    for (bool with_name : {true, false}) {
        texts.clear();
        widths.clear();
        for (const TimingSegment& s : a.segments) {
            texts << segment_label(s, a.polarity, with_name);
            widths.push_back(fm.horizontalAdvance(texts.back()));
        }
        const int need = std::accumulate(widths.begin(), widths.end(), 0) +
                         kLabelGap * static_cast<int>(widths.size() - 1);
        if (need <= width) break;
    }
    for (std::size_t k = 0; k < a.segments.size(); ++k) centres.push_back((x[k] + x[k + 1]) / 2);
    const std::vector<int> at = spread_labels(centres, widths, left, left + width, kLabelGap);
    p.setPen(QPen(ink, 1));
    for (std::size_t k = 0; k < at.size(); ++k) {
        // The leader ends inside its label, 2 px in from either edge. For example, centre 100 and
        // a label at 120 that is 40 wide give 122. max(2, …) keeps the upper bound from falling
        // below the lower one for very narrow labels.
        const int to = std::clamp(centres[k], at[k] + 2, at[k] + std::max(2, widths[k] - 2));
        p.drawLine(centres[k], bar_top + kBarHeight, to, label_top - 1);
        p.drawText(QRect(at[k], label_top, widths[k] + 1, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, texts[static_cast<int>(k)]);
    }
}

}  // namespace

std::array<int, 5> segment_edges(const TimingAxis& a, int left, int width) {
    std::array<int, 5> x{};
    long long sum = 0;
    x[0] = left;
    for (std::size_t k = 0; k < a.segments.size(); ++k) {
        sum += a.segments[k].count;
        // Rounds to the nearest pixel. The long long sum keeps sum × width from overflowing int.
        // When sum reaches total, the edge lands exactly at left + width. A zero total puts every
        // edge at left.
        x[k + 1] =
            a.total > 0 ? left + static_cast<int>((sum * width + a.total / 2) / a.total) : left;
    }
    return x;
}

QString segment_label(const TimingSegment& s, SyncPolarity pol, bool with_name) {
    QString t = QString::number(s.count);
    // The name goes before the count, giving "Sync 44", to which " POS" may be added below.
    if (with_name) t = QLatin1String(kNames[static_cast<int>(s.kind)]) + u' ' + t;
    if (s.kind == SegmentKind::Sync && pol != SyncPolarity::Unknown)
        t += pol == SyncPolarity::Positive ? QStringLiteral(" POS") : QStringLiteral(" NEG");
    return t;
}

std::vector<int> spread_labels(const std::vector<int>& centres, const std::vector<int>& widths,
                               int left, int right, int gap) {
    // Entries beyond the shorter vector are ignored.
    const std::size_t n = std::min(centres.size(), widths.size());
    std::vector<int> x(n);
    // Each label starts centred. Example: centres 50 and 60, widths 20, gap 10, span 0 to 200 give
    // 40 and 50. The forward pass moves the second label to 40 + 20 + 10 = 70, and the backward
    // pass leaves both labels where they are.
    for (std::size_t i = 0; i < n; ++i) x[i] = centres[i] - widths[i] / 2;
    // Pushed right off the left edge and off each left neighbour, then pulled back left off
    // the right edge and each right neighbour; when they do not fit, the left edge wins.
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::max(x[i], i == 0 ? left : x[i - 1] + widths[i - 1] + gap);
    for (std::size_t i = n; i-- > 0;)
        x[i] = std::min(x[i], i + 1 == n ? right - widths[i] : x[i + 1] - gap - widths[i]);
    // The backward pass may have pushed labels past left; this puts them back, so the left edge
    // wins.
    for (int& v : x) v = std::max(v, left);
    return x;
}

TimingPictureView::TimingPictureView(QWidget* parent) : QWidget(parent) {
    // It lies over frames and text boxes: only what it draws covers them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TimingPictureView::set_timing(const TimingRecord& r) {
    // A record with no picture leaves picture_ empty, so paintEvent draws nothing.
    picture_ = timing_picture(r);
    update();
}

void TimingPictureView::clear() {
    picture_.reset();
    update();
}

int TimingPictureView::picture_height() const {
    return 2 * row_height(fontMetrics()) + kRowGap;
}

QSize TimingPictureView::sizeHint() const {
    return {560, picture_height()};
}

void TimingPictureView::paintEvent(QPaintEvent*) {
    // Nothing is drawn without a picture, or when the margins leave no width.
    if (!picture_ || width() <= 2 * kMargin) return;
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    // The ink follows the widget's text colour.
    const QColor ink = palette().color(QPalette::WindowText);
    const int h = row_height(fm);
    draw_axis(p, fm, QRect(0, 0, width(), h), QStringLiteral("Horizontal"), picture_->line, ink);
    draw_axis(p, fm, QRect(0, h + kRowGap, width(), h), QStringLiteral("Vertical"), picture_->frame,
              ink);
}

}  // namespace velmar::common::view
