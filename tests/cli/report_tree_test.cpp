// report and tree against the report builder and the tree functions, on the sample EDIDs.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/tree_output.h"
#include "cli_fixture.h"
#include "common/cp1252.h"
#include "common/decimal_separator.h"
#include "common/module.h"
#include "decoder/edid_tree.h"
#include "report/build_report.h"
#include "support/samples.h"

namespace velmar::test {
namespace {

using common::Text;

// What the report window shows for an image after TRANS, saved: the report and CR LF.
Text window_report(const common::EdidImage& img, const report::ReportStamp& stamp) {
    // Only decode_buf is filled; the rest of the Module stays default-built, which is as much of a
    // module as build_report needs here.
    common::Module m;
    m.decode_buf = img;
    return report::build_report(m, stamp) + common::CRLF;
}

// Every sample in one process: each report equals the builder's for the same stamp, one
// after another, and nothing goes to standard error. A 128-byte file stands in the image
// with block 1 all FF, as OPEN leaves write_buf.
TEST(CliReport, EverySampleInOneProcessEqualsTheReportWindowsText) {
    // Each sample's image is padded with FF bytes where the file is short, matching what the
    // process builds from the same file.
    const std::vector<Sample> samples = load_samples(0xFF);
    ASSERT_FALSE(samples.empty()) << "no sample EDIDs under " VELMAR_SAMPLES_DIR;
    // The --stamp value fixes the time and date so the output can be compared byte for byte; all
    // sample paths go to one run.
    QStringList args{"report", "--stamp", "12:34:56 2024-05-06"};
    for (const Sample& s : samples) args << sample_path(s.name());
    const CliRun r = run_cli(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());

    // The stamp string above splits with the date as its last word and the time before it; the
    // decimal separator is the system's, as the process uses.
    const report::ReportStamp stamp{"12:34:56", "2024-05-06", common::decimal_separator()};
    const std::string out = r.out.toStdString();
    // Reports are concatenated with no separator, so each one is matched at the offset where the
    // previous one ended.
    std::size_t at = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name());
        const Text expected = window_report(s.img, stamp);
        // If one report is wrong, ASSERT stops here, because every later offset would also be
        // wrong.
        ASSERT_EQ(out.substr(at, expected.size()), expected);
        at += expected.size();
    }
    // Nothing may follow the last report.
    EXPECT_EQ(at, out.size());
}

TEST(CliReport, LineFeedsAndTheSystemsTime) {
    const std::vector<Sample> samples = load_samples(0xFF);
    ASSERT_GE(samples.size(), 2u);
    const Sample& a = samples.front();
    const Sample& b = samples.back();
    // The time holds a space, so the process must take only the last word of "1:02:03 PM 1/2/24"
    // as the date.
    const report::ReportStamp stamp{"1:02:03 PM", "1/2/24", common::decimal_separator()};

    const CliRun lf = run_cli({"report", "--lf", "--stamp", "1:02:03 PM 1/2/24",
                               sample_path(a.name()), sample_path(b.name())});
    ASSERT_EQ(lf.status, 0);
    Text expected = window_report(a.img, stamp) + window_report(b.img, stamp);
    // Each CR of a CR LF pair is erased, leaving the LF. The search restarts from the beginning,
    // which is safe because the pair at p no longer exists.
    for (std::size_t p; (p = expected.find("\r\n")) != Text::npos;) expected.erase(p, 1);
    EXPECT_EQ(lf.out.toStdString(), expected);

    // Without --stamp the title's second line holds the time and date; the rest is the same.
    const CliRun now = run_cli({"report", sample_path(a.name())});
    ASSERT_EQ(now.status, 0);
    const Text with_stamp = window_report(a.img, stamp);
    const Text title = "EDID Analysis Report \r\n";
    const std::string out = now.out.toStdString();
    // rfind with position 0 checks that the output starts with the title line.
    ASSERT_EQ(out.rfind(title, 0), 0u);
    // line_end is the CR LF that closes the second line, the one that holds the time and date.
    const std::size_t line_end = out.find("\r\n", title.size());
    ASSERT_NE(line_end, std::string::npos);
    // title.size() is where the second line starts, so the line must be longer than two
    // characters.
    EXPECT_GT(line_end, title.size() + 2) << "an empty time line";
    // Compares everything from the end of the time line on with the stamped report, so only that
    // line may differ.
    EXPECT_EQ(out.substr(line_end), with_stamp.substr(with_stamp.find("\r\n", title.size())));
}

