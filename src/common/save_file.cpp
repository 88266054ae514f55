#include "common/save_file.h"

#include <QSaveFile>

namespace velmar::common {

bool save_whole_file(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count:
    // through a buffer the flush at commit() can lose the tail unnoticed and
    // rename a cut file over the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (f.write(bytes) != bytes.size() || f.error() != QFileDevice::NoError) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace velmar::common
