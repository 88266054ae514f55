#include "decoder/view/translate_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "common/cp1252.h"
#include "common/decimal_separator.h"
#include "common/view/caption.h"
#include "common/view/input_guard.h"
#include "common/view/timing_picture_view.h"
#include "decoder/edid_facts.h"
#include "decoder/edid_tree.h"
#include "decoder/view/quick_paint.h"
#include "report/view/frm_report.h"

namespace velmar::decoder::view {

namespace {

// The frame's caption: which image the view shows.
QString frame_title(bool write) {
    return write ? QStringLiteral("Translate [ Write ] EDID")
                 : QStringLiteral("Translate [ Read ] EDID");
}

constexpr int kKeyRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;

// The speakers of the corners (front and rear left and right) are drawn lying, the
// others standing.
bool lying(int pic) {
    return pic == kPicFl || pic == kPicFr || pic == kPicRl || pic == kPicRr;
}

// A loudspeaker cabinet with a tweeter and a woofer, opaque on the text box's colour.
QPixmap speaker_picture(int pic, const QColor& background) {
    const QSize size = lying(pic) ? QSize(30, 25) : QSize(25, 30);
    QPixmap pm(size);
    pm.fill(background);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(70, 74, 82));
    p.drawRoundedRect(box, 3, 3);
    // Tweeter above (or beside) the woofer, along the cabinet's long side.
    const bool wide = size.width() > size.height();
    const double r = 0.3 * std::min(box.width(), box.height());
    const QPointF woofer = wide ? QPointF(box.left() + box.width() * 0.38, box.center().y())
                                : QPointF(box.center().x(), box.top() + box.height() * 0.62);
    const QPointF tweeter = wide ? QPointF(box.left() + box.width() * 0.8, box.center().y())
                                 : QPointF(box.center().x(), box.top() + box.height() * 0.2);
    p.setBrush(QColor(190, 194, 200));
    p.drawEllipse(woofer, r, r);
    p.drawEllipse(tweeter, r * 0.4, r * 0.4);
    p.setBrush(QColor(40, 40, 44));
    p.drawEllipse(woofer, r * 0.35, r * 0.35);
    return pm;
}

void set_bold(QTreeWidgetItem* item, bool bold) {
    QFont f = item->font(0);
    f.setBold(bold);
    item->setFont(0, f);
}

// The tree, told when the mouse has let go: a press makes the node under it current (and
// highlighted) at once, but only a left click on it shows it.
class NodeTree : public QTreeWidget {
  public:
    NodeTree(QWidget* parent, std::function<void()> released)
        : QTreeWidget(parent), released_(std::move(released)) {}

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTreeWidget::mouseReleaseEvent(e);
        released_();
    }

  private:
    std::function<void()> released_;
};

}  // namespace

