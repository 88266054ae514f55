#pragma once

// An in-memory serial device: records what the link writes and hands back scripted
// replies, one chunk per poll of the receive timer, so a reply can arrive in pieces.

#include <QByteArray>
#include <QThread>
#include <deque>
#include <functional>
#include <vector>

#include "link/serial_device.h"

namespace velmar::test {

class FakeDevice : public link::SerialDevice {
  public:
    bool open_ok = true;
    link::OpenError failure;  // why an open fails when open_ok is false
    bool is_open = false;
    int opens = 0;
    int closes = 0;
    QString opened_path;
    link::LineSettings settings;     // as the last open set them
    std::vector<QByteArray> writes;  // every write, in order
    // Answers a write, normally by queueing chunks; unset means silence.
    std::function<void(FakeDevice&, const QByteArray&)> on_write;
    std::deque<QByteArray> chunks;  // pending input, one chunk visible per poll
    int hidden_polls = 0;           // polls that still see no input
    qint64 stuck_output = 0;        // bytes that never leave the output buffer
    bool output_discarded = false;

    bool open(const QString& path, const link::LineSettings& s) override {
        ++opens;
        opened_path = path;
        settings = s;
        is_open = open_ok;
        return open_ok;
    }
    link::OpenError open_error() const override { return failure; }
    void close() override {
        if (is_open) ++closes;
        is_open = false;
    }
    bool isOpen() const override { return is_open; }
    bool apply(const link::LineSettings&) override { return true; }
    qint64 bytesAvailable() override {
        if (hidden_polls > 0) {
            --hidden_polls;
            return 0;
        }
        return chunks.empty() ? 0 : chunks.front().size();
    }
    QByteArray read(qint64) override {
        if (chunks.empty()) return {};
        QByteArray c = chunks.front();
        chunks.pop_front();
        return c;
    }
    bool write(const QByteArray& bytes) override {
        if (!is_open) return false;
        writes.push_back(bytes);
        if (on_write) on_write(*this, bytes);
        return true;
    }
    qint64 bytesToWrite() override { return stuck_output; }
    bool waitForBytesWritten(int msecs) override {
        QThread::msleep(static_cast<unsigned long>(msecs));  // a line that takes nothing
        return false;
    }
    void clearInput() override { chunks.clear(); }
    void clearOutput() override {
        stuck_output = 0;
        output_discarded = true;
    }

    // The device vanishes (unplugged, the other end hung up).
    void lose() {
        is_open = false;
        if (on_lost) on_lost();
    }

    // Answers every write with the same chunks.
    static std::function<void(FakeDevice&, const QByteArray&)> answer(
        std::vector<QByteArray> pieces) {
        return [pieces](FakeDevice& f, const QByteArray&) {
            for (const auto& p : pieces) f.chunks.push_back(p);
        };
    }
};

}  // namespace velmar::test
