#pragma once
// A window's first frame. Work the user need not see at once (a message box of the
// start-up, a slow look-up) runs right after the window has painted itself, so that the
// window is on the screen first.
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

class FirstPaint : public QObject {
 public:
  // Watches `window`, a top-level widget, from its first show on; it is the window's child.
  explicit FirstPaint(QWidget* window);

  // Runs `then` right after the window's first frame; at once when the window has painted
  // already or is not shown. A window that shows no frame within two seconds (minimized,
  // say) holds it no longer.
  void Then(std::function<void()> then);
  // Shown, its first frame still to come.
  bool Awaiting() const { return watching_ && !painted_; }
  bool Painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunWaiting();

  QWidget* window_;
  bool watching_ = false;  // the native window's exposure is watched
  bool painted_ = false;
  std::vector<std::function<void()>> waiting_;
  QTimer limit_;
};

}  // namespace platform
