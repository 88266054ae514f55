// The main window's caption shows the EDID file's path as it is.

#include "common/view/caption.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

namespace velmar::test {
namespace {

// The title is read back from the native window after QWidget has handled its [*] placeholder, so
// a path containing that mark must still show literally. A null path gives the bare program name.
TEST(Caption, WindowShowsThePathAsItIs) {
    struct Case {
        const char* name;
        QString path;
        QString shown;
    } cases[] = {
        {"no file", QString(), "VELMAR "},
        {"a path", "/edid/panel.hex", "VELMAR  - /edid/panel.hex"},
        {"the title's modified mark", "/edid/[*]panel.hex", "VELMAR  - /edid/[*]panel.hex"},
        {"two marks", "/e/[*][*].bin", "VELMAR  - /e/[*][*].bin"},
    };
    QWidget w;
    w.show();
    // Only a shown widget has a window handle to read the title from.
    ASSERT_NE(w.windowHandle(), nullptr);
    for (const auto& c : cases) {
        w.setWindowTitle(common::view::window_caption(c.path));
        EXPECT_EQ(w.windowHandle()->title(), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace velmar::test

namespace velmar::test {
namespace {

// shown_text turns CRLF into LF, drops a lone trailing CR, maps bytes above 0x7F through a code
// page and keeps an embedded NUL. The NUL case builds Text with an explicit length of 3, so the
// NUL counts as part of the bytes rather than their end.
TEST(Caption, ShownTextIsUnicodeWithLineFeeds) {
    struct Case {
        const char* name;
        common::Text bytes;
        QString shown;
    } cases[] = {
        {"CR LF", "A\r\nB\r\n", "A\nB\n"},
        {"a pair split across two appends", "A\r", "A"},
        {"the code page's upper half", "\x80 \xE9", QStringLiteral("\u20AC \u00E9")},
        {"NUL kept", common::Text("A\0B", 3), QString("A") + QChar(0) + "B"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::view::shown_text(c.bytes), c.shown) << c.name;
}

}  // namespace
}  // namespace velmar::test
