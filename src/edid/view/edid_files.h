#pragma once

#include <QObject>
#include <functional>

#include "common/view/context.h"
#include "edid/edid_load.h"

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
    // Shows the load of edid_file: the WRITE window, and write_buf with the WRITE side's
    // TRANS and SUM when it gave usable data, the WRITE side disabled when it gave none;
    // the boxes of a wrong kind and of a data error; the caption.
    void load_edid_file(const EdidLoad& load);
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
    // OPEN of `path`, or a click on previous-files entry `entry` (-1 for OPEN). A file that
    // was read becomes edid_file, is shown, leads the list, and enables the WRITE side when
    // it gave usable data. A missing one is told (a missing entry is removed); one that
    // cannot be read is told with its reason; either changes nothing else.
    void open_edid_file(const QString& path, int entry);
    // The WRITE window shows what a loader made of the file: its text, and for each
    // block the judgement (with the repair effects) or its plain or blank label.
    void show_window(const WindowLoad& load);
    void set_caption();

    common::view::Context& ctx_;
    EdidWindows& windows_;
    PreviousFiles& previous_;
    std::function<void()> choose_hex_layout_;
    QWidget* parent_;
};

}  // namespace velmar::edid::view
