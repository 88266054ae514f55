#include "decoder/view/translate_view.h"

#include <QGroupBox>
#include <QRect>

namespace velmar::decoder::view {

TranslateView::TranslateView(common::view::Context& ctx, QWidget* area) : ctx_(ctx) {
    fra_edid_edit = new QGroupBox(area);
}

std::vector<QWidget*> TranslateView::controls() const {
    return {fra_edid_edit};
}

void TranslateView::place(const QRect& r) {
    fra_edid_edit->setGeometry(r);
}

}  // namespace velmar::decoder::view
