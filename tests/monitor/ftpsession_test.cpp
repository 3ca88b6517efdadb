// The window's FTP session against a real server on 127.0.0.1: connect and disconnect, the
// connection state, the remote lists, remote folders, remote deleting, the status texts and
// the check for a dropped connection.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "ftp_form_fixture.h"
#include "monitor/ftpclient.h"
#include "support/pty.h"
#include "support/scripted_ftp.h"
#include "platform/widgets.h"

namespace monitor_test {
namespace {

using platform::Answer;

// A listing line with `name` from character 56 on.
std::string Line(char kind, const std::string& name) {
  // The kind letter opens the permission field, so '-' builds a file line and 'd' a folder line.
  // For example, Line('d', "2019") ends in "13:57 2019".
  return std::string(1, kind) + "rw-r--r--   1 owner    group        1234 Dec 10 13:57 " + name;
}

// Tests reach the window through the fixture's Form() or form, the server through server, the
// recorded message boxes through messages and Texts(), and the answer those boxes give through
// answer.
class FtpSessionTest : public FtpFormTest {
 protected:
  // The connection state as both status fields show it ("" when they differ).
  std::string State() const {
    // Both fields must agree on text and on background colour. Otherwise the state counts as mixed
    // and compares unequal to every expected string.
    const monitor::TForm1& f = *form;
    const QColor a = f.cSTATUS->palette().color(QPalette::Base);
    const QColor b = f.StatusLine->palette().color(QPalette::Base);
    if (f.cSTATUS->text() != f.StatusLine->text() || a != b) return "";
    // QColor::name() gives "#rrggbb" in lower case, so a connected window yields "FTP Connected
    // #eeffee".
    return f.cSTATUS->text().toStdString() + " " + a.name().toStdString();
  }
};

// ---- the listing parse ------------------------------------------------------------------

TEST_F(FtpSessionTest, ListingLinesFillTheSortedListsAndTheMemo) {
  // The lines go straight to the listing handler, so no server is involved.
  monitor::TForm1& f = Form();
  for (const std::string& line :
       {Line('-', "b.csv"), Line('d', "2019"), Line('-', "a.csv.bak"), Line('-', "A.CSV"),
        Line('-', "a.txt"), Line('-', "csvdata"), Line('-', "a.csv"), Line('-', "B0.csv"),
        Line('d', " 2018  zz"), Line('d', "Archive"), std::string("total 7"), std::string(),
        Line('d', "x.csv")})
    f.FTPClient1ListItem(line);
  f.FTPClient1TransactionStop();  // the listing's end shows what it listed
  // Only '-' lines whose names contain a lowercase "csv" are kept, so "a.txt" and "A.CSV" drop
  // out. The order ignores case: "b.csv" comes before "B0.csv" because '.' sorts before '0'.
  EXPECT_EQ(Items(f.FileListBoxFTP),
            QStringList({"a.csv", "a.csv.bak", "b.csv", "B0.csv", "csvdata"}));
  // Folder names are taken whole from character 56, leading and inner spaces included. A 'd' line
  // goes here even when its name looks like a csv file, as "x.csv" does.
  EXPECT_EQ(Items(f.FileListBoxFTPdir), QStringList({" 2018  zz", "2019", "Archive", "x.csv"}));
  // Every non-empty line shows in the memo as received, short ones included.
  EXPECT_EQ(f.Memo1->blockCount(), 12);
  EXPECT_EQ(f.Memo1->document()->findBlockByNumber(10).text().toStdString(), "total 7");
}

// ---- connect and disconnect ---------------------------------------------------------------

TEST_F(FtpSessionTest, ConnectLogsInListsTheRootAndShowsTheConnection) {
  for (const char* n : {"190102.csv", "181010.csv", "notes.txt"}) Put(n);
  PutDir("2019");
  Account();
  monitor::TForm1& f = Form();
  // A stale folder text must not steer the login: the third command below is still "CWD ..".
  f.sDirectory->setText("old");
  f.ConnectBtn->click();

  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(Texts());
  EXPECT_TRUE(f.FTPConnected);
  EXPECT_EQ(State(), "FTP Connected #eeffee");
  // "notes.txt" is filtered out, and the two csv names come back sorted, not in upload order.
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"181010.csv", "190102.csv"}));
  EXPECT_EQ(Items(f.FileListBoxFTPdir), QStringList({"2019"}));
  // There is one memo block per listing line: three files and one folder.
  EXPECT_EQ(f.Memo1->blockCount(), 4);
  EXPECT_FALSE(f.ConnectBtn->isEnabled());
  for (QPushButton* b : {f.DisConnectBtn, f.RefreshBtn, f.CopyAll, f.MoveAll, f.CopySelected,
                         f.MoveSelected, f.CopyFromDate})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(f.CopyAllCancel->isHidden());
  EXPECT_EQ(f.StatusText(), "List success");
  const auto sent = server.Commands();
  const std::vector<std::string> verbs = {"USER 5063", "PASS secret", "CWD ..", "SYST"};
  // At least six commands are needed: the four login verbs, something more, and LIST last. This
  // guard also keeps sent.begin() + 4 inside the vector.
  ASSERT_GE(sent.size(), verbs.size() + 2);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4), verbs);
  EXPECT_EQ(sent.back(), "LIST");

  // A second Connect while connected does nothing.
  server.ClearCommands();
  // The handler is called directly. It must check FTPConnected itself, because the button is
  // disabled at this point.
  f.ConnectBtnClick();
  EXPECT_TRUE(server.Commands().empty());
}

