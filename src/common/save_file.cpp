#include "common/save_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <system_error>

namespace velmar::common {

SaveResult save_whole_file(const QString& path, const QByteArray& bytes) {
    // QSaveFile words this refusal itself, repeating the path; the system's reason is
    // shorter and reads like the others.
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && !target.isWritable())
        return {false, QString::fromStdString(std::generic_category().message(EACCES))};

    QSaveFile f(path);
    // A folder that cannot be written while its file can: a plain write still succeeds
    // there, at the cost of the old file should it fail part-way. Qt takes this way only
    // when the temporary file was refused for want of permission.
    f.setDirectWriteFallback(true);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count:
    // through a buffer the flush at commit() can lose the tail unnoticed and
    // rename a cut file over the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, f.errorString()};
    if (f.write(bytes) != bytes.size() || f.error() != QFileDevice::NoError) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return {false, reason};
    }
    if (!f.commit()) return {false, f.errorString()};
    return {true, {}};
}

SaveResult save_whole_text(const QString& path, const Text& bytes) {
    return save_whole_file(path, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

QString cannot_write_text(const QString& path, const SaveResult& failed) {
    return QStringLiteral("Can not write ") + path + QStringLiteral(" : ") + failed.reason;
}

}  // namespace velmar::common
