#pragma once

// A folder that this process cannot write into while the object lives: read-only, and
// immutable where permissions do not stop the user (root). Its permissions come back when
// the object goes. Header-only.

#include <QFile>
#include <QProcess>
#include <QString>

namespace velmar::test {

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const QString& path) : path_(path) {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(path_ + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly)) {
            ok_ = true;
            return;
        }
        probe.close();
        probe.remove();
        // Root writes through permissions: make the folder immutable instead.
        immutable_ =
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
        ok_ = immutable_;
    }
    ~ReadOnlyFolder() {
        if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        QFile::setPermissions(
            path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the folder could not be made unwritable here: a test then skips.
    bool ok() const { return ok_; }

  private:
    QString path_;
    bool immutable_ = false;
    bool ok_ = false;
};

}  // namespace velmar::test
