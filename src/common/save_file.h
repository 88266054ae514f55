#pragma once

#include <QByteArray>
#include <QString>

namespace velmar::common {

// Writes `bytes` as the whole file at `path`: into a temporary file beside it that then
// replaces the target, so a failure part-way (a full disk, a folder that cannot be
// written) leaves no cut file and the old file whole. False when it failed.
bool save_whole_file(const QString& path, const QByteArray& bytes);

}  // namespace velmar::common
