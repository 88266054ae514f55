#include "cli/args.h"

#include <QCommandLineParser>
#include <algorithm>

#include "cli/console.h"
#include "common/cp1252.h"
#include "common/module.h"
#include "edid/programmer.h"

namespace velmar::cli {

namespace {

// A command line read with QCommandLineParser: the options given and -h/--help.
class Line {
  public:
    Line(const QList<QCommandLineOption>& options, const QStringList& args) {
        parser_.addOption(help_);
        parser_.addOptions(options);
        // The parser takes the program's name first.
        if (!parser_.parse(QStringList{QLatin1String(kProgramName)} + args))
            error_ = parser_.errorText();
    }
    bool help() const { return parser_.isSet(help_); }
    bool is_set(const QString& name) const { return parser_.isSet(name); }
    QString value(const QString& name) const { return parser_.value(name); }
    QStringList files() const { return parser_.positionalArguments(); }

    // The outcome for a line that is no good or asks for help; nothing when it is good.
    template <class T>
    std::optional<Parsed<T>> refused() const {
        if (!error_.isEmpty()) return Parsed<T>::usage(error_);
        if (help()) {
            Parsed<T> p;
            p.help = true;
            return p;
        }
        return std::nullopt;
    }

  private:
    QCommandLineParser parser_;
    QCommandLineOption help_{{QStringLiteral("h"), QStringLiteral("help")}};
    QString error_;
};

QCommandLineOption flag(const char* name) {
    return QCommandLineOption(QLatin1String(name));
}

QCommandLineOption valued(const char* name) {
    return QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value"));
}

const QString kOut = QStringLiteral("o");

}  // namespace

std::optional<edid::SaveLayout> layout_by_name(const QString& path) {
    switch (edid::file_kind(path)) {
        case edid::FileKind::Hex:
            return edid::hex_layout(common::Module{}.hex_type);
        case edid::FileKind::Bin:
            return edid::SaveLayout::Bin;
        case edid::FileKind::Ddc:
        case edid::FileKind::Other:
            break;
    }
    return std::nullopt;
}

Parsed<ReportArgs> parse_report(const QStringList& args) {
    const Line line({valued("stamp"), flag("lf")}, args);
    if (auto refused = line.refused<ReportArgs>()) return *refused;
    ReportArgs a;
    a.files = line.files();
    if (a.files.isEmpty())
        return Parsed<ReportArgs>::usage(QStringLiteral("report takes one FILE or more"));
    a.lf = line.is_set(QStringLiteral("lf"));
    if (line.is_set(QStringLiteral("stamp"))) {
        // The title line holds the time, a blank and the date: any split at a blank gives
        // the same line, whatever blanks the time itself holds ("10:00:00 AM").
        const QString stamp = line.value(QStringLiteral("stamp"));
        const qsizetype blank = stamp.lastIndexOf(u' ');
        if (blank <= 0 || blank == stamp.size() - 1)
            return Parsed<ReportArgs>::usage(
                QStringLiteral("--stamp takes \"TIME DATE\": a time, a blank and a date"));
        a.stamp = common::TimeDateTexts{common::to_cp1252(stamp.left(blank)),
                                        common::to_cp1252(stamp.mid(blank + 1))};
    }
    Parsed<ReportArgs> p;
    p.args = std::move(a);
    return p;
}

Parsed<TreeArgs> parse_tree(const QStringList& args) {
    const Line line({flag("json")}, args);
    if (auto refused = line.refused<TreeArgs>()) return *refused;
    if (line.files().size() != 1)
        return Parsed<TreeArgs>::usage(QStringLiteral("tree takes one FILE"));
    Parsed<TreeArgs> p;
    p.args = TreeArgs{line.files().first(), line.is_set(QStringLiteral("json"))};
    return p;
}

Parsed<ConvertArgs> parse_convert(const QStringList& args) {
    const Line line({valued("layout")}, args);
    if (auto refused = line.refused<ConvertArgs>()) return *refused;
    const QStringList files = line.files();
    if (files.size() != 2)
        return Parsed<ConvertArgs>::usage(QStringLiteral("convert takes IN and OUT"));
    ConvertArgs a{files[0], files[1]};
    if (line.is_set(QStringLiteral("layout"))) {
        const QString name = line.value(QStringLiteral("layout"));
        if (name == QLatin1String("simple")) {
            a.layout = edid::SaveLayout::Simple;
        } else if (name == QLatin1String("c")) {
            a.layout = edid::SaveLayout::C;
        } else if (name == QLatin1String("bin")) {
            a.layout = edid::SaveLayout::Bin;
        } else {
            return Parsed<ConvertArgs>::usage(QStringLiteral("--layout takes simple, c or bin"));
        }
    } else if (const auto by_name = layout_by_name(a.out)) {
        a.layout = *by_name;
    } else {
        return Parsed<ConvertArgs>::usage(
            QStringLiteral("OUT ends in neither .hex nor .bin: give --layout simple, c or bin"));
    }
    Parsed<ConvertArgs> p;
    p.args = std::move(a);
    return p;
}

Parsed<ChecksumArgs> parse_checksum(const QStringList& args) {
    const Line line({valued("eeprom"), valued("fill"), flag("4digits"), flag("fix"), valued("o")},
                    args);
    if (auto refused = line.refused<ChecksumArgs>()) return *refused;
    using P = Parsed<ChecksumArgs>;
    if (line.files().size() != 1) return P::usage(QStringLiteral("checksum takes one FILE"));
    ChecksumArgs a;
    a.file = line.files().first();
    if (line.is_set(QStringLiteral("eeprom"))) {
        const QString size = line.value(QStringLiteral("eeprom"));
        for (int idx = 0; idx < 4; ++idx)
            if (size == QString::number(256 << idx)) a.eeprom_size_idx = idx;
        if (!a.eeprom_size_idx)
            return P::usage(QStringLiteral("--eeprom takes 256, 512, 1024 or 2048"));
    }
    if (line.is_set(QStringLiteral("fill"))) {
        const QString fill = line.value(QStringLiteral("fill")).toUpper();
        if (fill == QLatin1String("00")) {
            a.unused_fill = 0;
        } else if (fill == QLatin1String("FF")) {
            a.unused_fill = 1;
        } else {
            return P::usage(QStringLiteral("--fill takes 00 or FF"));
        }
    }
    a.four_digits = line.is_set(QStringLiteral("4digits"));
    const bool fix = line.is_set(QStringLiteral("fix"));
    if (fix != line.is_set(kOut))
        return P::usage(fix ? QStringLiteral("--fix needs -o OUT")
                            : QStringLiteral("-o OUT goes with --fix"));
    if (fix) {
        a.fix_out = line.value(kOut);
        const auto layout = layout_by_name(*a.fix_out);
        if (!layout) return P::usage(QStringLiteral("-o OUT must name a .hex or .bin file"));
        a.fix_layout = *layout;
    }
    P p;
    p.args = std::move(a);
    return p;
}

Parsed<SerialArgs> parse_serial(const QStringList& args) {
    const Line line({valued("set"), valued("o")}, args);
    if (auto refused = line.refused<SerialArgs>()) return *refused;
    using P = Parsed<SerialArgs>;
    if (line.files().size() != 1) return P::usage(QStringLiteral("serial takes one FILE"));
    SerialArgs a;
    a.file = line.files().first();
    const bool set = line.is_set(QStringLiteral("set"));
    if (set != line.is_set(kOut))
        return P::usage(set ? QStringLiteral("--set needs -o OUT")
                            : QStringLiteral("-o OUT goes with --set"));
    if (set) {
        // Digits only: the programmer dialog's box reads any text as a number ("abc" as 0),
        // which on a command line would store a number nobody meant.
        const QString n = line.value(QStringLiteral("set")).trimmed();
        const bool digits = !n.isEmpty() && std::all_of(n.begin(), n.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        if (digits) a.set = edid::serial_for_run(edid::serial_box_value(n.toStdString()));
        if (!a.set)
            return P::usage(QStringLiteral("Wrong Serial Number !\nSN. Range= 0 ~ 4294967295"));
        a.out = line.value(kOut);
        const auto layout = layout_by_name(a.out);
        if (!layout) return P::usage(QStringLiteral("-o OUT must name a .hex or .bin file"));
        a.layout = *layout;
    }
    P p;
    p.args = std::move(a);
    return p;
}

}  // namespace velmar::cli