TEST_F(FtpSessionTest, ARefusedLoginSaysSoAndLeavesTheWindowUsable) {
  Account("wrong");
  monitor::TForm1& f = Form();
  f.ConnectBtn->click();
  // The trailing spaces are part of the expected text and must match exactly.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Connection Failed            "});
  EXPECT_FALSE(f.FTPConnected);
  EXPECT_EQ(State(), "FTP Disconnected #ffffee");
  // After a refused login even DisConnectBtn and CopyAll stay enabled, unlike after a real
  // disconnect further down.
  for (QPushButton* b : {f.ExitBtn, f.ExitButton, f.ConnectBtn, f.DisConnectBtn, f.CopyAll})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_EQ(f.FileListBoxFTP->count(), 0);
}

TEST_F(FtpSessionTest, ConnectToAHostThatDoesNotResolve) {
  monitor::TForm1& f = Form();
  // ".invalid" is a reserved top-level name that never resolves, so the failure comes from name
  // lookup, not from the server.
  f.HostTxt->setText("nohost.invalid");
  f.ConnectBtn->click();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Invalid Host"});
  EXPECT_FALSE(f.FTPConnected);
  EXPECT_EQ(State(), "FTP Disconnected #ffffee");
}

TEST_F(FtpSessionTest, APortThatIsNoNumberStopsConnectBeforeItLocksTheWindow) {
  // Each pass puts "2l" (with a letter l) into the port field in use: the direct port first, then
  // the proxy port.
  for (bool proxy : {false, true}) {
    messages.clear();
    monitor::TForm1& f = Form();
    f.CheckBox1->setChecked(proxy);
    (proxy ? f.ProxyPort : f.PortTxt)->setText("2l");
    f.ConnectBtn->click();
    ASSERT_EQ(Texts(), std::vector<std::string>{"'2l' is not a valid integer value."}) << proxy;
    // The bad port is reported with the stop icon, and the Connect button stays enabled.
    EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
    EXPECT_TRUE(f.ConnectBtn->isEnabled());
    // The direct port goes back to a number, so the proxy pass can fail only on ProxyPort.
    f.PortTxt->setText("21");
  }
}

TEST_F(FtpSessionTest, DisconnectSaysQuitAndEmptiesTheRemoteLists) {
  Put("181010.csv");
  Connect();
  monitor::TForm1& f = Form();
  f.DisConnectBtn->click();
  // Commands("QUIT") keeps only the commands starting with that verb. Exactly one QUIT must have
  // been sent.
  EXPECT_EQ(server.Commands("QUIT").size(), 1u);
  EXPECT_FALSE(f.FTPConnected);
  EXPECT_EQ(State(), "FTP Disconnected #ffffee");
  EXPECT_EQ(f.StatusText(), "FTP Disconnected");
  EXPECT_EQ(f.FileListBoxFTP->count() + f.FileListBoxFTPdir->count(), 0);
  // The memo is emptied along with both remote lists.
  EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(f.ConnectBtn->isEnabled());
  for (QPushButton* b : {f.DisConnectBtn, f.RefreshBtn, f.CopyAll, f.CopyFromDate})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // Connect works again after it.
  f.ConnectBtn->click();
  EXPECT_TRUE(f.FTPConnected);
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"181010.csv"}));
}

