// The command line's words back to the bytes the system gave, UTF-8 or not.

#include "cli/file_names.h"

#include <gtest/gtest.h>

namespace velmar::test {
namespace {

TEST(CliFileNames, EveryWordGoesBackToItsBytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool utf8;  // decoded as UTF-8 text, character for character
    } cases[] = {
        {"ASCII", "monitor.bin", true},
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBA.bin", true},
        {"Latin-1", "caf\xE9.bin", false},
        {"a lone continuation byte", "a\x80z", false},
        {"a character cut at the end", "edid\xE2\x82", false},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         false},
        {"an encoded surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"every high byte", QByteArray("\x80\x9F\xA0\xBF\xC0\xDF\xE0\xEF\xF0\xFF"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString word = cli::decode_argument(c.bytes);
        EXPECT_EQ(cli::native_bytes(word), c.bytes);
        EXPECT_EQ(word == QString::fromUtf8(c.bytes), c.utf8);
        // A message that holds the word holds its bytes.
        EXPECT_EQ(cli::native_bytes("velmar-cli: " + word + ": Data Error !"),
                  "velmar-cli: " + c.bytes + ": Data Error !");
    }
    // A character above U+FFFF whose second half lies among the kept bytes' range is text.
    const QString pair = QString::fromUtf8("\xF0\x90\x82\x80");  // U+10080: D800 DC80
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(cli::native_bytes(pair), "\xF0\x90\x82\x80");

    const char* argv[] = {"velmar-cli", "checksum", "caf\xE9.bin"};
    EXPECT_EQ(cli::decode_arguments(3, argv),
              (QStringList{"checksum", cli::decode_argument("caf\xE9.bin")}));
}

}  // namespace
}  // namespace velmar::test
