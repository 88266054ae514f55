#include "edid/view/frm_diag.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmar::edid::view {

FrmDiag::FrmDiag(common::view::Context& ctx, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx) {
    setWindowTitle(QStringLiteral("EDID"));
    setModal(true);

    fra_save_hex = new QGroupBox(QStringLiteral("HEX Type"), this);
    opt_hex_type[0] = new QRadioButton(QStringLiteral("save simple-type HEX"), fra_save_hex);
    opt_hex_type[1] = new QRadioButton(QStringLiteral("save C-language-type HEX"), fra_save_hex);
    opt_hex_type[0]->setChecked(true);
    auto* hex_lay = new QVBoxLayout(fra_save_hex);
    for (QRadioButton* o : opt_hex_type) hex_lay->addWidget(o);

    cmd_ok = new QPushButton(this);
    connect(cmd_ok, &QPushButton::clicked, this, &FrmDiag::cmd_ok_Click);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fra_save_hex);
    lay->addWidget(cmd_ok, 0, Qt::AlignRight);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // Every frame and the button are hidden until Form_Load shows what the mode needs.
    fra_save_hex->hide();
    cmd_ok->hide();
    Form_Load();
}

void FrmDiag::Form_Load() {
    switch (ctx_.module.diag_mode) {
        case common::kDiagHexLayout:
            fra_save_hex->show();
            cmd_ok->setText(QStringLiteral("OK"));
            cmd_ok->show();
            break;
        default:
            // No other mode opens the dialog; should one, OK still closes it.
            cmd_ok->setText(QStringLiteral("OK"));
            cmd_ok->show();
            break;
    }
}

void FrmDiag::cmd_ok_Click() {
    common::Module& m = ctx_.module;
    if (m.diag_mode == common::kDiagHexLayout) m.hex_type = opt_hex_type[0]->isChecked() ? 1 : 2;
    m.diag_mode = common::kDiagIdle;
    closing_ = true;
    done(QDialog::Accepted);
}

void FrmDiag::closeEvent(QCloseEvent* e) {
    // Only OK closes the dialog: a window manager's close request is refused.
    if (closing_) {
        QDialog::closeEvent(e);
    } else {
        e->ignore();
    }
}

void FrmDiag::reject() {}

void show_frm_diag(common::view::Context& ctx, int mode, QWidget* owner) {
    ctx.module.diag_mode = mode;
    FrmDiag dialog(ctx, owner);
    dialog.exec();
}

}  // namespace velmar::edid::view