// tree --json holds each node of the tree function in the tree's order with its parent,
// depth, expansion and click text, and the side outputs of the nodes that have them.
TEST(CliTree, JsonMatchesTheTreeFunctionForEverySample) {
    const std::vector<Sample> samples = load_samples(0xFF);
    ASSERT_FALSE(samples.empty());
    const char sep = common::decimal_separator();
    int established = 0, speakers = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name());
        const decoder::EdidTree tree = decoder::edid_tree(s.img);
        // tree_order gives each node's index into tree.nodes with its depth, in the order the tree
        // is walked.
        const std::vector<decoder::TreePlace> order = decoder::tree_order(tree);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(cli::tree_json(s.img, sep), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        const QJsonArray nodes = doc.array();
        // There is one JSON object per node, and array position i corresponds to order[i].
        ASSERT_EQ(std::size_t(nodes.size()), order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const decoder::TreeNode& n = tree.nodes[order[i].index];
            // The click text is computed in-process with the same separator as the JSON, so the
            // two agree.
            const decoder::NodeText shown = decoder::node_text(s.img, tree.db, n.key, sep);
            const QJsonObject o = nodes[qsizetype(i)].toObject();
            SCOPED_TRACE(n.key);
            // Keys and texts are held as CP1252 bytes, so they are converted before being compared
            // with the JSON strings.
            EXPECT_EQ(o["key"].toString(), common::from_cp1252(n.key));
            EXPECT_EQ(o["text"].toString(), common::from_cp1252(n.text));
            EXPECT_EQ(o["depth"].toInt(-1), order[i].depth);
            // A root node has an empty parent, and its JSON parent is null rather than an empty
            // string.
            EXPECT_EQ(o["parent"],
                      n.parent.empty() ? QJsonValue() : QJsonValue(common::from_cp1252(n.parent)));
            EXPECT_EQ(o["expanded"], QJsonValue(n.expanded));
            EXPECT_EQ(o["shown_text"].toString(), common::from_cp1252(shown.text));
            // The side-output fields appear only on nodes whose click text has them, and never as
            // empty placeholders.
            ASSERT_EQ(o.contains("established"), shown.established.has_value());
            if (shown.established) {
                ++established;
                const QJsonArray ticks = o["established"].toArray();
                // The established-timings side output is exactly 17 flags, in the function's
                // order.
                ASSERT_EQ(ticks.size(), 17);
                for (std::size_t k = 0; k < 17; ++k)
                    EXPECT_EQ(ticks[qsizetype(k)], QJsonValue((*shown.established)[k]));
            }
            ASSERT_EQ(o.contains("speakers"), shown.speakers.has_value());
            if (shown.speakers) {
                ++speakers;
                QStringList names;
                for (std::size_t p = 0; p < shown.speakers->size(); ++p)
                    if ((*shown.speakers)[p])
                        names << QStringLiteral("pic_speaker_") + decoder::kSpeakerPicNames[p];
                EXPECT_EQ(o["speakers"].toVariant().toStringList(), names);
            }
        }
    }
    // Across all samples, each kind of side output must be seen at least once, so neither check
    // passes vacuously.
    EXPECT_GT(established, 0);
    EXPECT_GT(speakers, 0);
}

TEST(CliTree, TextAndJsonFromTheProcess) {
    // All eleven speaker pictures, and a CEA-861 extension.
    const QString path = sample_path("real/SAM-0D90-5fe41f5c.bin");
    const common::EdidImage img = image_of(read_file(path));
    const char sep = common::decimal_separator();

    const CliRun json = run_cli({"tree", "--json", path});
    ASSERT_EQ(json.status, 0);
    EXPECT_EQ(json.err, QByteArray());
    // The process output must be byte-identical to the in-process function; this also holds for
    // --json.
    EXPECT_EQ(json.out, cli::tree_json(img, sep));

    const CliRun text = run_cli({"tree", path});
    ASSERT_EQ(text.status, 0);
    EXPECT_EQ(text.err, QByteArray());
    EXPECT_EQ(text.out, cli::tree_text(img, sep));
    const QString out = QString::fromUtf8(text.out);
    // In the text form a node line is its text plus [key], indented two spaces per depth; its
    // click text is indented four spaces further, followed by a blank line.
    EXPECT_TRUE(
        out.startsWith("Block 0: VESA Basic Block [block0_root_true]\n"
                       "    Block 0 is VESA Basic Block\n"
                       "    Header = 00 FF FF FF FF FF FF 00 \n\n"
                       "  Binary List [block0_binary]\n"
                       "      00 FF FF FF FF FF FF 00 //7\n"));
    EXPECT_TRUE(out.contains("\n  Established Timings [block0_established]\n"));
    // The brackets hold v for a timing that is present or a space for one that is absent, so the
    // regex accepts either.
    EXPECT_TRUE(out.contains(QRegularExpression("\n      \\[[v ]\\] 720x400@70\n")));
    EXPECT_TRUE(out.contains(
        "\n        Speaker pictures: pic_speaker_fl pic_speaker_flc pic_speaker_fc pic_speaker_frc "
        "pic_speaker_fr pic_speaker_lfe pic_speaker_rl pic_speaker_rlc pic_speaker_rc "
        "pic_speaker_rrc pic_speaker_rr\n"));
}

TEST(CliTree, AnImageWithoutTheHeaderIsOneNode) {
    // An image of all zero bytes lacks the header, so the tree is only the root, and its click
    // text shows the zeros.
    EXPECT_EQ(cli::tree_text(common::EdidImage(0x00), '.'),
              "Block 0: NOT VESA Basic Block [block0_root_false]\n"
              "    Block 0 is not VESA Basic Block\n"
              "    Header = 00 00 00 00 00 00 00 00 \n\n");
}

}  // namespace
}  // namespace velmar::test
