// Start-up restore, the settings file "csv.cfg", Exit and the page change.
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "monitor/chartlayer.h"
#include "monitor/folderlists.h"
#include "monitor/form.h"
#include "monitor/formutil.h"
#include "monitor/ftpclient.h"
#include "monitor/core/transfers.h"
#include "platform/controls.h"
#include "platform/core/atomicfile.h"
#include "platform/core/cp1252.h"
#include "platform/firstpaint.h"
#include "platform/messagebox.h"

namespace monitor {

namespace {
const QDate kEarliestDay(2018, 9, 1);  // the calendars offer no earlier day

// The settings file's warning, with the line that says where and why when there is one.
void AccessErrorBox(const std::string& why) {
  std::string text = kCSVConfigAccessError;
  if (!why.empty()) text += "\r\n" + why;
  platform::MessageBox(text, "", platform::Icon::Warning, platform::Buttons::Ok);
}
}  // namespace

void TForm1::PageControl1Enter() {
  if (started_) return;
  OnCreate();
  // The connect waits for the window's first frame (after the CSV page's charts).
  firstPaint_->Then([this] { StartupConnect(); });
}

void TForm1::OnCreate() {
  started_ = true;
  MenuItem1->setVisible(false);
  MenuItem2->setVisible(false);
  SetStoredDay(QDate::currentDate());

  // A missing or unreadable file keeps the window's own defaults (preset account, names,
  // multiplier 1) rather than blanking them from an empty record.
  bool restored = false;
  platform::Guard([&] { restored = ReadCFGFile(kCSVConfigFileName); });

  csvRestored_ = restored;
  startDay_ = QDate::currentDate();
  if (csvPageBuilt_) StartCSVPage();
  if (restored) {
    RestoreFTPAccount(CSVConfig);
    RestoreChannelPages(CSVConfig);
  }

  // A stored day the calendar cannot offer (none stored, or before its first day) starts
  // at its first day, so Copy from date takes every file.
  QDate day = restored ? CSVConfig.CopyFromDay() : QDate();
  if (!day.isValid() || day < kEarliestDay) day = kEarliestDay;
  MonthCalendar1->setSelectedDate(day);
  MonthCalendar1Click();
  // The hidden calendar keeps the stored day until a Copy from date completes, so a Save
  // Setting in between does not replace the last copy's day with today.
  if (restored) SetStoredDay(day);

  FileListBoxFTP->clear();
  // What a killed run's downloads left in the working folder goes.
  RemoveStaleDownloadTemporaries(DirectoryListBoxPC->Folder());
  LocalFiles1cnt->setText(QString::number(FileListBoxPC->count()));
  RemoteFiles1cnt->setText(QString::number(FileListBoxFTP->count()));
  for (QPushButton* b : CancelButtons()) b->hide();
  // The CSV page and the stored day's calendar come once the window is on the screen.
  firstPaint_->Then([this] { BuildAfterFirstFrame(); });
}

void TForm1::StartCSVPage() {
  if (csvRestored_) RestoreCSVPage(CSVConfig);
  DateTimePicker1->setDate(startDay_);
  DateTimePicker2->setDate(startDay_);
}

bool TForm1::ReadCFGFile(const std::string& name) {
  // What a save that was killed left beside the file goes first.
  platform::RemoveStaleTemporaryFiles(name);
  // A first start (no file yet) gets the plain warning; a file that can't be read, or a
  // folder that takes no file, also says where and why.
  platform::FileFailure failure;
  if (!platform::NamingFile(name, true, [&] { return ReadCSVConfig(name, CSVConfig, &failure); })) {
    AccessErrorBox(platform::StartFailureLine(name, failure));
    return false;
  }
  return true;
}

void TForm1::RestoreCSVPage(const TCSVConfig& c) {
  // The bars clamp to their ranges; the level values keep what was stored.
  ScrollBar1->setValue(c.TLevel);
  ScrollBar2->setValue(c.ALevel);
  TLEVEL->setText(QString::number(ScrollBar1->value()));
  ALEVEL->setText(QString::number(ScrollBar2->value()));
  TLevelValue = c.TLevel;
  ALevelValue = c.ALevel;
  DriveComboBox1->ShowIndex(c.DriveIndex);  // the folder lists stay where they are
}

void TForm1::RestoreFTPAccount(const TCSVConfig& c) {
  platform::SetText(HostTxt, c.Host.get());
  platform::SetText(UserTxt, c.UserID.get());
  platform::SetText(PassTxt, c.Password.get());
}

void TForm1::RestoreChannelPages(const TCSVConfig& c) {
  for (int n = 1; n <= 8; ++n)
    RestoreMultiplier(n, c.Coarse[static_cast<std::size_t>(n - 1)],
                      c.Fine[static_cast<std::size_t>(n - 1)]);
  RestoreChannelName(kChannelChartT1, c.T1Name.get());
  RestoreChannelName(kChannelChartC1, c.C1Name.get());
  RestoreChannelName(kChannelChartC2, c.C2Name.get());
  for (int n = 1; n <= 8; ++n)
    RestoreChannelName(ChannelChartA(n), c.AName[static_cast<std::size_t>(n - 1)].get());
}

void TForm1::StoreTransferPage(TCSVConfig& c) const {
  c.Host.set(platform::Text(HostTxt));
  c.UserID.set(platform::Text(UserTxt));
  c.Password.set(platform::Text(PassTxt));
  c.SetCopyFromDay(MonthCalendar2->selectedDate());
}

void TForm1::StoreCSVPage(TCSVConfig& c) const {
  c.DriveIndex = DriveComboBox1->currentIndex();
  c.WorkFolder.set(platform::ToCp1252(DirectoryListBox1->Directory()));
  c.TLevel = ScrollBar1->value();
  c.ALevel = ScrollBar2->value();
}

void TForm1::StoreChannelPages(TCSVConfig& c) const {
  for (int n = 1; n <= 8; ++n) {
    const auto k = static_cast<std::size_t>(n - 1);
    c.Coarse[k] = CoarseOf(n);
    c.Fine[k] = FineOf(n);
    c.AName[k].set(ChannelName(ChannelChartA(n)));
  }
  c.C1Name.set(ChannelName(kChannelChartC1));
  c.C2Name.set(ChannelName(kChannelChartC2));
  c.T1Name.set(ChannelName(kChannelChartT1));
}

void TForm1::SaveCFGFile(const std::string& name) {
  BuildAfterFirstFrame();
  StoreCSVPage(CSVConfig);
  StoreTransferPage(CSVConfig);
  StoreChannelPages(CSVConfig);
  platform::FileFailure failure;
  if (!platform::NamingFile(name, false, [&] { return SaveCSVConfig(name, CSVConfig, &failure); }))
    AccessErrorBox(platform::FileFailureLine(failure));
}

void TForm1::SaveSetting1Click() { SaveCFGFile(kCSVConfigFileName); }

void TForm1::Exit1Click() { ExitBtnClick(); }

void TForm1::ExitBtnClick() {
  CancelRequested = true;  // a running transfer stops after its current file
  ExitRequested = true;
  FTPClient1->CancelAll();  // and whatever the FTP client waits for ends within a second
  ExitDisconnect();
  close();
}

void TForm1::MonthCalendar1Click() {
  FromDateTime->setText(platform::FromCp1252(DayText(MonthCalendar1->selectedDate())));
}

void TForm1::PageControl1Change() {
  EnsureCSVPage();
  const QColor light(255, 255, 245);
  for (QWidget* w :
       std::initializer_list<QWidget*>{FileListBoxFTPdir, FileListBoxFTP, Memo1, sDirectory, sFile,
                                       LocalDir, HostTxt, PortTxt, UserTxt, PassTxt})
    platform::SetBase(w, light);
  const QColor lighter(255, 255, 241);
  for (QWidget* w : std::initializer_list<QWidget*>{LocalFile, DriveComboBox4, FileListBoxPC,
                                                    DirectoryListBoxPC, DriveComboBox1,
                                                    DirectoryListBox1, FileListBox1, FileListBox8})
    platform::SetBase(w, lighter);
  FileListBox1->Update();
  FileListBoxPC->Update();
}

}  // namespace monitor
