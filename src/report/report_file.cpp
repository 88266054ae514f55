#include "report/report_file.h"

#include <QSaveFile>

namespace velmar::report {

QString report_file_name(const QString& chosen) {
    const QString txt = QStringLiteral(".txt");
    if (chosen.endsWith(txt, Qt::CaseInsensitive)) return chosen;
    const qsizetype n = chosen.size();
    if (n >= 4 && chosen[n - 4] == QLatin1Char('.')) {
        // A separator among the last three characters means the dot belongs to a
        // folder name ("dir.x/ab"): cutting there would write into another folder.
        const QString ext = chosen.right(3);
        if (!ext.contains(QLatin1Char('/')) && !ext.contains(QLatin1Char('\\')) &&
            !ext.contains(QLatin1Char('.')))
            return chosen.left(n - 4) + txt;
    }
    return chosen + txt;
}

bool write_report_file(const QString& path, const common::Text& report_text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const common::Text bytes = report_text + common::CRLF;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace velmar::report
