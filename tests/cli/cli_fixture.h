#pragma once

// velmar-cli for a test: the real executable run as a process, and a console that keeps
// what a sub-command run in the test's own process writes.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <string>

#include "cli/console.h"
#include "common/edid_image.h"
#include "support/process_run.h"

namespace velmar::test {

using CliRun = ProcessRun;

// Runs velmar-cli with `args`, `input` on its standard input (closed at once when empty),
// and waits for its end.
inline CliRun run_cli(const QStringList& args, const QByteArray& input = {}) {
    return run_process(QStringLiteral(VELMAR_CLI_PATH), args, input);
}

inline QString sample_path(const std::string& name) {
    return QStringLiteral(VELMAR_SAMPLES_DIR "/") + QString::fromStdString(name);
}

inline QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray image_bytes(const common::EdidImage& img) {
    return QByteArray(reinterpret_cast<const char*>(img.data()), common::EdidImage::kSize);
}

inline common::EdidImage image_of(const QByteArray& bytes) {
    common::EdidImage img(0xFF);
    for (int i = 0; i < bytes.size() && i < common::EdidImage::kSize; ++i)
        img[i] = static_cast<uint8_t>(bytes[i]);
    return img;
}

// A console that keeps what it is given; it claims terminals as told.
class CapturedConsole : public cli::Console {
  public:
    void out(std::string_view bytes) override { out_text.append(bytes); }
    void err(const QString& line) override { err_lines << line; }
    void progress(const QString& line) override { progress_lines << line; }
    bool err_is_terminal() const override { return terminal; }
    bool in_is_terminal() const override { return terminal; }
    void discard_typed_input() override {}

    std::string out_text;
    QStringList err_lines;
    QStringList progress_lines;
    bool terminal = false;
};

}  // namespace velmar::test