TranslateView::TranslateView(common::view::Context& ctx, QWidget* area)
    : ctx_(ctx), banded_style_(std::make_unique<BandedStyle>()) {
    frame_ = new PictureGroupBox(area);
    fra_edid_edit = frame_;
    // It lies over the EDID Read/Write frame, which must not show through.
    fra_edid_edit->setAutoFillBackground(true);
    tree_edid = new NodeTree(fra_edid_edit, [this] { current_to_bold(); });
    tree_edid->setHeaderHidden(true);
    tree_edid->setColumnCount(1);
    txt_edid = new QPlainTextEdit(fra_edid_edit);
    txt_edid->setReadOnly(true);
    txt_edid->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt_edid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_edid->setFont(common::view::fixed_font());
    cmd_edid_report = new QPushButton(QStringLiteral("Report"), fra_edid_edit);
    cmd_edid_back = new QPushButton(QStringLiteral("Back to [EDID Read/Write]"), fra_edid_edit);

    // The boxes and the pictures lie over the text, so they scroll with it. They lie on a
    // sheet of their own, hidden while they are set and shown with them: each widget shown
    // on its own under the mouse asks the display where the mouse is.
    overlays_ = new QWidget(txt_edid->viewport());
    overlays_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlays_->hide();
    QWidget* over = overlays_;
    for (std::size_t k = 0; k < chk_established.size(); ++k) {
        auto* box = new QCheckBox(QString::fromLatin1(kEstablishedTimings[k].name), over);
        // They only show what the EDID lists: a click goes to the text below them.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        box->hide();
        chk_established[k] = box;
    }
    const QColor base = txt_edid->palette().color(QPalette::Base);
    for (std::size_t p = 0; p < pics_.size(); ++p) {
        auto* pic = new QLabel(over);
        pic->setObjectName(QStringLiteral("pic_speaker_") + QLatin1String(kSpeakerPicNames[p]));
        pic->setPixmap(speaker_picture(static_cast<int>(p), base));
        pic->setFixedSize(pic->pixmap().size());
        pic->hide();
        pics_[p] = pic;
    }
    pic_speaker_fl = pics_[kPicFl];
    pic_speaker_flc = pics_[kPicFlc];
    pic_speaker_fc = pics_[kPicFc];
    pic_speaker_frc = pics_[kPicFrc];
    pic_speaker_fr = pics_[kPicFr];
    pic_speaker_lfe = pics_[kPicLfe];
    pic_speaker_rl = pics_[kPicRl];
    pic_speaker_rlc = pics_[kPicRlc];
    pic_speaker_rc = pics_[kPicRc];
    pic_speaker_rrc = pics_[kPicRrc];
    pic_speaker_rr = pics_[kPicRr];
    pic_timing = new common::view::TimingPictureView(over);
    pic_timing->hide();
    // Both are repainted at every TRANS, the text's at most clicks.
    tree_edid->verticalScrollBar()->setStyle(banded_style_.get());
    txt_edid->verticalScrollBar()->setStyle(banded_style_.get());

    auto* grid = new QGridLayout(fra_edid_edit);
    grid->addWidget(tree_edid, 0, 0);
    grid->addWidget(txt_edid, 0, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd_edid_report);
    buttons->addWidget(cmd_edid_back);
    grid->addLayout(buttons, 1, 0, 1, 2);

    // A node shows its text when it is clicked, and also when the keyboard moves to it. A
    // mouse press makes the node current too, but the click that follows shows it: showing
    // it at the press would run an event pass between the press and its release.
    connect(tree_edid, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (!node || building_ || node == bold_item()) return;
        if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
        shown_by_move_ = node;
        tree_edid_NodeClick(node);
    });
    connect(tree_edid, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        if (std::exchange(shown_by_move_, nullptr) == node) return;
        tree_edid_NodeClick(node);
    });
    connect(cmd_edid_back, &QPushButton::clicked, this, &TranslateView::cmd_edid_back_Click);
    connect(cmd_edid_report, &QPushButton::clicked, this, &TranslateView::cmd_edid_report_Click);
    connect(txt_edid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TranslateView::place_overlays);
    connect(txt_edid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TranslateView::place_overlays);
    txt_edid->viewport()->installEventFilter(this);
}

TranslateView::~TranslateView() = default;

std::vector<QWidget*> TranslateView::controls() const {
    return {fra_edid_edit};
}

void TranslateView::place(const QRect& r) {
    fra_edid_edit->setGeometry(r);
    // Styling, laying out and painting the frame for the first time takes several frames'
    // worth: done once here, while it is hidden, so that TRANS only shows and fills it. The
    // frame's pictures with either caption are drawn here too, and the bold node's font is
    // loaded.
    if (!laid_out_ && !fra_edid_edit->isVisible() && !r.isEmpty()) {
        laid_out_ = true;
        fra_edid_edit->ensurePolished();
        fra_edid_edit->layout()->activate();
        fra_edid_edit->grab();
        frame_->prepare({frame_title(false), frame_title(true)});
        QFont bold = tree_edid->font();
        bold.setBold(true);
        QFontMetrics(bold).horizontalAdvance(frame_title(false));
    }
}

bool TranslateView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_edid->viewport() && event->type() == QEvent::Resize) place_overlays();
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- tree

