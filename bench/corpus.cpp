/*
 * Gathers the .bin samples of the real then real-128 folders under the samples directory and loads
 * each into a fixed-size image, in the order corpus_files gives.
 */
#include "corpus.h"

#include <QDir>
#include <QFile>

namespace velmar::bench {

QStringList corpus_files() {
    QStringList files;
    for (const char* folder : {"real", "real-128"}) {
        const QDir dir(QStringLiteral(VELMAR_SAMPLES_DIR "/") + QLatin1String(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.bin")}, QDir::Files))
            files << dir.filePath(name);
    }
    return files;
}

std::vector<common::EdidImage> load_corpus(int& full, int& half) {
    std::vector<common::EdidImage> images;
    full = half = 0;
    for (const QString& path : corpus_files()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.read(common::EdidImage::kSize);
        common::EdidImage img(0xFF);  // a 128-byte file leaves block 1 all FF
        for (int i = 0; i < bytes.size(); ++i) img[i] = static_cast<uint8_t>(bytes[i]);
        (bytes.size() > common::EdidImage::kBlockSize ? full : half) += 1;
        images.push_back(img);
    }
    return images;
}

}  // namespace velmar::bench
