#include "common/program_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/settings_file.h"
#include "common/timing_table.h"

namespace velmar::common {

ProgramFolders ProgramFolders::in(const QString& folder) {
    return {folder, QDir(folder).filePath(kTableFileName), folder};
}

QString ProgramFolders::settings_path() const {
    return QDir(data).filePath(QLatin1String(kSettingsFileName));
}

QString per_user_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

ProgramFolders program_folders(const QString& exe_dir) {
    const QDir exe(exe_dir);
    if (QFileInfo(exe.filePath(kTableFileName)).isFile()) {
        ProgramFolders f = ProgramFolders::in(exe.absolutePath());
        // A portable copy on a read-only medium: a save dialog there could only fail.
        if (!QFileInfo(f.data).isWritable()) f.dialogs = QDir::homePath();
        return f;
    }
    ProgramFolders f;
    f.data = per_user_folder();
    // Made at the first start, so that the settings file can be written at the first end.
    QDir().mkpath(f.data);
    const QString own_table = QDir(f.data).filePath(kTableFileName);
    f.table = QFileInfo(own_table).isFile()
                  ? own_table
                  : QDir::cleanPath(exe.absolutePath() + QStringLiteral("/../share/velmar/") +
                                    kTableFileName);
    // The per-user folder holds the program's own files; the user's files belong at home.
    f.dialogs = QDir::homePath();
    return f;
}

}  // namespace velmar::common
