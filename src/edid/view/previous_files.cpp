/*
 * Shows the recent-files list as a hidden frame of labels, one per entry, that a button toggles
 * over the panel area. The labels only mirror the list: show_list copies changed entries in and
 * signals when any differ. Mouse presses and releases on the labels reach eventFilter, which
 * highlights the pressed entry and calls lab_pre_f_Click when the release lands on that same
 * entry.
 */
#include "edid/view/previous_files.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRect>
#include <QVBoxLayout>
#include <algorithm>

#include "common/view/colours.h"

namespace velmar::edid::view {

PreviousFiles::PreviousFiles(RecentFiles& l, QWidget* area) : list(l) {
    fra_pre_f = new QGroupBox(QStringLiteral("Previuos Files"), area);
    auto* lay = new QVBoxLayout(fra_pre_f);
    lay->setSpacing(2);
    for (auto& label : lab_pre_f) {
        label = new QLabel(fra_pre_f);
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        // Routes each label's mouse events through eventFilter below.
        label->installEventFilter(this);
        lay->addWidget(label);
    }
    fra_pre_f->hide();
    show_list();
}

void PreviousFiles::place(const QRect& r) {
    // Anchored to the area's top-right corner. For r.right() 1000 and r.top() 0, the frame spans x
    // 380 to 999 from y 40, and is 280 high (ten 24-pixel rows plus 40).
    fra_pre_f->setGeometry(r.right() - 620, r.top() + 40, 620, 10 * 24 + 40);
}

void PreviousFiles::show_list() {
    bool changed = false;
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        // Unchanged labels are skipped, so listChanged fires only when some shown entry differs.
        if (lab_pre_f[i]->text() == list.entries[i]) continue;
        lab_pre_f[i]->setText(list.entries[i]);
        changed = true;
    }
    if (changed) emit listChanged();
}

void PreviousFiles::cmd_pre_f_Click() {
    fra_pre_f->setVisible(fra_pre_f->isHidden());
}

void PreviousFiles::lab_pre_f_MouseDown(int index) {
    const QColor frame = fra_pre_f->palette().color(QPalette::Window);
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        const bool lit = i == index;
        common::view::set_label_back(lab_pre_f[i], lit ? common::view::kBlue : frame);
        common::view::set_text_color(lab_pre_f[i],
                                     lit ? common::view::kWhite : common::view::kBlack);
    }
}

bool PreviousFiles::eventFilter(QObject* watched, QEvent* event) {
    const auto t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto at = std::find(lab_pre_f.begin(), lab_pre_f.end(), watched);
    if (at == lab_pre_f.end()) return QObject::eventFilter(watched, event);
    const int index = static_cast<int>(at - lab_pre_f.begin());
    if (t == QEvent::MouseButtonPress) {
        pressed_ = index;
        lab_pre_f_MouseDown(index);
    } else {
        // A click is a press and a release on the same entry.
        const auto* m = static_cast<QMouseEvent*>(event);
        // Only the left button counts, and only when released inside the label's own rectangle.
        const bool on_it =
            m->button() == Qt::LeftButton && (*at)->rect().contains(m->position().toPoint());
        if (pressed_ == index && on_it && lab_pre_f_Click) lab_pre_f_Click(index);
        pressed_ = -1;
    }
    // Presses and releases on the labels stop here and go no further.
    return true;
}

}  // namespace velmar::edid::view
