/*
 * Writes the translate view's tree of an image in two forms, plain text and JSON. for_each_node
 * builds the tree once, walks it in tree order, and hands each node with its depth and click text
 * to a callback. tree_text and tree_json each only shape that output. Node keys, node texts and
 * click texts are code-page bytes and go through from_cp1252 before they are written.
 */
#include "cli/tree_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "common/cp1252.h"
#include "decoder/edid_facts.h"
#include "decoder/edid_tree.h"

namespace velmar::cli {

namespace {

using decoder::NodeText;

// The names of the speaker pictures shown, as the translate view names its controls.
QStringList speaker_names(const decoder::SpeakerPics& shown) {
    QStringList names;
    // The position p names the picture in kSpeakerPicNames; only pictures flagged as shown are
    // listed, in that array's order.
    for (std::size_t p = 0; p < shown.size(); ++p)
        if (shown[p])
            names << QStringLiteral("pic_speaker_") + QLatin1String(decoder::kSpeakerPicNames[p]);
    return names;
}

// Calls `each` with every node in the tree's order, its depth and its click text.
template <class F>
void for_each_node(const common::EdidImage& img, char dec_sep, F each) {
    // The tree is rebuilt from the image on every call, and its db is what node_text decodes the
    // click text against.
    const decoder::EdidTree tree = decoder::edid_tree(img);
    for (const decoder::TreePlace& at : decoder::tree_order(tree)) {
        const decoder::TreeNode& node = tree.nodes[at.index];
        each(node, at.depth, decoder::node_text(img, tree.db, node.key, dec_sep));
    }
}

}  // namespace

QByteArray tree_text(const common::EdidImage& img, char dec_sep) {
    QString out;
    for_each_node(
        img, dec_sep, [&](const decoder::TreeNode& node, int depth, const NodeText& shown) {
            // Depth 2 gives four blanks before "TEXT [KEY]" and eight before the click-text lines.
            const QString indent(2 * depth, u' ');
            const QString inner = indent + QStringLiteral("    ");
            out += indent + common::from_cp1252(node.text) + QStringLiteral(" [") +
                   common::from_cp1252(node.key) + QStringLiteral("]\n");
            // A click text that ends in CR LF splits into a last empty piece, which is dropped so
            // that the node gets only the one empty line from the end of the lambda.
            QStringList lines = common::from_cp1252(shown.text).split(QStringLiteral("\r\n"));
            if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
            if (shown.established) {
                // One "[v]" or "[ ] " line per established timing, in the order of
                // kEstablishedTimings.
                for (std::size_t k = 0; k < shown.established->size(); ++k)
                    lines << ((*shown.established)[k] ? QStringLiteral("[v] ")
                                                      : QStringLiteral("[ ] ")) +
                                 QLatin1String(decoder::kEstablishedTimings[k].name);
            }
            if (shown.speakers)
                lines << QStringLiteral("Speaker pictures: ") +
                             speaker_names(*shown.speakers).join(u' ');
            // An empty line is written without the indentation, so no line ends in blanks.
            for (const QString& line : lines)
                out += (line.isEmpty() ? QString() : inner + line) + u'\n';
            out += u'\n';
        });
    return out.toUtf8();
}

QByteArray tree_json(const common::EdidImage& img, char dec_sep) {
    QJsonArray nodes;
    for_each_node(
        img, dec_sep, [&](const decoder::TreeNode& node, int depth, const NodeText& shown) {
            QJsonObject o;
            o[QStringLiteral("key")] = common::from_cp1252(node.key);
            o[QStringLiteral("text")] = common::from_cp1252(node.text);
            o[QStringLiteral("depth")] = depth;
            // A root node has an empty parent key and gets JSON null rather than an empty string.
            o[QStringLiteral("parent")] =
                node.parent.empty() ? QJsonValue() : QJsonValue(common::from_cp1252(node.parent));
            o[QStringLiteral("expanded")] = node.expanded;
            o[QStringLiteral("shown_text")] = common::from_cp1252(shown.text);
            if (shown.established) {
                QJsonArray ticked;
                for (const bool t : *shown.established) ticked.append(t);
                o[QStringLiteral("established")] = ticked;
            }
            if (shown.speakers)
                o[QStringLiteral("speakers")] =
                    QJsonArray::fromStringList(speaker_names(*shown.speakers));
            nodes.append(o);
        });
    return QJsonDocument(nodes).toJson(QJsonDocument::Indented);
}

}  // namespace velmar::cli
