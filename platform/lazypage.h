#pragma once
// A page whose controls are built just before it is first shown, so that a window opens
// without paying for the pages it does not show.
#include <QWidget>
#include <functional>
#include <utility>

namespace platform {

class LazyPage : public QWidget {
 public:
  explicit LazyPage(std::function<void()> build) : build_(std::move(build)) {}

  void setVisible(bool visible) override {
    if (visible && build_) std::exchange(build_, nullptr)();
    QWidget::setVisible(visible);
  }

 private:
  std::function<void()> build_;
};

}  // namespace platform
