#pragma once

#include <QObject>
#include <array>
#include <memory>
#include <vector>

#include "common/text.h"
#include "common/view/context.h"
#include "decoder/cea.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QStyle;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velmar::common::view {
class TimingPictureView;
}

namespace velmar::decoder::view {

class PictureGroupBox;

// The translate view: the decoded EDID as a tree of named nodes, with the text of the
// node clicked last, the established timings as ticked boxes and the speaker layout as
// pictures over that text. It only reads: no image changes and nothing is sent.
class TranslateView : public QObject {
    Q_OBJECT
  public:
    TranslateView(common::view::Context& ctx, QWidget* area);
    ~TranslateView() override;

    std::vector<QWidget*> controls() const;
    // Puts the frame in the work area; the first time, while it is hidden, it is also laid
    // out and painted once off screen, so that its first show costs no more than later ones.
    void place(const QRect& r);

    // --- procedures ---
    // Copies the WRITE image (id 1) or the READ image (any other id) into the decode
    // image, builds the tree of it and shows the text of its first node.
    void build_edid_tree(int id);
    void tree_edid_NodeClick(QTreeWidgetItem* node);
    void hide_speaker_pics();

    // --- handlers ---
    void cmd_read_translate_Click();
    void cmd_write_translate_Click();
    void cmd_edid_back_Click();
    void cmd_edid_report_Click();

    // The text txt_edid shows, as the decoders wrote it (Windows-1252, CR LF).
    const common::Text& edid_text() const { return edid_text_; }
    // The tree's nodes in order of insertion: node i + 1 is nodes()[i].
    const std::vector<QTreeWidgetItem*>& nodes() const { return nodes_; }
    // The eleven speaker pictures, in the order they are hidden.
    const std::array<QLabel*, 11>& speaker_pics() const { return pics_; }

    // Index (from 1, in order of insertion) of the node shown bold.
    int bold_node = 1;

    // --- controls ---
    QGroupBox* fra_edid_edit = nullptr;
    QTreeWidget* tree_edid = nullptr;
    QPlainTextEdit* txt_edid = nullptr;
    std::array<QCheckBox*, 17> chk_established{};
    QLabel* pic_speaker_fl = nullptr;
    QLabel* pic_speaker_flc = nullptr;
    QLabel* pic_speaker_fc = nullptr;
    QLabel* pic_speaker_frc = nullptr;
    QLabel* pic_speaker_fr = nullptr;
    QLabel* pic_speaker_lfe = nullptr;
    QLabel* pic_speaker_rl = nullptr;
    QLabel* pic_speaker_rlc = nullptr;
    QLabel* pic_speaker_rc = nullptr;
    QLabel* pic_speaker_rrc = nullptr;
    QLabel* pic_speaker_rr = nullptr;
    // A detailed timing's line and frame drawn to scale, below its text.
    common::view::TimingPictureView* pic_timing = nullptr;
    QPushButton* cmd_edid_report = nullptr;
    QPushButton* cmd_edid_back = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A TRANS: shows the frame and builds the tree of the image `id` names.
    void translate(int id);
    void set_edid_text(common::Text text);
    QTreeWidgetItem* bold_item() const;
    // After a press that ended in no click: the bold node is the tree's current one again.
    void current_to_bold();
    // Lays the boxes and the pictures over the lines of txt_edid that keep room for them.
    void place_overlays();

    common::view::Context& ctx_;
    std::unique_ptr<QStyle> banded_style_;  // the long scroll bars' style
    PictureGroupBox* frame_ = nullptr;      // fra_edid_edit
    common::Text edid_text_;
    DbAddr db_;
    std::vector<QTreeWidgetItem*> nodes_;
    bool building_ = false;
    bool laid_out_ = false;                     // the hidden frame was laid out and painted once
    QTreeWidgetItem* shown_by_move_ = nullptr;  // made current by a press or a key, shown
    std::array<QLabel*, 11> pics_{};
    QWidget* overlays_ = nullptr;  // the sheet over the text that holds the boxes and pictures
};

}  // namespace velmar::decoder::view
