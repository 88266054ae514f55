#include "cli/file_names.h"

namespace velmar::cli {

namespace {

constexpr char16_t kKeptByte = 0xDC00;

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at p (n bytes left), or 0 when none
// begins there: no overlong forms, no surrogates, nothing above U+10FFFF.
int utf8_length(const unsigned char* p, qsizetype n) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int len = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (n < len || p[1] < low || p[1] > high) return 0;
    for (int i = 2; i < len; ++i)
        if (!continuation(p[i])) return 0;
    return len;
}

}  // namespace

QString decode_argument(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    qsizetype run = 0;  // the start of the well-formed bytes not yet taken
    qsizetype i = 0;
    const auto take_run = [&] { out += QString::fromUtf8(bytes.constData() + run, i - run); };
    while (i < n) {
        if (const int len = utf8_length(p + i, n - i)) {
            i += len;
            continue;
        }
        take_run();
        out += QChar(char16_t(kKeptByte + p[i]));
        run = ++i;
    }
    take_run();
    return out;
}

QStringList decode_arguments(int argc, const char* const* argv) {
    QStringList words;
    for (int i = 1; i < argc; ++i) words << decode_argument(QByteArray(argv[i]));
    return words;
}

QByteArray native_bytes(const QString& text) {
    QByteArray out;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A kept byte stands alone: after a high surrogate it would be half of a character.
        const bool kept = c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF &&
                          (i == 0 || !text[i - 1].isHighSurrogate());
        if (!kept) continue;
        out += QStringView(text).mid(run, i - run).toUtf8();
        out += char(c - kKeptByte);
        run = i + 1;
    }
    out += QStringView(text).mid(run).toUtf8();
    return out;
}

}  // namespace velmar::cli
