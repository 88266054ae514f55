#pragma once

#include <QString>

namespace velmar::common {

// The three-digit argument of a command word: 7 gives "007", 41 gives "041".
// Numbers outside 0..999 are written as their plain decimal text.
QString num3(int n);

// `s` trimmed of blanks, then left-filled with the first character of `fill`
// up to `width` characters, or cut to its rightmost `width` characters.
// The result is also stored back into `s`.
QString pad_left(QString& s, const QString& fill, int width);

// Mode 0: the folder of `path` (without its final separator; empty when the
// path holds no separator). Mode 2: the file name (the whole path when it
// holds no separator). The empty path gives the empty text in both modes.
// Paths are split at "/" only: "\\" is an ordinary file-name character here.
QString path_part(const QString& path, int mode);

// `s` without the blanks and tabs at either end; also stored back into `s`.
QString trim_tabs(QString& s);

// `s` without the blanks (spaces only) at either end.
QString trim_blanks(const QString& s);

}  // namespace velmar::common
