#pragma once

// The command line's words as the system gives them. A file name need not be UTF-8: each
// byte that is no part of a UTF-8 character is kept in the word as the lone surrogate
// U+DC80 to U+DCFF, which no UTF-8 text can hold, so that the name goes back to the system
// (to open the file, or in a message) byte for byte.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmar::cli {

// One word of the command line.
QString decode_argument(const QByteArray& bytes);
// The words after the program's name.
QStringList decode_arguments(int argc, const char* const* argv);
// A word, or a text holding one, as the system's bytes again: UTF-8, the kept bytes as
// they came.
QByteArray native_bytes(const QString& text);

}  // namespace velmar::cli