TEST_F(FtpSessionTest, ADroppedConnectionIsNoticedByTheTimer) {
  Put("181010.csv");
  Connect();
  monitor::TForm1& f = Form();
  server.DropClients();
  // No command is sent here, so only the window's own periodic check can clear FTPConnected. The
  // loop waits up to 5000 for that.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !f.FTPConnected; }, 5000));
  EXPECT_EQ(State(), "FTP Disconnected #ffffee");
  EXPECT_EQ(f.FileListBoxFTP->count(), 0);
  EXPECT_TRUE(f.ConnectBtn->isEnabled());
  // A connection noticed as dropped is reported through the status fields, not through a message
  // box.
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(Texts());
}

// ---- remote folders ------------------------------------------------------------------------

TEST_F(FtpSessionTest, FoldersAreEnteredFromTheRootAndLeftByTheFolderEdit) {
  PutDir("2019/inner");
  Put("2019/190101.csv");
  Put("181010.csv");
  Connect();
  monitor::TForm1& f = Form();
  // Row 0 is "2019", the only folder at the root.
  f.FileListBoxFTPdir->setCurrentRow(0);
  f.FileListBoxFTPdirDblClick();
  EXPECT_EQ(f.sDirectory->text(), "2019");
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"190101.csv"}));
  EXPECT_EQ(Items(f.FileListBoxFTPdir), QStringList({"inner"}));
  EXPECT_EQ(f.RemoteFiles1cnt->text(), "1");
  // The window first changes to "/" and then into the chosen folder, so every folder double click
  // starts from the root.
  EXPECT_EQ(server.Commands("CWD"), (std::vector<std::string>{"CWD /", "CWD 2019"}));

  // "inner" is looked up at the root, which has no such folder: the server refuses.
  f.FileListBoxFTPdir->setCurrentRow(0);
  // Firing the list's own signal checks that the double click is wired to the handler. A direct
  // call would not test that.
  emit f.FileListBoxFTPdir->itemDoubleClicked(f.FileListBoxFTPdir->item(0));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.substr(0, 4), "550 ");
  EXPECT_EQ(f.StatusText(), "ChangeDir failure");
  // After a refused CWD the busy flag must be cleared, or every later command would be skipped.
  EXPECT_FALSE(f.FTPBusy);
  for (QPushButton* b : {f.ExitBtn, f.ExitButton, f.RefreshBtn, f.DisConnectBtn})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

  // The folder edit's double click goes up.
  messages.clear();
  server.ClearCommands();
  // The edit's double click sends a single "CWD ..". After it the folder text reads "*.*", the
  // same text a fresh connect leaves.
  f.sDirectoryDblClick();
  EXPECT_EQ(server.Commands("CWD"), std::vector<std::string>{"CWD .."});
  EXPECT_EQ(f.sDirectory->text(), "*.*");
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"181010.csv"}));
  EXPECT_EQ(Items(f.FileListBoxFTPdir), QStringList({"2019"}));
}

TEST_F(FtpSessionTest, FolderDoubleClicksSendNothingWithoutAFolderOrWhileBusy) {
  PutDir("2019");
  Connect();
  monitor::TForm1& f = Form();
  // With no current folder, the double click has nothing to enter.
  f.FileListBoxFTPdir->setCurrentItem(nullptr);
  f.FileListBoxFTPdirDblClick();
  // FTPBusy is set by hand so the next two handlers see a transfer in progress. It is cleared
  // again at the end.
  f.FTPBusy = true;
  f.FileListBoxFTPdir->setCurrentRow(0);
  f.FileListBoxFTPdirDblClick();
  f.sDirectoryDblClick();
  // Connect() leaves the command log empty, as the single QUIT counted in the no-connection test
  // also shows. Any command here therefore came from these handlers.
  EXPECT_TRUE(server.Commands().empty());
  EXPECT_EQ(Items(f.FileListBoxFTPdir), QStringList({"2019"}));
  EXPECT_EQ(f.sDirectory->text(), "*.*");
  f.FTPBusy = false;
}

