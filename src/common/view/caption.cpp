#include "common/view/caption.h"

#include <QFontDatabase>
#include <QLabel>

#include "common/cp1252.h"

namespace velmar::common::view {

QString caption(const QLabel* l) {
    QString t = l->text();
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

void set_caption(QLabel* l, const QString& text) {
    QString t = text;
    l->setText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString shown_text(const Text& bytes) {
    QString s;
    s.reserve(qsizetype(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b != '\r') s += cp1252_char(b);
    }
    return s;
}

QFont fixed_font() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QString window_caption(const QString& edid_path) {
    const QString base = QStringLiteral("VELMAR ");
    if (edid_path.isEmpty()) return base;
    // A window title takes "[*]" for its modified mark and shows "[*][*]" as "[*]": a path
    // holding one is doubled so that the caption shows the path as it is.
    QString path = edid_path;
    path.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return base + QStringLiteral(" - ") + path;
}

}  // namespace velmar::common::view
