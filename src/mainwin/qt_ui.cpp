#include "mainwin/qt_ui.h"

#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "link/link.h"

namespace velmar::mainwin {

common::Answer LinkErrorNotes::message(const QString& text, common::MsgIcon icon,
                                       common::MsgButtons buttons, const QString& informative) {
    const bool link_error =
        text == QLatin1String("Link Error !") || text == QLatin1String("Link Error");
    if (link_error && informative.isEmpty())
        return boxes_.message(text, icon, buttons, link_.silent_port_note());
    return boxes_.message(text, icon, buttons, informative);
}

QStringList qt_name_filters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(u';', u' ');
        // Qt reads the patterns from the last parentheses of a name filter;
        // strip any the description already carries and append the real ones.
        const qsizetype paren = desc.indexOf(u'(');
        if (paren >= 0) desc = desc.left(paren).trimmed();
        out << QString("%1 (%2)").arg(desc, patterns);
    }
    return out;
}

namespace {

// Wrapped at `width` pixels, whether `text` keeps every run of non-blank characters on one
// line: 0 when it does, else the width the first line that cuts one needs to hold it whole.
int width_to_keep_runs_whole(const QString& text, const QFont& font, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    const QFontMetricsF metrics(font);
    // A label wraps each line of its text on its own.
    for (const QString& para : text.split(u'\n')) {
        QTextLayout layout(para, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int needed = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const qsizetype end = line.textStart() + line.textLength();
            if (needed || end == 0 || end >= para.size() || para[end - 1].isSpace() ||
                para[end].isSpace())
                continue;
            qsizetype run_end = end;
            while (run_end < para.size() && !para[run_end].isSpace()) ++run_end;
            const QString held = para.mid(line.textStart(), run_end - line.textStart());
            needed = static_cast<int>(std::ceil(metrics.horizontalAdvance(held)));
        }
        layout.endLayout();
        if (needed) return needed;
    }
    return 0;
}

// Gives the box's second text a width at which it wraps at blanks only. The line breaker
// also breaks after a "/" or a "-", and a box as narrow as its first line would show
// "/dev/" and "ttyS0" on two lines. The width aims at the box's usual width (no more than
// the text needs) and grows until every path stays whole, up to what the screen leaves.
void keep_paths_whole(QMessageBox& box, QLabel& informative) {
    const QLabel* first = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen();
    if (!first || !screen || !box.layout()) return;
    const QString text = informative.text();
    const QFont font = informative.font();
    const QFontMetrics metrics(font);
    int natural = 0;
    for (const QString& para : text.split(u'\n'))
        natural = std::max(natural, metrics.horizontalAdvance(para) + 1);
    // What the box takes beside its text column: margins, the icon and the spacing.
    const int beside =
        box.layout()->totalMinimumSize().width() -
        std::max(first->minimumSizeHint().width(), informative.minimumSizeHint().width());
    // The width at which a message box wraps its text, and the one beyond which it breaks
    // words anywhere (less room for the frame on a small screen).
    const int screen_width = screen->availableGeometry().width();
    const int usual = std::min(screen_width / 2, 500) - beside;
    const int widest =
        screen_width <= 1024 ? screen_width - 16 : std::min(screen_width - 480, 1000);
    const int limit = std::max(usual, widest - beside);
    int width = std::min(natural, usual);
    while (width < limit) {
        const int needed = width_to_keep_runs_whole(text, font, width);
        if (!needed) break;
        width = std::max(width + 1, needed);
    }
    if (width >= limit) {
        // A path wider than the screen allows is broken where it may be; one with no place
        // to break at is left to the box, which then breaks it anywhere.
        if (informative.minimumSizeHint().width() > limit) return;
        width = limit;
    }
    informative.setFixedWidth(width);
}

}  // namespace

common::Answer QtUi::message(const QString& text, common::MsgIcon icon, common::MsgButtons buttons,
                             const QString& informative) {
    QMessageBox box(parent_);
    // File names go into some texts: a name such as "<b>a</b>.hex" is shown as it is,
    // never taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // No box sets a title of its own: the window title stays empty.
    box.setWindowTitle(QString());
    switch (icon) {
        case common::MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case common::MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case common::MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case common::MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case common::MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    if (!informative.isEmpty()) {
        box.setInformativeText(informative);
        // The label this makes does not take the text format set above, and device paths
        // and group names go into it.
        if (auto* l = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            l->setTextFormat(Qt::PlainText);
            keep_paths_whole(box, *l);
        }
    }
    switch (buttons) {
        case common::MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case common::MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case common::MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return common::Answer::Yes;
        case QMessageBox::No:
            return common::Answer::No;
        case QMessageBox::Cancel:
            return common::Answer::Cancel;
        default:
            break;
    }
    // Closing a Yes/No/Cancel box with Escape answers Cancel; other boxes answer their first
    // button.
    if (buttons == common::MsgButtons::YesNoCancel) return common::Answer::Cancel;
    if (buttons == common::MsgButtons::YesNo) return common::Answer::No;
    return common::Answer::Ok;
}

std::optional<common::FileDialogResult> QtUi::show(const common::FileDialogSpec& spec, bool save) {
    QFileDialog dlg(parent_, spec.title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // No read-only box: the Qt dialog has none, and it must not open files read-only.
    dlg.setOption(QFileDialog::ReadOnly, false);
    // The callers ask their own " exists. Overwrite it ?" question about the name they will
    // write, which may differ from the one chosen (edid.doc is written as edid.txt).
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = qt_name_filters(spec.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        const int idx = std::clamp(spec.filter_index, 1, static_cast<int>(filters.size()));
        dlg.selectNameFilter(filters[idx - 1]);
    }
    if (!spec.init_dir.isEmpty()) dlg.setDirectory(spec.init_dir);
    if (!spec.file_name.isEmpty()) dlg.selectFile(spec.file_name);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    common::FileDialogResult r;
    r.file_name = dlg.selectedFiles().front();
    const qsizetype sel = filters.indexOf(dlg.selectedNameFilter());
    r.filter_index = sel < 0 ? 1 : static_cast<int>(sel) + 1;
    return r;
}

std::optional<common::FileDialogResult> QtUi::show_open(const common::FileDialogSpec& spec) {
    return show(spec, false);
}

std::optional<common::FileDialogResult> QtUi::show_save(const common::FileDialogSpec& spec) {
    return show(spec, true);
}

}  // namespace velmar::mainwin