TEST_F(FtpSessionTest, RefreshListsTheParentAgain) {
  PutDir("2019");
  Put("2019/190101.csv");
  Connect();
  monitor::TForm1& f = Form();
  f.FileListBoxFTPdir->setCurrentRow(0);
  // Now inside "2019". The file put next exists only at the root, so it can appear only if Refresh
  // goes back up.
  f.FileListBoxFTPdirDblClick();
  Put("181010.csv");
  server.ClearCommands();
  f.RefreshBtn->click();
  EXPECT_EQ(f.sDirectory->text(), "*.*");
  // Refresh leaves a folder with "CWD .." and does not use "CWD /".
  EXPECT_EQ(server.Commands("CWD"), std::vector<std::string>{"CWD .."});
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"181010.csv"}));
  EXPECT_FALSE(f.FTPBusy);
  for (QPushButton* b : {f.RefreshBtn, f.ExitBtn, f.ExitButton, f.CopyAll, f.CopyFromDate})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(FtpSessionTest, MakeRenameAndDeleteRemoteFolders) {
  Connect();
  monitor::TForm1& f = Form();
  f.MakeDirFTP->setText("logs");
  // MakeDirFTP holds the new folder's name, and the folder list is refreshed after the MKD.
  f.MkDirFTPbtn->click();
  EXPECT_TRUE(OnServer("logs"));
  EXPECT_EQ(Items(f.FileListBoxFTPdir), QStringList({"logs"}));

  f.sDirectory->setText("logs");
  f.MakeDirFTP->setText("old");
  // The folder named in sDirectory is renamed to the name in MakeDirFTP.
  f.RenameDirFTPbtn->click();
  EXPECT_TRUE(OnServer("old"));
  EXPECT_EQ(Items(f.FileListBoxFTPdir), QStringList({"old"}));

  // Deleting a folder needs the unlock box.
  f.sDirectory->setText("old");
  // The unlock box is not ticked yet, so this call must leave "old" on the server.
  f.DeleteFTPdirClick();
  EXPECT_TRUE(OnServer("old"));
  f.DeleteAllFTPButtonEnable->setChecked(true);
  // The menu item reaches the same folder delete once the box is ticked.
  f.MenuItem3->trigger();
  EXPECT_FALSE(OnServer("old"));
  EXPECT_EQ(f.FileListBoxFTPdir->count(), 0);
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(Texts());

  // A failure reply: the status says so and the error box shows the server's reply.
  f.MakeDirFTP->setText("x");
  f.MkDirFTPbtn->click();
  // The second MKD of "x" finds the folder already made, so the server refuses it and exactly one
  // message box shows its 550 reply.
  f.MkDirFTPbtn->click();
  EXPECT_EQ(f.StatusText(), "MakeDir failure");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.substr(0, 4), "550 ");
}

TEST_F(FtpSessionTest, RemoteFolderCommandsCheckTheirNames) {
  Connect();
  monitor::TForm1& f = Form();
  f.DeleteAllFTPButtonEnable->setChecked(true);
  // Each of these is refused: the empty text, one with a leading space, the "*.*" root marker, and
  // the "." and ".." folder names.
  for (const char* dir : {"", " x", "*.*", "..", "."}) {
    messages.clear();
    f.sDirectory->setText(dir);
    f.DeleteFTPdirClick();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Directory not selected "}) << dir;
  }
  for (const char* name : {"", " x"}) {
    messages.clear();
    f.MakeDirFTP->setText(name);
    f.MkDirFTPbtnClick();
    f.RenameDirFTPbtnClick();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Name incorrect", "Name incorrect"})) << name;
  }
  // The names are checked before anything is sent, so the server sees no command at all.
  EXPECT_TRUE(server.Commands().empty());
}

