#include "common/text_utils.h"

namespace velmar::common {

// Blanks only: a tab is not a blank here, trim_tabs peels tabs off itself.
QString trim_blanks(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

QString num3(int n) {
    QString t = QString::number(n);
    if (n >= 0 && t.size() < 3) t = QString(3 - t.size(), u'0') + t;
    return t;
}

QString pad_left(QString& s, const QString& fill, int width) {
    s = trim_blanks(s);
    if (width < 0) width = 0;
    if (width >= s.size()) {
        // An empty fill text pads with blanks rather than failing.
        const QChar c = fill.isEmpty() ? QChar(u' ') : fill[0];
        s = QString(width - s.size(), c) + s;
    } else {
        s = s.right(width);
    }
    return s;
}

QString path_part(const QString& path, int mode) {
    if (path.isEmpty()) return {};
    const qsizetype p = path.lastIndexOf(u'/');
    if (mode == 0) return p < 0 ? QString() : path.left(p);
    return path.mid(p + 1);
}

QString trim_tabs(QString& s) {
    s = trim_blanks(s);
    while (!s.isEmpty() && s.front() == u'\t') s = trim_blanks(s.mid(1));
    while (!s.isEmpty() && s.back() == u'\t') s = trim_blanks(s.chopped(1));
    return s;
}

}  // namespace velmar::common
