#include "edid/view/edid_files.h"

#include <QByteArray>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

#include "common/save_file.h"
#include "common/text_utils.h"
#include "common/view/caption.h"
#include "edid/view/edid_windows.h"
#include "edid/view/previous_files.h"

namespace velmar::edid::view {

namespace {

constexpr int kWrite = EdidWindows::kWriteWindow;

bool is_file(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

EdidFiles::EdidFiles(common::view::Context& ctx, EdidWindows& windows, PreviousFiles& previous,
                     std::function<void()> choose_hex_layout, QWidget* parent)
    : QObject(parent),
      ctx_(ctx),
      windows_(windows),
      previous_(previous),
      choose_hex_layout_(std::move(choose_hex_layout)),
      parent_(parent) {
    cmd_load = new QPushButton(QStringLiteral("OPEN"), parent);
    cmd_save_write = new QPushButton(QStringLiteral("SAVE"), parent);
    cmd_save_read = new QPushButton(QStringLiteral("SAVE"), parent);
    cmd_pre_f = new QPushButton(QStringLiteral("Pre-F"), parent);
    connect(cmd_load, &QPushButton::clicked, this, &EdidFiles::cmd_load_Click);
    connect(cmd_save_write, &QPushButton::clicked, this, &EdidFiles::cmd_save_write_Click);
    connect(cmd_save_read, &QPushButton::clicked, this, &EdidFiles::cmd_save_read_Click);
    connect(cmd_pre_f, &QPushButton::clicked, &previous_, &PreviousFiles::cmd_pre_f_Click);
    previous_.lab_pre_f_Click = [this](int index) { lab_pre_f_Click(index); };
}

// ---------------------------------------------------------------- OPEN and the loaders

void EdidFiles::cmd_load_Click() {
    common::FileDialogSpec spec;
    spec.title = QStringLiteral("Open edid file");
    spec.filter = QStringLiteral(
        "hex / bin / ddc|*.hex;*.bin;*.ddc|*.hex|*.hex|*.bin|*.bin|*.ddc|*.ddc|*.*|*.*");
    spec.filter_index = 1;
    const QString& current = ctx_.module.edid_file;
    const QString& newest = previous_.list.entries[0];
    if (!current.isEmpty()) {
        spec.init_dir = common::path_part(current, 0);
    } else if (is_file(newest)) {
        spec.init_dir = common::path_part(newest, 0);
    }
    const auto chosen = ctx_.ui.show_open(spec);
    if (!chosen || chosen->file_name.isEmpty()) return;
    open_edid_file(chosen->file_name, -1);
}

void EdidFiles::open_edid_file(const QString& path, int entry) {
    const EdidLoad load = load_edid(path);
    if (!load.was_read()) {
        // The window, its marks, the current file and the list stay as they were.
        if (load.failure == LoadFailure::Missing || load.failure == LoadFailure::NotRegular) {
            // A FIFO or a device counts as missing: there is no EDID file to read there.
            if (entry < 0) {
                ctx_.ui.message(path + QStringLiteral(" dosen't exist !"));
            } else {
                ctx_.ui.message(path + QStringLiteral(" doesn't exist !"));
                previous_.list.remove(entry);
                previous_.show_list();
            }
        } else {
            ctx_.ui.message(cannot_read_text(path, load.reason), common::MsgIcon::Critical,
                            common::MsgButtons::Ok);
        }
        return;
    }
    ctx_.module.edid_file = path;
    load_edid_file(load);
    add_recent_file();
    // After a file that gave no usable data load_edid_file has disabled the WRITE side.
    if (load.usable()) windows_.set_write_buttons(true);
}

void EdidFiles::load_edid_file(const EdidLoad& load) {
    windows_.clear_marks();
    file_ok = load.usable();
    if (load.failure == LoadFailure::WrongKind)
        ctx_.ui.message(QStringLiteral("Wrong file format !"));
    show_window(load.window);
    if (file_ok) {
        ctx_.module.write_buf = load.image;
        windows_.cmd_write_translate->setEnabled(true);
        windows_.cmd_sum_write->setEnabled(true);
    } else {
        // write_buf keeps the last valid image, which the window no longer shows. A file
        // that gives no bytes shows its empty window without a box: nothing in it is wrong,
        // there is only nothing to send.
        windows_.set_write_buttons(false);
        if (load.failure != LoadFailure::NoBytes) ctx_.ui.message(QStringLiteral("Data Error !"));
    }
    set_caption();
}

void EdidFiles::show_window(const WindowLoad& load) {
    if (!load.text) return;
    windows_.set_window_text(kWrite, *load.text);
    for (int b = 0; b < 2; ++b) {
        const LoadedBlock& block = load.blocks[std::size_t(b)];
        if (block.kind == LoadedBlock::Kind::Judged) {
            windows_.judge_block(kWrite, b, block.expected, block.last_byte);
        } else {
            // No checksum to judge, none to repair: what the previous file showed for the
            // block would stand beside a window that has none.
            windows_.set_block_label(kWrite, b, block.label(b));
            windows_.cmd_recover[std::size_t(b)]->hide();
        }
    }
}

void EdidFiles::set_caption() {
    parent_->window()->setWindowTitle(common::view::window_caption(ctx_.module.edid_file));
}

// ---------------------------------------------------------------- SAVE

void EdidFiles::cmd_save_write_Click() {
    if (windows_.write_text().empty()) {
        ctx_.ui.message(QStringLiteral("WRITE window is empty"));
        return;
    }
    save_edid_file(1);
}

void EdidFiles::cmd_save_read_Click() {
    // A READ window that shows no read image holds only a reading text and error lines.
    if (windows_.read_text().empty() || !windows_.read_shows_image()) {
        ctx_.ui.message(QStringLiteral("EDID of Read is empty"));
        return;
    }
    save_edid_file(2);
}

void EdidFiles::save_edid_file(int which) {
    const QString current = ctx_.module.edid_file;
    SaveTarget target;
    for (;;) {
        common::FileDialogSpec spec;
        spec.title = QStringLiteral("Save EDID file");
        spec.filter = QStringLiteral("*.hex|*.hex|*.bin|*.bin");
        spec.filter_index = 1;
        if (!current.isEmpty()) {
            spec.init_dir = common::path_part(current, 0);
            spec.file_name = name_preset(current);
        } else {
            spec.init_dir = ctx_.folder;
        }
        const auto chosen = ctx_.ui.show_save(spec);
        if (!chosen || chosen->file_name.isEmpty()) return;
        target = save_target(chosen->file_name, chosen->filter_index);
        if (!QFileInfo::exists(target.path)) break;
        const common::Answer a =
            ctx_.ui.message(target.path + QStringLiteral(" exists. Overwrite it ?"),
                            common::MsgIcon::None, common::MsgButtons::YesNoCancel);
        if (a == common::Answer::Yes) break;
        if (a != common::Answer::No) return;
    }

    // The READ window saves its image only: the error lines a failed VERIFY read appended
    // below it would otherwise be written as EDID bytes.
    const auto window_text = [&] {
        return which == 1 ? windows_.write_text() : windows_.read_image_text();
    };
    SaveLayout layout = SaveLayout::Bin;
    if (target.format == SaveFormat::Hex) {
        save_format = 1;
        choose_hex_layout_();
        layout = hex_layout(ctx_.module.hex_type);
    } else {
        save_format = 2;
    }
    const common::Text bytes = saved_bytes(window_text(), layout);
    // The caption, edid_file and the list name the file only once it is written whole.
    const common::SaveResult saved = common::save_whole_text(target.path, bytes);
    if (!saved.ok) {
        ctx_.ui.message(common::cannot_write_text(target.path, saved), common::MsgIcon::Critical,
                        common::MsgButtons::Ok);
        return;
    }
    if (which != 1) return;
    ctx_.module.edid_file = target.path;
    set_caption();
    add_recent_file();
}

// ---------------------------------------------------------------- previous files

void EdidFiles::add_recent_file() {
    previous_.list.add(ctx_.module.edid_file);
    previous_.show_list();
}

void EdidFiles::lab_pre_f_Click(int index) {
    previous_.fra_pre_f->hide();
    // An empty or missing entry loads nothing: the WRITE side stays as it is, disabled
    // after CLEAR, rather than offer write_buf's older image.
    const QString entry = previous_.list.entries[std::size_t(index)];
    if (!entry.isEmpty()) open_edid_file(entry, index);
}

}  // namespace velmar::edid::view