TEST_F(FtpSessionTest, WithoutAConnectionRemoteCommandsSendNothing) {
  Put("181010.csv");
  Connect();
  monitor::TForm1& f = Form();
  f.DeleteAllFTPButtonEnable->setChecked(true);
  f.FileListBoxFTP->setCurrentRow(0);
  f.sDirectory->setText("logs");
  f.MakeDirFTP->setText("logs");
  f.DisConnectBtnClick();
  // The disconnect emptied the list, so an item is added back for the file delete to find.
  f.FileListBoxFTP->addItem("181010.csv");
  f.FileListBoxFTP->setCurrentRow(0);
  messages.clear();
  // Every confirmation would say Yes, so only the missing connection can stop the deletes.
  answer = Answer::Yes;
  f.MenuItem1Click();
  f.DeleteAllFTPClick();
  EXPECT_TRUE(messages.empty());  // the file deletes stay silent
  f.MkDirFTPbtnClick();
  f.RenameDirFTPbtnClick();
  f.DeleteFTPdirClick();
  // The three folder commands each report the missing connection, while the two file deletes
  // before them stay silent.
  EXPECT_EQ(Texts(), std::vector<std::string>(3, "No FTP connection. Please connect again"));
  EXPECT_EQ(server.Commands().size(), 1u);  // the QUIT of the disconnect
  EXPECT_TRUE(OnServer("181010.csv"));
}

// ---- remote files ----------------------------------------------------------------------------

TEST_F(FtpSessionTest, DeletingRemoteFilesIsUnlockedAndConfirmed) {
  for (const char* n : {"181010.csv", "181011.csv", "181012.csv"}) Put(n);
  Connect();
  monitor::TForm1& f = Form();
  f.FileListBoxFTP->setCurrentRow(1);

  // Locked: the menu items are hidden and do nothing.
  f.DeleteAllFTPButtonEnable->setChecked(true);
  // Ticking the box and unticking it again must leave both menu items hidden.
  f.DeleteAllFTPButtonEnable->setChecked(false);
  // Hidden and disabled alike, the handlers below must also check the box themselves.
  EXPECT_FALSE(f.MenuItem1->isVisible() || f.MenuItem2->isVisible());
  f.MenuItem1Click();
  f.DeleteAllFTPClick();
  EXPECT_TRUE(messages.empty());

  f.DeleteAllFTPButtonEnable->setChecked(true);
  EXPECT_TRUE(f.MenuItem1->isVisible() && f.MenuItem2->isVisible());
  // Only Yes goes on.
  for (Answer a : {Answer::No, Answer::Cancel}) {
    answer = a;
    f.MenuItem1->trigger();
  }
  EXPECT_TRUE(server.Commands().empty());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Delete selected file ? ");
  EXPECT_EQ(messages[0].icon, platform::Icon::Question);
  EXPECT_EQ(messages[0].buttons, platform::Buttons::YesNoCancel);
  // The question box is placed at (200, 200) with Yes, No and Cancel buttons.
  EXPECT_EQ(messages[0].position, QPoint(200, 200));

  answer = Answer::Yes;
  f.MenuItem1->trigger();
  // Row 1 was current, so only its file, "181011.csv", is deleted.
  EXPECT_EQ(server.Commands("DELE"), std::vector<std::string>{"DELE 181011.csv"});
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"181010.csv", "181012.csv"}));

  server.ClearCommands();
  messages.clear();
  f.MenuItem2->trigger();
  // answer is still Yes from above, so the single question is followed by a DELE for each listed
  // file, in list order.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Delete all files from server ?"});
  EXPECT_EQ(server.Commands("DELE"),
            (std::vector<std::string>{"DELE 181010.csv", "DELE 181012.csv"}));
  EXPECT_EQ(f.FileListBoxFTP->count(), 0);

  // With nothing listed: no DELE, but listed again.
  server.ClearCommands();
  f.MenuItem2->trigger();
  EXPECT_TRUE(server.Commands("DELE").empty());
  // With the list empty no file is deleted, but the listing is still fetched again.
  EXPECT_EQ(server.Commands("LIST").size(), 1u);
}

TEST_F(FtpSessionTest, ClickingARemoteFile) {
  monitor::TForm1& f = Form();
  // With the list empty the click shows "No files" padded with spaces.
  f.FileListBoxFTPClick();
  EXPECT_EQ(Texts(), std::vector<std::string>{"No files        "});
  f.FileListBoxFTP->addItems({"181010.csv", "181011.csv"});
  f.FileListBoxFTP->setCurrentRow(1);
  f.FileListBoxFTPClick();
  EXPECT_EQ(f.sFile->text(), "181011.csv");
  f.FileListBoxFTP->item(1)->setSelected(false);
  f.FileListBoxFTPClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"No files        ", "No file selected"}));
  // A click with nothing selected leaves the last chosen file name in sFile.
  EXPECT_EQ(f.sFile->text(), "181011.csv");
}

