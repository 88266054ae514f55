#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "common/ui.h"

namespace velmar::link {
class Link;
}

namespace velmar::mainwin {

// Message boxes and file dialogs on Qt widgets, parented to the main window.
class QtUi : public common::Ui {
  public:
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }

    common::Answer message(const QString& text, common::MsgIcon icon, common::MsgButtons buttons,
                           const QString& informative) override;
    std::optional<common::FileDialogResult> show_open(const common::FileDialogSpec& spec) override;
    std::optional<common::FileDialogResult> show_save(const common::FileDialogSpec& spec) override;

  private:
    std::optional<common::FileDialogResult> show(const common::FileDialogSpec& spec, bool save);
    QPointer<QWidget> parent_;
};

// The panels' boxes: those of `boxes`, and a box that tells a failed exchange ("Link
// Error !", "Link Error") gains, as its second text, what to check when that exchange got
// no byte at all (once after each opening of the port, see Link::silent_port_note).
class LinkErrorNotes : public common::Ui {
  public:
    LinkErrorNotes(common::Ui& boxes, link::Link& link) : boxes_(boxes), link_(link) {}

    common::Answer message(const QString& text, common::MsgIcon icon, common::MsgButtons buttons,
                           const QString& informative) override;
    std::optional<common::FileDialogResult> show_open(const common::FileDialogSpec& spec) override {
        return boxes_.show_open(spec);
    }
    std::optional<common::FileDialogResult> show_save(const common::FileDialogSpec& spec) override {
        return boxes_.show_save(spec);
    }

  private:
    common::Ui& boxes_;
    link::Link& link_;
};

// "Text (*.txt)|*.txt|All (*.*)|*.*" as Qt name filters: "Text (*.txt)", "All (*.*)".
// The patterns of each pair are what the filter matches; the description is shown.
QStringList qt_name_filters(const QString& filter);

}  // namespace velmar::mainwin
