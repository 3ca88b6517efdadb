// What waits for a window's first frame: at once for a window not shown, right after the
// first paint for one shown (in the order it was asked), and no longer than the limit for a
// window that never comes on the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <string>

#include "platform/firstpaint.h"
#include "support/pty.h"

namespace {

// Notes "paint" in the log at the window's first paint event.
class PaintLog : public QWidget {
 public:
  explicit PaintLog(std::string& log) : log_(log) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!painted_) log_ += "paint ";
    painted_ = true;
  }

 private:
  std::string& log_;
  bool painted_ = false;
};

// Swallows the exposure of a native window: the window never comes on the screen.
class NoExposure : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Expose; }
};

TEST(FirstPaint, RunsAtOnceRightAfterThePaintOrAtTheLimit) {
  std::string log;
  {
    PaintLog w(log);
    platform::FirstPaint first(&w);
    first.Then([&] { log += "hidden "; });
    EXPECT_EQ(log, "hidden ");  // not shown: nothing to wait for
  }

  log.clear();
  {
    PaintLog w(log);
    platform::FirstPaint first(&w);
    w.resize(120, 80);
    w.show();
    EXPECT_TRUE(first.Awaiting());
    first.Then([&] { log += "a "; });
    first.Then([&] { log += "b "; });
    EXPECT_EQ(log, "");
    EXPECT_TRUE(testsupport::WaitUntil([&] { return first.Painted(); }, 3000));
    EXPECT_EQ(log, "paint a b ");
    first.Then([&] { log += "c "; });  // painted already
    EXPECT_EQ(log, "paint a b c ");
  }

  log.clear();
  {
    PaintLog w(log);
    platform::FirstPaint first(&w);
    w.resize(120, 80);
    NoExposure none;
    QElapsedTimer clock;
    clock.start();
    w.show();
    // Filters run last installed first: this one holds the exposure back from the watcher.
    w.windowHandle()->installEventFilter(&none);
    first.Then([&] { log += "late "; });
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !log.empty(); }, 5000));
    EXPECT_EQ(log, "late ");
    EXPECT_GE(clock.elapsed(), 1800);  // a coarse timer may end 5 % early
    EXPECT_FALSE(first.Painted());
  }
}

}  // namespace