TEST_F(FtpSessionTest, StatusTextsOfTheClientsEvents) {
  monitor::TForm1& f = Form();
  // Each case pairs an event call with the status text it must leave behind.
  const struct {
    std::function<void()> event;
    const char* status;
  } cases[] = {
      {[&] { f.FTPClient1Success(13); }, "NList success"},
      {[&] { f.FTPClient1Success(8); }, "Download success"},
      {[&] {
         bool h = true;
         f.FTPClient1Failure(h, 5);
         // The failure handler must reset the flag it is passed to false.
         EXPECT_FALSE(h);
       },
       "Rename failure"},
      {[&] { f.FTPClient1PacketRecvd(1024, 4096); }, "1024 of 4096"},
      {[&] { f.FTPClient1TransactionStart(); }, "Beginning Data Transfer"},
      {[&] { f.FTPClient1TransactionStop(); }, "Data Transfer Complete"},
      {[&] { f.FTPClient1HostResolved(); }, "Host resolved"},
      {[&] { f.FTPClient1Connect(); }, "FTP Connected"},
  };
  for (const auto& c : cases) {
    c.event();
    EXPECT_EQ(f.StatusText(), c.status);
  }
  // These two events show message boxes instead of setting the status text.
  f.FTPClient1UnSupportedFunction(14);
  f.FTPClient1Error(10061, "Connection refused");
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"DoCommand unsupported", "Error 10061: Connection refused"}));
}

// ---- Connect against servers that fail ------------------------------------------------

// Every way Connect can fail ends with one message, the normal cursor and Connect usable.
TEST_F(FtpSessionTest, EveryFailedConnectSaysSoAndLeavesConnectUsable) {
  using Fault = testsupport::ScriptedFtpServer::Fault;
  const int oldTimeOut = monitor::TFTPClient::DefaultTimeOut;
  // A short client time-out makes the stalled cases end quickly. Only EXPECT checks follow, so the
  // restore at the end is always reached.
  monitor::TFTPClient::DefaultTimeOut = 300;
  const struct {
    const char* verb;
    Fault fault;
    const char* text;
  } cases[] = {
      {"LIST", Fault::Stall, "No answer from the server (data)."},
      {"LIST", Fault::NoConnect, "No answer from the server (data)."},
      {"CWD", Fault::Stall, "No answer from the server (reply)."},
      {"CWD", Fault::Close, "Connection closed by the server."},
      {"PASS", Fault::Stall, "Connection Failed            "},
      {"", Fault::Stall, "Invalid Host"},
  };
  monitor::TForm1& f = Form();
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.verb) + " " + k.text);
    // A fresh scripted server on its own port serves each case, with the fault set for the verb it
    // names.
    testsupport::ScriptedFtpServer script;
    script.faults[k.verb] = k.fault;
    // The case with an empty verb uses the unresolvable host, so name lookup fails before any
    // server is reached.
    f.HostTxt->setText(*k.verb ? QStringLiteral("127.0.0.1") : QStringLiteral("nohost.invalid"));
    f.PortTxt->setText(QString::number(script.Port()));
    messages.clear();
    f.ConnectBtn->click();
    EXPECT_EQ(Texts(), std::vector<std::string>{k.text});
    EXPECT_FALSE(f.FTPConnected);
    EXPECT_EQ(State(), "FTP Disconnected #ffffee");
    EXPECT_TRUE(f.ConnectBtn->isEnabled());
    // A failed connect must also restore the normal cursor.
    EXPECT_FALSE(platform::BusyCursor());
  }
  monitor::TFTPClient::DefaultTimeOut = oldTimeOut;
}

