#include "mainwin/qt_ui.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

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

common::Answer QtUi::message(const QString& text, common::MsgIcon icon, common::MsgButtons buttons,
                             const QString& informative) {
    QMessageBox box(parent_);
    // File names go into some texts: a name such as "<b>a</b>.hex" is shown as it is,
    // never taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!informative.isEmpty()) {
        box.setInformativeText(informative);
        // The label this makes does not take the text format set above, and device paths
        // and group names go into it.
        if (auto* l = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            l->setTextFormat(Qt::PlainText);
    }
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
