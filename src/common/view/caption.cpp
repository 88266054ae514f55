#include "common/view/caption.h"

#include <QFontDatabase>
#include <QLabel>

namespace velmar::common::view {

QString caption(const QLabel* l) {
    QString t = l->text();
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

void set_caption(QLabel* l, const QString& text) {
    QString t = text;
    l->setText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QFont fixed_font() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QString window_caption(const QString& edid_path) {
    const QString base = QStringLiteral("VELMAR ");
    return edid_path.isEmpty() ? base : base + QStringLiteral(" - ") + edid_path;
}

}  // namespace velmar::common::view