// A reply without end at Connect, the greeting (here at the start-up's connect) or the answer
// to a command after the login, too long or trickling in past the time-out: one message, the
// connection closed, Connect usable.
TEST_F(FtpSessionTest, AReplyWithoutEndAtConnectSaysSoAndLeavesConnectUsable) {
  // The guard restores the time-out even when an ASSERT below returns from the test early.
  const auto restore = qScopeGuard(
      [old = monitor::TFTPClient::DefaultTimeOut] { monitor::TFTPClient::DefaultTimeOut = old; });
  monitor::TFTPClient::DefaultTimeOut = 300;
  const struct {
    bool greeting;  // else the answer to "CWD"
    int everyMs;    // a line every so often; 0: as fast as the window reads
    const char* text;
  } cases[] = {
      {true, 0, "Connection Failed            "},
      {true, 20, "Connection Failed            "},
      {false, 0, "Too long a reply from the server."},
      {false, 20, "No answer from the server (reply)."},
  };
  monitor::TForm1& f = Form();
  f.HostTxt->setText(QStringLiteral("127.0.0.1"));
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.greeting ? "greeting" : "CWD") + " every " +
                 std::to_string(k.everyMs));
    testsupport::ScriptedFtpServer script;
    script.AnswerWithoutEnd(k.greeting, k.everyMs);
    // The window must end the endless reply on its own.
    script.ArmSafetyStop(10000);  // the window, not this, must end it
    f.PortTxt->setText(QString::number(script.Port()));
    messages.clear();
    if (k.greeting)
      f.StartupConnect();
    else
      f.ConnectBtn->click();
    // The safety stop is disarmed before the checks. If it had fired, the window did not end the
    // reply itself.
    script.DisarmSafetyStop();
    ASSERT_FALSE(script.SafetyFired()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(Texts(), std::vector<std::string>{k.text});
    EXPECT_FALSE(f.FTPConnected);
    // Both the window's flag and the client's socket state must show the connection closed.
    EXPECT_FALSE(f.FTPClient1->Connected());
    EXPECT_EQ(State(), "FTP Disconnected #ffffee");
    EXPECT_TRUE(f.ConnectBtn->isEnabled());
    EXPECT_FALSE(platform::BusyCursor());
  }
}

// A listing past its bounds ends with one message, at Connect as at Refresh, and leaves
// both usable.
TEST_F(FtpSessionTest, AListingWithoutEndStopsWithOneMessageAndLeavesConnectAndRefresh) {
  using Fault = testsupport::ScriptedFtpServer::Fault;
  testsupport::ScriptedFtpServer script;
  script.faults["LIST"] = Fault::Endless;
  // Each chunk the server sends is one complete listing line, so the listing grows line by line
  // without end.
  script.endlessChunk = Line('-', "190101.csv") + "\r\n";
  monitor::TForm1& f = Form();
  // The two messages tie 1000 to the line limit and 4096 to the line-length limit. The first
  // value, 1 << 30 (1073741824), is set high enough that it does not stop either run.
  f.FTPClient1->Listing = {1 << 30, 1000, 4096};
  f.HostTxt->setText(QStringLiteral("127.0.0.1"));
  f.PortTxt->setText(QString::number(script.Port()));
  f.ConnectBtn->click();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Listing stopped: more than 1000 lines."});
  EXPECT_FALSE(f.FTPConnected);
  EXPECT_TRUE(f.ConnectBtn->isEnabled());
  EXPECT_FALSE(platform::BusyCursor());

  messages.clear();
  // The same server now answers normally with one listed file, so Connect must work again.
  script.faults.clear();
  script.listing = {Line('-', "190102.csv")};
  f.ConnectBtn->click();
  ASSERT_TRUE(f.FTPConnected) << ::testing::PrintToString(Texts());
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"190102.csv"}));

  script.faults["LIST"] = Fault::Endless;
  // This chunk is 65536 bytes with no line end, so one line passes the 4096-byte limit.
  script.endlessChunk = std::string(65536, 'x');
  f.RefreshBtn->click();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Listing stopped: a line of more than 4096 bytes."});
  EXPECT_TRUE(f.RefreshBtn->isEnabled());
  EXPECT_FALSE(platform::BusyCursor());
  script.faults.clear();
  f.RefreshBtn->click();
  EXPECT_EQ(Items(f.FileListBoxFTP), QStringList({"190102.csv"}));
  // A stopped listing at Refresh keeps the connection, unlike the stopped listing at Connect.
  EXPECT_TRUE(f.FTPConnected);
}

}  // namespace
}  // namespace monitor_test
