/*
 * Wraps the platform's control makers so that each control gets its geometry when it is built,
 * then assembles the time-out filter parts from those makers. MakeFilterRow lays out a label, a
 * bar and a read-only value edit on one line, and MakeFilterTwin puts such a row and a button in a
 * "Timeout Filter" group and binds both handlers. FollowFilter copies an existing filter's bar
 * position and shown text into its twin.
 */
#include "configurator/pagebuild.h"

#include <QSignalBlocker>

namespace configurator::ui {

namespace {
// Puts a new control in place.
template <class W>
W* Place(W* w, int x, int y, int width, int height) {
  w->setGeometry(x, y, width, height);
  return w;
}
}  // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& accessible, int x, int y, int w, int h) {
  return Place(platform::MakeButton(parent, name, caption, accessible), x, y, w, h);
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption,
                     const QString& accessible, int x, int y, int w, int h) {
  return Place(platform::MakeCheck(parent, name, caption, accessible), x, y, w, h);
}

QGroupBox* MakeGroup(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w, int h) {
  auto* g = new QGroupBox(caption, parent);
  g->setObjectName(name);
  g->setGeometry(x, y, w, h);
  return g;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h,
                  Qt::Alignment align) {
  auto* l = platform::MakeLabel(parent, text);
  l->setAlignment(align);
  return Place(l, x, y, w, h);
}

QLineEdit* MakeShown(QWidget* parent, const QString& name, const QString& accessible,
                     const QString& text, int x, int y, int w, int h, Qt::Alignment align) {
  auto* e = Place(platform::MakeEdit(parent, name, accessible, text), x, y, w, h);
  e->setReadOnly(true);
  e->setAlignment(align);
  return e;
}

platform::Edit* MakeTyped(QWidget* parent, const QString& name, const QString& accessible,
                          const QString& text, int maxLength, int x, int y, int w, int h) {
  auto* e = Place(platform::Named(new platform::Edit(parent), name, accessible), x, y, w, h);
  e->SetMaxLength(maxLength);
  if (!text.isEmpty()) e->setText(text);  // a new edit is empty already
  return e;
}

QScrollBar* MakeBar(QWidget* parent, const QString& name, const QString& accessible,
                    const BarRange& range, int x, int y, int w, int h) {
  auto* b =
      Place(platform::Named(new QScrollBar(Qt::Horizontal, parent), name, accessible), x, y, w, h);
  b->setRange(range.min, range.max);
  b->setSingleStep(1);
  b->setPageStep(range.pageStep);
  b->setValue(range.position);
  return b;
}

QScrollBar* MakeFilterRow(QWidget* parent, const char* caption, const char* barName,
                          const char* editName, QLineEdit*& edit, int max, int y, int labelW,
                          int barW) {
  auto* label = MakeLabel(parent, caption, 10, y, labelW, 22);
  // The bar runs 0..max from position 0; its page step is 10 when max is at least 10, else 1, so
  // max 5 pages by 1 and max 255 by 10.
  auto* bar = MakeBar(parent, barName, QString(caption).trimmed(), {0, max, 0, max >= 10 ? 10 : 1},
                      10 + labelW, y + 2, barW, 20);
  // The edit starts 6 px after the bar's right end (the bar starts at 10 + labelW), so labelW 170
  // and barW 110 put the bar at 180..290 and the edit at 296..336.
  edit = MakeShown(parent, editName, QString(caption).trimmed() + " value", "0", 16 + labelW + barW,
                   y, 40, 24, Qt::AlignRight);
  // The buddy lets the label's mnemonic move focus to the bar.
  label->setBuddy(bar);
  return bar;
}

void MakeFilterTwin(QObject* context, QWidget* page, const char* group, int x, int y,
                    const char* caption, const char* barName, const char* editName, int max,
                    const char* buttonName, const char* buttonCaption, QScrollBar*& bar,
                    QLineEdit*& edit, QPushButton*& button, std::function<void()> onChange,
                    std::function<void()> onClick) {
  QGroupBox* box = MakeGroup(page, group, "Timeout Filter", x, y, 340, 84);
  // With the row at y 20, label 170 and bar 110, the edit ends at x 336, inside the group's 340 px
  // width.
  bar = MakeFilterRow(box, caption, barName, editName, edit, max, 20, 170, 110);
  button = MakeButton(box, buttonName, buttonCaption, QString(buttonCaption).trimmed(), 180, 50,
                      150, 27);
  platform::OnChange(context, bar, std::move(onChange));
  platform::OnClick(context, button, std::move(onClick));
}

void FollowFilter(QScrollBar* twin, QLineEdit* twinEdit, const QScrollBar* filter,
                  const QLineEdit* filterEdit) {
  // The blocker keeps the twin's valueChanged from reaching its handler until the function
  // returns, so the edit text is copied below rather than recomputed.
  const QSignalBlocker block(twin);
  twin->setValue(filter->value());
  twinEdit->setText(filterEdit->text());
}

}  // namespace configurator::ui
