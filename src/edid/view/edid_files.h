#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "common/view/context.h"
#include "edid/edid_files.h"

class QPushButton;
class QWidget;

namespace velmar::edid::view {

class EdidWindows;
class PreviousFiles;

// EDID files on the EDID Read/Write panel: OPEN into the WRITE window, SAVE of either
// window, and the previous-files list's clicks.
class EdidFiles : public QObject {
    Q_OBJECT
  public:
    // `choose_hex_layout` shows the programmer dialog in its HEX layout mode and returns
    // when it has closed; the buttons are created as children of `parent`.
    EdidFiles(common::view::Context& ctx, EdidWindows& windows, PreviousFiles& previous,
              std::function<void()> choose_hex_layout, QWidget* parent);

    // --- handlers and procedures ---
    void cmd_load_Click();
    // The system's reason when a file could not be opened or read; nothing when it was.
    using ReadError = std::optional<QString>;
    // Loads edid_file into the WRITE window and, when it gave usable data, into
    // write_buf; sets the caption. A file that could not be read changes nothing and
    // gives the reason.
    ReadError load_edid_file();
    void cmd_save_write_Click();
    void cmd_save_read_Click();
    // Save dialog, overwrite question, layout choice, then the file. `which`: 1 the WRITE
    // window, 2 the READ window.
    void save_edid_file(int which);
    void add_recent_file();
    void lab_pre_f_Click(int index);

    bool file_ok = false;  // the last loader found usable data
    int save_format = 0;   // the save under way: 1 HEX, 2 BIN

    // --- controls ---
    QPushButton* cmd_load = nullptr;
    QPushButton* cmd_save_write = nullptr;
    QPushButton* cmd_save_read = nullptr;
    QPushButton* cmd_pre_f = nullptr;

  private:
    // OPEN and a click on an existing previous-files entry: `path` becomes edid_file and is
    // loaded, leads the list, and the WRITE side is enabled when it gave usable data. A
    // file that cannot be read is told with its reason and changes nothing.
    void open_edid_file(const QString& path);
    // The WRITE window shows what a loader made of the file: its text, and for each
    // block the judgement (with the repair effects) or its plain or blank label.
    void show_load(const WindowLoad& load);
    void set_caption();

    common::view::Context& ctx_;
    EdidWindows& windows_;
    PreviousFiles& previous_;
    std::function<void()> choose_hex_layout_;
    QWidget* parent_;
};

}  // namespace velmar::edid::view
