#pragma once

#include <QObject>
#include <vector>

#include "common/view/context.h"

class QGroupBox;
class QRect;
class QWidget;

namespace velmar::decoder::view {

// The translate view: the decoded EDID as a tree of named nodes, with the text of the
// node clicked last.
class TranslateView : public QObject {
    Q_OBJECT
  public:
    TranslateView(common::view::Context& ctx, QWidget* area);

    std::vector<QWidget*> controls() const;
    void place(const QRect& r);

    QGroupBox* fra_edid_edit = nullptr;

  private:
    common::view::Context& ctx_;
};

}  // namespace velmar::decoder::view