void TranslateView::build_edid_tree(int id) {
    common::Module& m = ctx_.module;
    const bool write = id == 1;
    fra_edid_edit->setTitle(frame_title(write));
    m.decode_buf = write ? m.write_buf : m.read_buf;

    building_ = true;
    bold_node = 1;
    shown_by_move_ = nullptr;
    tree_edid->clear();
    nodes_.clear();

    const EdidTree tree = edid_tree(m.decode_buf);
    if (tree.block1_is_cea) m.block1_is_cea = *tree.block1_is_cea;
    db_ = tree.db;
    std::map<common::Text, QTreeWidgetItem*> by_key;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const TreeNode& n = tree.nodes[i];
        const auto parent = by_key.find(n.parent);
        auto* item = parent == by_key.end() ? new QTreeWidgetItem(tree_edid)
                                            : new QTreeWidgetItem(parent->second);
        item->setText(0, common::from_cp1252(n.text));
        item->setData(0, kKeyRole, QString::fromStdString(n.key));
        item->setData(0, kIndexRole, static_cast<int>(i) + 1);
        by_key.emplace(n.key, item);
        nodes_.push_back(item);
    }
    // Expanded once every child is there.
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].expanded) nodes_[i]->setExpanded(true);

    if (!nodes_.empty()) tree_edid_NodeClick(nodes_.front());
    building_ = false;
}

QTreeWidgetItem* TranslateView::bold_item() const {
    return bold_node >= 1 && bold_node <= static_cast<int>(nodes_.size())
               ? nodes_[static_cast<std::size_t>(bold_node - 1)]
               : nullptr;
}

void TranslateView::tree_edid_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    const common::Text key = node->data(0, kKeyRole).toString().toStdString();
    const int index = node->data(0, kIndexRole).toInt();

    for (QCheckBox* box : chk_established) box->hide();
    pic_timing->hide();
    hide_speaker_pics();

    if (QTreeWidgetItem* old = bold_item()) set_bold(old, false);
    set_bold(node, true);

    common::Module& m = ctx_.module;
    const NodeText shown = node_text(m.decode_buf, db_, key, common::decimal_separator());
    set_edid_text(shown.text);
    const bool overlaid = shown.established || shown.speakers || shown.detail_timing;
    if (overlaid) overlays_->hide();
    if (shown.established) {
        for (std::size_t k = 0; k < chk_established.size(); ++k) {
            chk_established[k]->setChecked((*shown.established)[k]);
            chk_established[k]->show();
        }
    }
    if (shown.speakers) {
        for (std::size_t p = 0; p < pics_.size(); ++p)
            if ((*shown.speakers)[p]) pics_[p]->show();
    }
    if (shown.detail_timing) {
        pic_timing->set_timing(timing_record(*shown.detail_timing));
        pic_timing->show();
    }
    if (shown.serial_no) m.serial_no = *shown.serial_no;
    place_overlays();
    if (overlaid) overlays_->show();

    bold_node = index;
    // The tree's own mark follows the node shown (once bold, its change shows nothing).
    if (tree_edid->currentItem() != node) tree_edid->setCurrentItem(node);
}

void TranslateView::hide_speaker_pics() {
    for (QLabel* pic : pics_) pic->hide();
    // An event pass: a click that comes meanwhile runs after this one, not inside it.
    common::view::process_events();
}

void TranslateView::current_to_bold() {
    // A right-click, or a press let go off its node, showed nothing: the tree's mark goes back
    // to the node shown, where the user left the tree (no scrolling, no branch opened for it).
    QTreeWidgetItem* bold = bold_item();
    if (!bold || (tree_edid->currentItem() == bold && bold->isSelected())) return;
    const bool scrolls = tree_edid->hasAutoScroll();
    tree_edid->setAutoScroll(false);
    tree_edid->setCurrentItem(bold);
    tree_edid->setAutoScroll(scrolls);
}

// ---------------------------------------------------------------- text and overlays

void TranslateView::set_edid_text(common::Text text) {
    edid_text_ = std::move(text);
    txt_edid->setPlainText(common::view::shown_text(edid_text_));
}

