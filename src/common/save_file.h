#pragma once

#include <QByteArray>
#include <QString>

#include "common/text.h"

namespace velmar::common {

// How a save ended: written, or the system's reason why not ("Permission denied").
struct SaveResult {
    bool ok = false;
    QString reason;  // empty when ok
};

// Writes `bytes` as the whole file at `path`: into a temporary file beside it that then
// replaces the target, so a failure part-way (a full disk) leaves no cut file and the old
// file whole. Where the folder cannot be written but the file can, the file is written in
// place instead, which a failure part-way can leave cut.
// A symbolic link is saved through: the file it names is replaced in that file's own
// folder, and the link stays. An existing device or FIFO is never replaced: it is opened
// without waiting (a FIFO with no reader fails at once) and written in place.
SaveResult save_whole_file(const QString& path, const QByteArray& bytes);
// save_whole_file for the program's own byte strings (the windows' texts, one byte a character).
SaveResult save_whole_text(const QString& path, const Text& bytes);

// The box that tells of a failed save: "Can not write <path> : <reason>".
QString cannot_write_text(const QString& path, const SaveResult& failed);

}  // namespace velmar::common
