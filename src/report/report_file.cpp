#include "report/report_file.h"

#include "common/save_file.h"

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

common::Text report_file_text(const common::Text& report_text) {
    return report_text + common::CRLF;
}

common::SaveResult write_report_file(const QString& path, const common::Text& report_text) {
    return common::save_whole_text(path, report_file_text(report_text));
}

}  // namespace velmar::report