void TranslateView::place_overlays() {
    // Scrolling the text moves the sheet with it; the overlays are placed anew on it.
    overlays_->setGeometry(txt_edid->viewport()->rect());
    const auto shown = [](const QWidget* w) { return !w->isHidden(); };
    if (std::none_of(chk_established.begin(), chk_established.end(), shown) &&
        std::none_of(pics_.begin(), pics_.end(), shown) && !shown(pic_timing))
        return;
    QTextDocument* doc = txt_edid->document();
    const QFontMetrics fm(txt_edid->font());
    const int char_w = fm.horizontalAdvance(QLatin1Char('0'));
    const int line_h = fm.lineSpacing();
    // The top left corner of a column of a line, in the viewport: lines and columns of a
    // fixed-pitch text.
    auto at = [&](int line, int column) {
        QTextCursor c(doc->findBlockByNumber(line));
        const QRect r = txt_edid->cursorRect(c);
        return QPoint(r.left() + column * char_w, r.top());
    };
    auto line_of = [&](const QString& text) {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.text() == text) return b.blockNumber();
        return -1;
    };
    // The first line and column where `word` stands alone between blanks.
    auto word_at = [&](const QString& word) -> std::optional<QPoint> {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            int column = 0;
            for (const QString& w : b.text().split(u' ')) {
                if (w == word) return at(b.blockNumber(), column);
                column += static_cast<int>(w.size()) + 1;
            }
        }
        return std::nullopt;
    };

    // Each group of boxes in a column under its heading, in the room its empty lines
    // leave: eight boxes to the ten lines between two headings.
    const int column_x = std::max(txt_edid->viewport()->width() / 2, at(0, 32).x());
    const double pitch = line_h * 10.0 / 8.0;
    for (const EstablishedGroup& g : kEstablishedGroups) {
        const int heading = line_of(QString::fromLatin1(g.heading));
        if (heading < 0) continue;
        const int top = at(heading + 1, 0).y();
        for (std::size_t j = 0; j < g.count; ++j) {
            QCheckBox* box = chk_established[g.first + j];
            box->setGeometry(column_x, top + static_cast<int>(static_cast<double>(j) * pitch),
                             box->sizeHint().width(), static_cast<int>(pitch));
        }
    }

    // Each picture at its label of the speaker diagram: the front ones below their
    // labels, the rear ones above theirs, the LFE one beside its label.
    for (std::size_t p = 0; p < pics_.size(); ++p) {
        const QString label = QString::fromLatin1(kSpeakerPicNames[p]).toUpper();
        const std::optional<QPoint> word = word_at(label);
        if (!word) continue;
        QLabel* pic = pics_[p];
        const int width = static_cast<int>(label.size()) * char_w;
        const int centre_x = word->x() + width / 2 - pic->width() / 2;
        if (static_cast<int>(p) == kPicLfe)
            pic->move(word->x() + width + char_w, word->y() + line_h / 2 - pic->height() / 2);
        else if (static_cast<int>(p) < kPicLfe)
            pic->move(centre_x, word->y() + line_h + 2);
        else
            pic->move(centre_x, word->y() - pic->height() - 2);
    }

    // The timing's picture one empty line below the text, as wide as the box allows.
    if (shown(pic_timing)) {
        const QPoint last = at(doc->blockCount() - 1, 0);
        pic_timing->setGeometry(last.x(), last.y() + 2 * line_h,
                                std::min(txt_edid->viewport()->width() - last.x() - char_w, 640),
                                pic_timing->picture_height());
    }
}

// ---------------------------------------------------------------- buttons

void TranslateView::cmd_read_translate_Click() {
    translate(2);
}

void TranslateView::cmd_write_translate_Click() {
    translate(1);
}

void TranslateView::translate(int id) {
    // The node click's event pass comes while the frame is shown but not yet filled: it
    // would paint the whole frame with the new tree over the last text, and the end of the
    // build would paint it all again. Held until the build is done, the frame is painted
    // once, as the build leaves it; the pass still runs and holds the user's input.
    fra_edid_edit->setUpdatesEnabled(false);
    const auto painted = qScopeGuard([this] { fra_edid_edit->setUpdatesEnabled(true); });
    fra_edid_edit->show();
    build_edid_tree(id);
}

void TranslateView::cmd_edid_back_Click() {
    fra_edid_edit->hide();
}

void TranslateView::cmd_edid_report_Click() {
    report::view::cmd_edid_report_Click(fra_edid_edit->window(), ctx_.module, ctx_.ui, ctx_.folder);
}

}  // namespace velmar::decoder::view
