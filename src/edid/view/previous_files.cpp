#include "edid/view/previous_files.h"

#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QVBoxLayout>

namespace velmar::edid::view {

PreviousFiles::PreviousFiles(QWidget* area) {
    fra_pre_f = new QGroupBox(QStringLiteral("Previuos Files"), area);
    auto* lay = new QVBoxLayout(fra_pre_f);
    lay->setSpacing(2);
    for (auto& l : lab_pre_f) {
        l = new QLabel(fra_pre_f);
        l->setAutoFillBackground(true);
        l->setTextFormat(Qt::PlainText);
        lay->addWidget(l);
    }
    fra_pre_f->hide();
}

void PreviousFiles::place(const QRect& r) {
    fra_pre_f->setGeometry(r.right() - 620, r.top() + 40, 620, 10 * 24 + 40);
}

}  // namespace velmar::edid::view
