#pragma once

// The translate view's tree of an image written out whole: every node with its key, its
// text and the text a click on it shows.

#include <QByteArray>

#include "common/edid_image.h"

namespace velmar::cli {

// UTF-8 text, LF line ends: each node in the tree's order, indented two blanks a level,
// as "TEXT [KEY]", then its click text indented four blanks further, with the ticked
// established timings ("[v] 720x400@70", "[ ] ...") and the speaker pictures shown
// ("Speaker pictures: pic_speaker_fl ..."); an empty line after each node.
QByteArray tree_text(const common::EdidImage& img, char dec_sep);

// A JSON array (UTF-8) of the nodes in the tree's order, each an object with "key",
// "text", "depth", "parent" (the parent's key, or null), "expanded", "shown_text" (the
// click text, CR LF kept), and "established" (17 booleans) or "speakers" (the names of
// the pictures shown) on the nodes that show them.
QByteArray tree_json(const common::EdidImage& img, char dec_sep);

}  // namespace velmar::cli
