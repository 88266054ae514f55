#pragma once

#include <QString>
#include <functional>

#include "common/generator_state.h"
#include "common/module.h"
#include "common/ui.h"

namespace velmar::link {
class Link;
}

namespace velmar::common::view {

// What every panel and view may use; built once by the main window, which owns all of it.
struct Context {
    link::Link& link;     // the only way to the instrument
    Ui& ui;               // message boxes and file dialogs
    Module& module;       // EDID images and programmer state
    GeneratorState& gen;  // panel, cur_timing, bulk_update, ...
    QString folder;       // where save dialogs start: the program's folder, or home
    // The first steps every panel opener shares: hide the start logo the first time,
    // hide every panel, set `panel` and light its selector button.
    std::function<void(int panel)> open_panel;
    // The settings file's folder, where the production log is kept.
    QString data_folder = {};
    // Told when a value the settings file keeps has changed, so that the file follows.
    std::function<void()> settings_changed = {};
};

}  // namespace velmar::common::view
