#include "edid/session/transfers.h"

#include <string_view>

namespace velmar::edid::session {

namespace {

const common::Text kCrLf = common::CRLF;

std::string_view view_of(const QByteArray& b) {
    return {b.constData(), static_cast<std::size_t>(b.size())};
}

// Where WRITE and VERIFY put a line: the programmer dialog during a production run (none
// when no dialog reports), the result frame otherwise.
void add_message(const common::Text& text, TransferSink& sink, bool programmer,
                 DiagReport* report) {
    if (!programmer) {
        sink.append_result(text);
    } else if (report) {
        report->append_message(text);
    }
}

}  // namespace

Sent select_and_send(link::Link& link, int edid_src, const char* word) {
    link.send_wait(QByteArray::fromStdString(edid::source_command(edid_src)));
    if (!link.rx_done()) return Sent::SourceFailed;
    link.send_wait_once(QByteArray(word));
    return link.rx_done() ? Sent::Both : Sent::WordFailed;
}

bool read_sink_edid(link::Link& link, int edid_src, common::Module& module, TransferSink& sink) {
    link::Link::Exchange exchange(link);
    common::Module& m = module;
    m.read_ok = true;
    if (select_and_send(link, edid_src, "ERD001") != Sent::Both) {
        sink.append_read_text(kCrLf + "Link Error !" + kCrLf);
        m.read_ok = false;
        return false;
    }
    // Only what arrives after the reply was taken counts: a partial image never reaches
    // read_buf, nor do bytes that a line end behind the reply leaves in doubt; both fail
    // as a read that timed out, the only failed read the READ window and VERIFY know.
    const std::optional<QByteArray> image = link.collect_raw(common::EdidImage::kSize);
    if (!image) {
        sink.append_read_text(kCrLf + "Timeout ! Read fail !");
        m.read_ok = false;
        return false;
    }
    for (int i = 0; i < common::EdidImage::kSize; ++i)
        m.read_buf[i] = static_cast<uint8_t>((*image)[i]);
    return true;
}

bool read_edid(link::Link& link, int edid_src, common::Module& module, TransferSink& sink) {
    link::Link::Exchange exchange(link);
    sink.set_read_text(edid::reading_text(edid_src));
    return read_sink_edid(link, edid_src, module, sink);
}

TransferResult write_edid(link::Link& link, int edid_src, const common::EdidImage& image,
                          TransferSink& sink, bool programmer, DiagReport* report) {
    link::Link::Exchange exchange(link);
    const common::Text first = "Writing WRITE data ..." + kCrLf;
    if (programmer) {
        if (report) report->set_message(first);
    } else {
        sink.open_result("WRITE", first);
    }

    edid::TransferEnd end = edid::TransferEnd::LinkError;
    const Sent sent = select_and_send(link, edid_src, "EWR001");
    if (sent == Sent::Both) {
        const QByteArray bytes(reinterpret_cast<const char*>(image.data()),
                               common::EdidImage::kSize);
        // A byte that cannot be sent ends the write at once: nothing would answer it.
        end = link.write_raw_wait(bytes, 150, 0.01f)
                  ? edid::judge_final_reply(view_of(link.rx_text()), "EWR002", "EWR003")
                  : edid::TransferEnd::TimedOut;
    } else if (sent == Sent::WordFailed) {
        // The generator may have taken the word and be waiting for the 256 bytes: the next
        // words sent would be written into the sink.
        link.guard_raw_block();
    }
    const edid::TransferResult r = edid::write_result(end, programmer);
    add_message(r.text, sink, programmer, report);
    if (!programmer) sink.show_result(r.pass);
    return r;
}

TransferResult verify_edid(link::Link& link, int edid_src, common::Module& module,
                           TransferSink& sink, bool programmer, DiagReport* report) {
    link::Link::Exchange exchange(link);
    const common::Text first = "Reading sink's edid ..." + kCrLf;
    if (programmer) {
        if (report) report->set_ok_enabled(false);
        add_message(first, sink, programmer, report);
    } else {
        sink.open_result("VERIFY", first);
    }

    // The READ window is not redrawn: it may go on showing an older image.
    TransferResult r;
    if (!read_sink_edid(link, edid_src, module, sink)) {
        r.text = "Read sink's edid fail !" + kCrLf;
        add_message(r.text, sink, programmer, report);
    } else {
        add_message("Comparing ..." + kCrLf, sink, programmer, report);
        const int n = edid::count_differences(module.write_buf, module.read_buf);
        r.text = edid::verify_verdict(n, programmer);
        add_message(r.text, sink, programmer, report);
        r.pass = n == 0;
    }
    if (!programmer) sink.show_result(r.pass);
    return r;
}

TransferResult erase_edid(link::Link& link, int edid_src, TransferSink& sink) {
    link::Link::Exchange exchange(link);
    sink.open_result("ERASE", "Erasing sink's edid ..." + kCrLf);

    edid::TransferEnd end = edid::TransferEnd::LinkError;
    if (select_and_send(link, edid_src, "ERS001") == Sent::Both) {
        link.wait_final_reply(3001, 0.05f);
        end = link.rx_done() ? edid::judge_final_reply(view_of(link.rx_text()), "ERS002", "ERS003")
                             : edid::TransferEnd::TimedOut;
    }
    const edid::TransferResult r = edid::erase_result(end);
    sink.append_result(r.text);
    sink.show_result(r.pass);
    return r;
}

bool compare_images(const common::EdidImage& write_image, const common::EdidImage& read_image,
                    TransferSink& sink) {
    sink.open_result("COMPARE", "Comparing ..." + kCrLf);
    const int n = edid::count_differences(write_image, read_image);
    sink.append_result(edid::compare_verdict(n));
    sink.show_result(n == 0);
    return n == 0;
}

}  // namespace velmar::edid::session
