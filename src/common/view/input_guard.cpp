#include "common/view/input_guard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>
#include <deque>
#include <memory>

namespace velmar::common::view {

namespace {

bool is_user_input(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
        case QEvent::GestureOverride:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// Input that means the same when it is delivered later: presses, releases, keys, wheel
// turns. A movement means nothing later; a touch or tablet event kept out makes the system
// send the mouse event it stands for, which is held in its place.
bool deliverable_later(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
    }
}

template <typename T>
bool contains(const std::vector<QPointer<T>>& v, const T* p) {
    return std::any_of(v.begin(), v.end(), [p](const QPointer<T>& q) { return q.data() == p; });
}

constexpr const char* kKeepInputProperty = "velmar_keeps_input_during_exchanges";

QWindow* top_window(QWindow* w) {
    while (w->parent()) w = w->parent();
    return w;
}

// The widget a top-level window shows, if any.
const QWidget* widget_of(const QWindow* window) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

bool keeps_input(const QWidget* top) {
    return top && top->property(kKeepInputProperty).toBool();
}

// ---- input held by the passes of handlers, delivered once nothing holds input

struct HeldInput {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

struct Holding {
    std::deque<HeldInput> held;  // in the order it came
    int guards = 0;              // guards installed now
    int dropping = 0;            // of them, those of an exchange
    bool delivery_due = false;   // a delivery is queued
    bool delivering = false;     // held input is being delivered
};

Holding& holding() {
    static Holding h;
    return h;
}

// The modal window that keeps input from `receiver` now (the system would not let it
// through), or none.
QWindow* blocking_modal(QObject* receiver) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal) return nullptr;
    const QWindow* window = nullptr;
    if (receiver->isWidgetType())
        window = static_cast<QWidget*>(receiver)->window()->windowHandle();
    else if (auto* w = qobject_cast<QWindow*>(receiver))
        window = top_window(w);
    return window == modal ? nullptr : modal;
}

void deliver_held();

void schedule_delivery() {
    Holding& h = holding();
    auto* app = QCoreApplication::instance();
    if (h.delivery_due || h.held.empty() || !app) return;
    h.delivery_due = true;
    QMetaObject::invokeMethod(app, deliver_held, Qt::QueuedConnection);
}

// From the event loop: a pass that runs meanwhile holds what is left again.
void deliver_held() {
    Holding& h = holding();
    h.delivery_due = false;
    // A delivered event's handler is still running (in a dialog's loop): the loop below
    // goes on once it has returned.
    if (h.delivering) return;
    h.delivering = true;
    while (!h.held.empty() && h.guards == 0) {
        if (!h.held.front().receiver) {
            h.held.pop_front();
            continue;
        }
        // A dialog opened meanwhile: the input waits until it has gone.
        if (QWindow* modal = blocking_modal(h.held.front().receiver)) {
            QObject* app = QCoreApplication::instance();
            QObject::connect(modal, &QWindow::visibleChanged, app, schedule_delivery,
                             Qt::SingleShotConnection);
            QObject::connect(modal, &QObject::destroyed, app, schedule_delivery,
                             Qt::SingleShotConnection);
            break;
        }
        const HeldInput next = std::move(h.held.front());
        h.held.pop_front();
        QCoreApplication::sendEvent(next.receiver, next.event.get());
    }
    h.delivering = false;
}

}  // namespace

InputGuard::InputGuard(Kept kept) : kept_(kept) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) old_widgets_.emplace_back(w);
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible()) old_windows_.emplace_back(w);
    }
    if (auto* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        installed_ = true;
        ++holding().guards;
        if (kept_ == Kept::Dropped) ++holding().dropping;
    }
}

InputGuard::~InputGuard() {
    release();
}

void InputGuard::release() {
    if (installed_) {
        if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
        installed_ = false;
        Holding& h = holding();
        --h.guards;
        if (kept_ == Kept::Dropped) --h.dropping;
        if (h.guards == 0) schedule_delivery();
    }
    // Queued, so the close runs from the event loop after the caller of the exchange has
    // finished; if another exchange has begun by then, it is held again.
    for (const QPointer<QObject>& target : held_closes_) {
        if (!target) continue;
        if (auto* w = qobject_cast<QWidget*>(target.data()))
            QMetaObject::invokeMethod(
                w, [w] { w->close(); }, Qt::QueuedConnection);
        else if (auto* win = qobject_cast<QWindow*>(target.data()))
            QMetaObject::invokeMethod(
                win, [win] { win->close(); }, Qt::QueuedConnection);
    }
    held_closes_.clear();
}

bool InputGuard::opened_during(QObject* receiver) const {
    QObject* o = receiver;
    while (o && !o->isWidgetType() && !qobject_cast<QWindow*>(o)) o = o->parent();
    if (!o) return false;
    if (o->isWidgetType()) {
        const QWidget* top = static_cast<QWidget*>(o)->window();
        if (keeps_input(top)) return true;
        return top->isModal() && !contains(old_widgets_, top);
    }
    // The system delivers input to a widget's window first: a marked widget's window
    // keeps its input too, or none would reach the widget.
    const QWindow* top = top_window(static_cast<QWindow*>(o));
    if (keeps_input(widget_of(top))) return true;
    return top->modality() != Qt::NonModal && !contains(old_windows_, top);
}

void InputGuard::hold_close(QObject* window) {
    if (!std::any_of(held_closes_.begin(), held_closes_.end(),
                     [window](const QPointer<QObject>& q) { return q.data() == window; }))
        held_closes_.emplace_back(window);
}

bool InputGuard::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::Close) {
        const bool top_level =
            (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) ||
            (qobject_cast<QWindow*>(receiver) && !static_cast<QWindow*>(receiver)->parent());
        if (!top_level || opened_during(receiver)) return false;
        hold_close(receiver);
        event->ignore();
        return true;
    }
    if (!is_user_input(t)) return false;
    if (opened_during(receiver)) return false;
    if (kept_ == Kept::Held) {
        // Only asks the focused control whether it takes the key itself: nothing runs.
        if (t == QEvent::ShortcutOverride) return false;
        // During an exchange's wait, input is dropped even where a pass runs.
        if (holding().dropping == 0 && deliverable_later(t)) {
            holding().held.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
            // Taken: it goes to no parent and is turned into no other event.
            event->accept();
            return true;
        }
    }
    event->ignore();
    return true;
}

void process_events() {
    // Inside an exchange its guard already keeps input out, and drops it.
    if (holding().dropping > 0) {
        QCoreApplication::processEvents();
        return;
    }
    InputGuard hold(InputGuard::Kept::Held);
    QCoreApplication::processEvents();
}

}  // namespace velmar::common::view

namespace velmar::common::view {

void keep_input_during_exchanges(QWidget* window, bool keep) {
    window->setProperty(kKeepInputProperty, keep);
}

ExchangeGuard::ExchangeGuard() {
    cursor_timer_.setSingleShot(true);
    cursor_timer_.setInterval(kWaitCursorMs);
    QObject::connect(&cursor_timer_, &QTimer::timeout, [this] {
        if (cursor_shown_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursor_shown_ = true;
    });
}

ExchangeGuard::~ExchangeGuard() {
    exchange_ended();
}

void ExchangeGuard::exchange_begins() {
    guard_ = std::make_unique<InputGuard>();
    cursor_timer_.start();
}

void ExchangeGuard::exchange_ended() {
    cursor_timer_.stop();
    if (cursor_shown_) {
        QApplication::restoreOverrideCursor();
        cursor_shown_ = false;
    }
    if (guard_) guard_->release();
    guard_.reset();
}

}  // namespace velmar::common::view
