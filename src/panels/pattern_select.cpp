#include "panels/pattern_select.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "panels/desk.h"

namespace velmar::panels {

PatternSelect::PatternSelect(common::view::Context& ctx, Desk& desk, QWidget* area)
    : ctx_(ctx), desk_(desk) {
    // The custom string (pattern 41) and the colour levels (pattern 13) never show
    // together, so they share the rows below the buttons.
    lab_motion_str = new QLabel(QStringLiteral("Custom String"), area);
    lab_motion_str->setGeometry(376, 214, 110, 30);
    txt_motion_str = new QLineEdit(area);
    txt_motion_str->setMaxLength(12);
    txt_motion_str->setGeometry(490, 214, 200, 30);
    cmd_upload = new QPushButton(QStringLiteral("Upload"), area);
    cmd_upload->setGeometry(700, 210, 110, 38);
    for (int i = 0; i < 4; ++i) {
        const int y = 214 + i * 44;
        lab_color_setting[i] = new QLabel(area);
        lab_color_setting[i]->setGeometry(376, y, 60, 28);
        hsr_color_setting[i] = new QScrollBar(Qt::Horizontal, area);
        hsr_color_setting[i]->setRange(0, 255);
        hsr_color_setting[i]->setGeometry(440, y + 4, 360, 20);
        txt_color_setting[i] = new QLineEdit(area);
        txt_color_setting[i]->setGeometry(810, y, 60, 28);
    }
}

std::vector<QWidget*> PatternSelect::controls() const {
    std::vector<QWidget*> v = {txt_motion_str, lab_motion_str, cmd_upload};
    for (int i = 0; i < 4; ++i) {
        v.push_back(hsr_color_setting[i]);
        v.push_back(lab_color_setting[i]);
        v.push_back(txt_color_setting[i]);
    }
    return v;
}

void PatternSelect::cmd_pattern_Click() {
    ctx_.open_panel(common::kPanelPattern);
    for (QWidget* w : std::initializer_list<QWidget*>{desk_.lstv_pattern, desk_.fra_desk,
                                                      desk_.lab_desk_note, desk_.cmd_run})
        w->show();
}

}  // namespace velmar::panels
