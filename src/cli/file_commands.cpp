// The sub-commands that write EDID files or read their checksums and serial number:
// convert, checksum and serial.

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/edid_input.h"
#include "cli/edid_output.h"
#include "edid/checksum.h"
#include "edid/hex_text.h"
#include "edid/programmer.h"
#include "edid/repair.h"
#include "edid/serial.h"

namespace velmar::cli {

// Reads one EDID input and writes it again in another layout; no generator is opened.
Status run_convert(const QStringList& args, Context& ctx) {
    const Parsed<ConvertArgs> p = parse_convert(args);
    if (!p.args) return refuse(p.help, p.error, "convert", ctx);
    const auto opened = open_edid(p.args->in, p.args->stdin_kind, ctx.console);
    if (!opened) return kFailed;
    // SAVE works from the window's text, which holds every byte the file gave.
    const common::Text& window = *opened->window.text;
    return write_out(p.args->out, edid::saved_bytes(window, p.args->layout), ctx.console);
}

Status run_checksum(const QStringList& args, Context& ctx) {
    const Parsed<ChecksumArgs> p = parse_checksum(args);
    if (!p.args) return refuse(p.help, p.error, "checksum", ctx);
    const ChecksumArgs& a = *p.args;
    auto opened = open_edid(a.file, a.stdin_kind, ctx.console);
    if (!opened) return kFailed;
    // With a fix output the repaired image is written first, and a failed write ends the command
    // before any checksum is printed; the labels and sum below come from the same load after
    // repair_wrong_blocks ran.
    if (a.fix_out) {
        // The repair buttons of the wrong blocks, pressed in turn.
        edid::repair_wrong_blocks(*opened);
        if (const Status s =
                write_out(*a.fix_out, image_file(opened->image, a.fix_layout), ctx.console))
            return s;
    }
    const common::EdidImage& img = opened->image;
    std::array<edid::BlockLabel, 2> labels;
    // One label for each of the window's first two blocks, each built with its own block index.
    for (int b = 0; b < 2; ++b)
        labels[std::size_t(b)] = opened->window.blocks[std::size_t(b)].label(b);

    const common::Settings& stored = ctx.settings();
    // Each option overrides only its own stored setting, and a missing option falls back to the
    // settings file; the stored four-digit flag counts as on only when it is exactly 1.
    const std::string sum =
        edid::programmer_checksum(img, a.eeprom_size_idx.value_or(stored.eeprom_size_idx),
                                  a.unused_fill.value_or(stored.unused_fill),
                                  a.four_digits.value_or(stored.sum_4digits == 1));
    ctx.console.out(labels[0].text + "\n" + labels[1].text + "\n" + sum + "\n");
    return kOk;
}

Status run_serial(const QStringList& args, Context& ctx) {
    const Parsed<SerialArgs> p = parse_serial(args);
    if (!p.args) return refuse(p.help, p.error, "serial", ctx);
    const auto opened = open_edid(p.args->file, p.args->stdin_kind, ctx.console);
    if (!opened) return kFailed;
    // A copy, so set_sn changes only the image that is written out; without --set the serial
    // number is printed and no file is written.
    common::EdidImage img = opened->image;
    if (!p.args->set) {
        ctx.console.out(std::to_string(edid::get_sn(img)) + "\n");
        return kOk;
    }
    edid::set_sn(img, *p.args->set);
    return write_out(p.args->out, image_file(img, p.args->layout), ctx.console);
}

}  // namespace velmar::cli
