#pragma once

#include <QString>

namespace velmar::common {

// The application name: the per-user folder is named after it.
inline constexpr const char* kApplicationName = "velmar";

// Where the program keeps its files. Decided once at start-up and handed down: nothing
// below main asks where the program runs.
struct ProgramFolders {
    QString data;     // the settings file and the COMn links
    QString table;    // the timing and pattern table (full path)
    QString dialogs;  // where a save dialog starts that no current file places

    QString settings_path() const;  // the settings file, in `data`

    // Everything in `folder`, as in a build tree; tests hand their folder down this way.
    static ProgramFolders in(const QString& folder);
};

// The per-user folder: the application configuration folder of QStandardPaths
// (~/.config/velmar, or velmar below XDG_CONFIG_HOME). Needs the application name
// kApplicationName.
QString per_user_folder();

// The decision for an executable in `exe_dir`:
// - the folder holds the timing and pattern table (a build tree, a portable copy): every
//   file lives there, as it always has; dialogs start there, or in the home folder when
//   it cannot be written;
// - otherwise the program is installed: the settings file and the COMn links live in the
//   per-user folder, which is created here; the table is the one the user put there, else
//   the shipped one in <exe_dir>/../share/velmar; dialogs start in the home folder.
ProgramFolders program_folders(const QString& exe_dir);

}  // namespace velmar::common
