#include "platform/firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace platform {

FirstPaint::FirstPaint(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
  limit_.setSingleShot(true);
  limit_.setInterval(2000);
  connect(&limit_, &QTimer::timeout, this, [this] { RunWaiting(); });
}

void FirstPaint::Then(std::function<void()> then) {
  if (!Awaiting() || !window_->isVisible()) {
    then();
    return;
  }
  waiting_.push_back(std::move(then));
  if (!limit_.isActive()) limit_.start();
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    // The native window exists once the widget is shown.
    if (event->type() == QEvent::Show && !watching_ && window_->windowHandle()) {
      watching_ = true;
      window_->windowHandle()->installEventFilter(this);
    }
    return false;
  }
  if (event->type() == QEvent::Expose && watched == window_->windowHandle() &&
      window_->windowHandle()->isExposed()) {
    watched->removeEventFilter(this);
    window_->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, event);  // the window paints itself first
    painted_ = true;
    RunWaiting();
    return true;
  }
  return false;
}

void FirstPaint::RunWaiting() {
  limit_.stop();
  // What runs may wait for more (a box's own event loop): each runs once, in order.
  std::vector<std::function<void()>> now = std::exchange(waiting_, {});
  for (auto& then : now) then();
}

}  // namespace platform
