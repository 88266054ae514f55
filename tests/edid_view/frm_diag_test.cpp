// The programmer dialog: its opening per mode and its closing rule.

#include "edid/view/frm_diag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "support/view_context.h"

namespace velmar::test {
namespace {

using edid::view::FrmDiag;

TEST(FrmDiag, HexLayoutModeStoresTheChoiceAndReturnsToIdle) {
    struct Case {
        const char* name;
        bool choose_c;
        int hex_type;
    } cases[] = {{"OK without a change", false, 1}, {"C-language chosen", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewContext vc;
        vc.module.diag_mode = common::kDiagHexLayout;
        vc.module.hex_type = 0;
        FrmDiag d(vc.ctx, nullptr);
        EXPECT_EQ(d.windowTitle(), "EDID");
        EXPECT_FALSE(d.fra_save_hex->isHidden());
        EXPECT_EQ(d.fra_save_hex->title(), "HEX Type");
        EXPECT_EQ(d.opt_hex_type[0]->text(), "save simple-type HEX");
        EXPECT_EQ(d.opt_hex_type[1]->text(), "save C-language-type HEX");
        EXPECT_TRUE(d.opt_hex_type[0]->isChecked()) << "the simple layout at every opening";
        EXPECT_FALSE(d.cmd_ok->isHidden());
        EXPECT_EQ(d.cmd_ok->text(), "OK");
        if (c.choose_c) d.opt_hex_type[1]->click();
        d.cmd_ok_Click();
        EXPECT_EQ(vc.module.hex_type, c.hex_type);
        EXPECT_EQ(vc.module.diag_mode, common::kDiagIdle);
    }
}

TEST(FrmDiag, ClosesOnlyThroughItsButton) {
    ViewContext vc;
    QWidget owner;
    owner.show();
    bool no_close_box = false, after_escape = false, after_close = false, modal = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<FrmDiag*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        modal = d->isModal() && d->parentWidget() == &owner;
        no_close_box = !(d->windowFlags() & Qt::WindowCloseButtonHint);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        after_escape = d->isVisible();
        EXPECT_FALSE(d->close());
        after_close = d->isVisible();
        d->opt_hex_type[1]->click();
        d->cmd_ok->click();
    });
    edid::view::show_frm_diag(vc.ctx, common::kDiagHexLayout, &owner);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(no_close_box);
    EXPECT_TRUE(after_escape) << "Escape does not close it";
    EXPECT_TRUE(after_close) << "nor does a close request";
    EXPECT_EQ(vc.module.hex_type, 2);
    EXPECT_EQ(vc.module.diag_mode, common::kDiagIdle);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "closed and gone";
}

}  // namespace
}  // namespace velmar::test
