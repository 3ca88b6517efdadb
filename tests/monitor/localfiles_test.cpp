// The local working folder: folder lists in step, file lists, their menus, MkDir and the
// text editor.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "form_fixture.h"
#include "monitor/csvgrid.h"
#include "monitor/folderlists.h"
#include "support/scopedenv.h"

namespace monitor_test {
namespace {

using platform::Answer;

// Reads every row's text with the whitespace around it trimmed, so a test can look a folder up by
// its bare name.
QStringList Folders(const monitor::DirectoryListBox* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text().trimmed();
  return out;
}

// Clears the selection, then selects each row whose text equals one of names exactly. Names with
// no row are ignored. With the Select flag, setCurrentItem adds to the selection instead of
// replacing it, so the current item ends on the last match while every match stays selected.
void Select(monitor::FileListBox* list, const QStringList& names) {
  list->clearSelection();
  for (int i = 0; i < list->count(); ++i)
    if (names.contains(list->item(i)->text())) {
      list->item(i)->setSelected(true);
      list->setCurrentItem(list->item(i), QItemSelectionModel::Select);
    }
}

// Setting any one folder list moves the other two and the process's current folder. The file lists
// are refilled from there: FileListBox8 keeps only the merged names that start with "-", while
// FileListBoxPC lists both kinds.
TEST_F(FormTest, FolderListsFollowEachOtherAndMoveTheCurrentFolder) {
  ASSERT_TRUE(QDir(root_).mkpath("sub/deeper"));
  Write("sub/-090301-090302.csv", "m");
  Write("sub/090301.csv", "d");
  auto& f = Form();
  const QString sub = root_ + "/sub";

  // SetDirectory reports failure by returning false, so the test stops here rather than checking
  // the other lists against the old folder.
  ASSERT_TRUE(f.DirectoryListBox1->SetDirectory(sub));
  EXPECT_EQ(f.DirectoryListBoxPC->Directory(), sub);
  EXPECT_EQ(f.DirectoryListBox2->Directory(), sub);
  EXPECT_EQ(QDir::currentPath(), sub);
  EXPECT_EQ(f.FileListBox8->Names(), QStringList{"-090301-090302.csv"});
  EXPECT_EQ(f.FileListBoxPC->Names(), (QStringList{"-090301-090302.csv", "090301.csv"}));
  EXPECT_TRUE(Folders(f.DirectoryListBoxPC).contains("deeper"));

  // And back from the transfer page's list.
  ASSERT_TRUE(f.DirectoryListBoxPC->SetDirectory(root_));
  EXPECT_EQ(f.DirectoryListBox1->Directory(), root_);
  EXPECT_EQ(f.DirectoryListBox2->Directory(), root_);
  EXPECT_EQ(QDir::currentPath(), root_);
  EXPECT_TRUE(f.FileListBox8->Names().isEmpty());
  EXPECT_EQ(f.LocalDir->text(), root_);

  // A drive choice moves the folder list to that root.
  const int rootIndex = f.DriveComboBox1->findText("/");
  ASSERT_GE(rootIndex, 0);
  // In Qt, setCurrentIndex alone does not emit activated, which only user interaction sends, so
  // the test emits it by hand to reach the drive handler.
  f.DriveComboBox1->setCurrentIndex(rootIndex);
  emit f.DriveComboBox1->activated(rootIndex);
  EXPECT_EQ(f.DirectoryListBoxPC->Directory(), "/");
  // The drive choice left the folder lists at "/", so the current folder is put back to root_ for
  // the rest of the fixture.
  QDir::setCurrent(root_);
}

TEST_F(FormTest, FileListsShowTheirMaskInNameOrderWithoutRegardToCase) {
  // The names test the mask: "e.CSV" must match "*.csv" regardless of case, and "x.txt" and
  // "d.csvx" must not. The expected order puts "-m.csv" first and "C.csv" between "b.csv" and
  // "e.CSV", which is name order with case ignored.
  for (const char* n : {"b.csv", "a.csv", "C.csv", "-m.csv", "x.txt", "d.csvx", "e.CSV"})
    Write(n, "x");
  ASSERT_TRUE(QDir(root_).mkdir("dir.csv"));  // folders are not files
  auto& f = Form();
  const QStringList daily{"-m.csv", "a.csv", "b.csv", "C.csv", "e.CSV"};
  EXPECT_EQ(f.FileListBox1->Names(), daily);
  EXPECT_EQ(f.FileListBoxPC->Names(), daily);
  EXPECT_EQ(f.FileListBox8->Names(), QStringList{"-m.csv"});
  EXPECT_EQ(f.FileListBox1->Mask(), "*.csv");
  EXPECT_EQ(f.FileListBox8->Mask(), "-*.csv");

  // Each case checks that the mask must cover the whole name. '*' spans any run of characters and
  // '?' stands for exactly one, so "?.csv" rejects "ab.csv" and ".bak" after ".csv" fails. "*.*"
  // still matches "noext", which has no dot.
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.csv", "261201.csv", true},
      {"*.csv", "261201.csv.bak", false},
      {"-*.csv", "261201.csv", false},
      {"-*.csv", "-261201-261202.csv", true},
      {"261201*.csv", "261201a.csv", true},
      {"261201*.csv", "2612011.txt", false},
      {"*.*", "noext", true},
      {"?.csv", "ab.csv", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(monitor::FileListBox::Matches(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST_F(FormTest, MkDirAddsTheFolderWithoutMovingTheWorkingFolder) {
  auto& f = Form();
  f.MakeDirPC->setText("new");
  f.MkDirPC->click();
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("new"))).isDir());
  EXPECT_TRUE(Folders(f.DirectoryListBoxPC).contains("new"));
  EXPECT_EQ(QDir::currentPath(), root_);
  EXPECT_TRUE(messages.empty());

  // Three failures in a row: a name that exists gives "Cannot create directory", while an empty
  // name and one with a leading space both give "Name incorrect".
  f.MakeDirPC->setText("new");  // exists already
  f.MkDirPC->click();
  f.MakeDirPC->setText("");
  f.MkDirPC->click();
  f.MakeDirPC->setText(" lead");
  f.MkDirPC->click();
  ASSERT_EQ(Texts(), (std::vector<std::string>{"Cannot create directory", "Name incorrect",
                                               "Name incorrect"}));
  EXPECT_EQ(messages[0].icon, platform::Icon::Warning);
  // The leading-space name is refused before any folder is made, not made and then reported.
  EXPECT_FALSE(Exists(" lead"));

  // Dots alone are a name in their own right.
  messages.clear();
  // Unlike "." and "..", three dots pass the name check and are created as an ordinary folder.
  f.MakeDirPC->setText("...");
  f.MkDirPC->click();
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("..."))).isDir());
  EXPECT_TRUE(messages.empty());
}

TEST_F(FormTest, MkDirRefusesPathsAndDotNamesAndStaysInTheWorkingFolder) {
  // The working folder one level down, so that a step out of it would land in root_.
  ASSERT_TRUE(QDir(root_).mkdir("work"));
  ASSERT_TRUE(QDir::setCurrent(root_ + "/work"));
  auto& f = Form();
  const QStringList before = QDir(root_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // Each name either holds a separator, is "." or ".." with trailing whitespace, or is an absolute
  // path. Every one must be refused before anything is created.
  const char* names[] = {"../x_escape",         "..",  ".",   ".. ", ". ", "..\t", "a/b", "new/",
                         "/fernlog-mkdir-test", "./x", "x/.."};
  for (const char* n : names) {
    messages.clear();
    f.MakeDirPC->setText(QString::fromUtf8(n));
    f.MkDirPC->click();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Name incorrect"}) << n;
  }
  // Neither the working folder nor its parent gained an entry, so no name stepped out of the
  // working folder.
  EXPECT_TRUE(QDir(root_ + "/work").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
  EXPECT_EQ(QDir(root_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  // The absolute name would land at the filesystem root, outside root_, so it is checked there and
  // removed before the failure is reported.
  if (QFileInfo::exists("/fernlog-mkdir-test")) {
    QDir("/").rmdir("fernlog-mkdir-test");  // made by a faulty build: gone again
    ADD_FAILURE() << "the folder was made at the root";
  }
  EXPECT_EQ(QDir::currentPath(), root_ + "/work");
  // The test moved the current folder into "work", so it sets it back for the fixture.
  QDir::setCurrent(root_);
}

TEST_F(FormTest, DeleteSelectedAsksOnceAndDeletesOnlyOnYes) {
  for (const char* n : {"1.csv", "2.csv", "3.csv"}) Write(n, "x");
  auto& f = Form();
  Select(f.FileListBoxPC, {"1.csv", "3.csv"});

  // A No answer ends the delete: one question is asked for the whole selection, and all the files
  // stay.
  answer = Answer::No;
  f.Delete1->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Delete all selected files ?"});
  EXPECT_EQ(messages[0].icon, platform::Icon::Question);
  EXPECT_EQ(messages[0].buttons, platform::Buttons::YesNoCancel);
  // The question box is placed at the fixed point (200, 200) with Yes, No and Cancel.
  EXPECT_EQ(messages[0].position, QPoint(200, 200));
  EXPECT_TRUE(Exists("1.csv") && Exists("3.csv"));

  messages.clear();
  Select(f.FileListBoxPC, {"1.csv", "3.csv"});
  answer = Answer::Yes;
  f.Delete1->trigger();
  // Only the single question appears, with no further box per file.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(Exists("1.csv"));
  EXPECT_FALSE(Exists("3.csv"));
  EXPECT_TRUE(Exists("2.csv"));
  EXPECT_EQ(f.FileListBoxPC->Names(), QStringList{"2.csv"});
  // A delete also refills the CSV page's list and the file count label, not just the list it was
  // made from.
  EXPECT_EQ(f.FileListBox1->Names(), QStringList{"2.csv"});
  EXPECT_EQ(f.LocalFiles1cnt->text(), "1");
  // The busy cursor shown during the delete is taken down again afterwards.
  EXPECT_FALSE(platform::BusyCursor());

  messages.clear();
  f.FileListBoxPC->clearSelection();
  f.Delete1->trigger();
  // The trailing spaces are part of the message and must match exactly.
  EXPECT_EQ(Texts(), std::vector<std::string>{"No file selected    "});
}

TEST_F(FormTest, DeleteOnAnEmptyListOnlySaysSo) {
  auto& f = Form();
  f.Delete1->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"No files        "});
}

TEST_F(FormTest, DeleteAllOfTheTransferListDeletesEveryListedFile) {
  for (const char* n : {"1.csv", "2.csv", "keep.txt"}) Write(n, "x");
  auto& f = Form();
  // Cancel counts as a refusal, just like No.
  answer = Answer::Cancel;
  f.DeleteAll1->trigger();
  EXPECT_TRUE(Exists("1.csv"));
  answer = Answer::Yes;
  f.DeleteAll1->trigger();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Delete all files ?", "Delete all files ?"}));
  EXPECT_FALSE(Exists("1.csv") || Exists("2.csv"));
  // "keep.txt" survives because only the files listed under the "*.csv" mask are deleted.
  EXPECT_TRUE(Exists("keep.txt"));
  EXPECT_EQ(f.FileListBox1->count(), 0);
}

TEST_F(FormTest, DailyListDeleteAllDeletesOnlyTheSelectedFile) {
  for (const char* n : {"261201.csv", "261202.csv", "261203.csv", "-261201-261203.csv"})
    Write(n, "x");
  auto& f = Form();
  Select(f.FileListBox1, {"261202.csv"});
  answer = Answer::Yes;
  // On the CSV page, DeleteAll2 deletes only the selected file, despite its name, and asks its own
  // question with a trailing space.
  f.DeleteAll2->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Delete selected file ? "});
  EXPECT_FALSE(Exists("261202.csv"));
  EXPECT_TRUE(Exists("261201.csv") && Exists("261203.csv") && Exists("-261201-261203.csv"));
  // The transfer page's list is refilled too, and now shows the three remaining files.
  EXPECT_EQ(f.FileListBoxPC->count(), 3);

  // "Delete" of either CSV-page list takes its selected file, without a question.
  messages.clear();
  Select(f.FileListBox1, {"261203.csv"});
  f.Delete2->trigger();
  EXPECT_FALSE(Exists("261203.csv"));
  EXPECT_EQ(f.FileListBox8->Names(), QStringList{"-261201-261203.csv"});
  Select(f.FileListBox8, {"-261201-261203.csv"});
  f.Delete3->trigger();
  EXPECT_FALSE(Exists("-261201-261203.csv"));
  EXPECT_TRUE(Exists("261201.csv"));
  f.FileListBox1->clearSelection();
  // Delete2 and Delete3 ask nothing, so with nothing selected the test checks that no box appears
  // at all.
  f.Delete2->trigger();  // nothing selected: nothing happens
  EXPECT_TRUE(Exists("261201.csv"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(FormTest, DoubleClickOpensTheSelectedFileInTheTextEditor) {
  auto& f = Form();
  // On an empty list the double click says "No files        ". After Refresh1 lists the file,
  // setCurrentRow with Clear leaves nothing selected, so the second double click says "No file
  // selected" with no trailing spaces.
  f.FileListBoxPCDblClick();
  Write("261201.csv", "x");
  f.Refresh1->trigger();
  f.FileListBoxPC->setCurrentRow(0, QItemSelectionModel::Clear);
  f.FileListBoxPCDblClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"No files        ", "No file selected"}));
  EXPECT_TRUE(opened.empty());

  f.FileListBoxPC->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  // The single click copies the selected name into LocalFile, and the double click then hands the
  // editor the full path.
  f.FileListBoxPCClick();
  EXPECT_EQ(f.LocalFile->text(), "261201.csv");
  f.FileListBoxPCDblClick();
  EXPECT_EQ(opened, std::vector<std::string>{Path("261201.csv")});

  // A folder named with letters beyond the Western code page reaches the editor intact.
  const QString name = QStringLiteral("M\u011b\u0159en\u00ed \u0141\u00f3d\u017a");
  const QString folder = root_ + "/" + name;
  ASSERT_TRUE(QDir(root_).mkdir(name));
  ASSERT_TRUE(f.DirectoryListBoxPC->SetDirectory(folder));
  Write((name + "/261202.csv").toStdString(), "x");
  f.Refresh1->trigger();
  f.FileListBoxPC->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  f.FileListBoxPCDblClick();
  ASSERT_EQ(opened.size(), 2u);
  // decodeName turns the editor's 8-bit path back into text, so it can be compared with the folder
  // name built as a QString.
  EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(opened[1])), folder + "/261202.csv");
  EXPECT_TRUE(QFile::exists(QFile::decodeName(QByteArray::fromStdString(opened[1]))));
  // SetDirectory moved the current folder into the new folder, so it is set back to root_.
  QDir::setCurrent(root_);
}

TEST_F(FormTest, DoubleClickWhereNoTextEditorStartsSaysSoWithThePath) {
  // A machine with no desktop: no handler query and no opener on the search path.
  platform::SetOpenInTextEditorHook({});
  QTemporaryDir emptyBin;
  ASSERT_TRUE(emptyBin.isValid());
  testsupport::ScopedEnv path("PATH", emptyBin.path().toLocal8Bit());
  Write("261201.csv", "x");
  auto& f = Form();
  f.FileListBoxPC->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  // Emitting the signal goes through the list's connection to the handler, not through a direct
  // call.
  emit f.FileListBoxPC->itemDoubleClicked(f.FileListBoxPC->item(0));

  // The message and the file's path are joined by "\r\n".
  ASSERT_EQ(Texts(), std::vector<std::string>{"No text editor could be started for\r\n" +
                                              Path("261201.csv")});
  EXPECT_EQ(messages[0].icon, platform::Icon::Warning);
  EXPECT_EQ(messages[0].buttons, platform::Buttons::Ok);
  // A failed start neither touches the file nor changes the list.
  EXPECT_TRUE(Exists("261201.csv"));
  EXPECT_EQ(f.FileListBoxPC->Names(), QStringList{"261201.csv"});
}

// A local name is the disk's bytes: a name in Windows-1252 (no UTF-8) is listed readably
// beside the others, and every way back from the lists (a load, the editor, delete, entering
// a folder) takes its bytes, also where two names show alike.
TEST_F(FormTest, LocalNamesKeepTheDisksBytesFromListToLoadEditorDeleteAndFolder) {
  // The two names show as the same text but differ in bytes: one is in Windows-1252, the other in
  // UTF-8.
  const std::string cp1252 =
      "261201 Gr\xf6\xdf"
      "e.csv";
  const std::string utf8 =
      "261201 Gr\xc3\xb6\xc3\x9f"
      "e.csv";
  const std::string replacement = "261203 \xef\xbf\xbd.csv";  // really holds U+FFFD
  std::string record = "01.12.2026,00:00:00,+025.6,000001,+021.0";
  // The five leading fields plus 28 fillers plus the status make the 34 fields of a record.
  for (int i = 0; i < 28; ++i) record += ",00.0";
  Write(cp1252, record + ",000\r\n" + record + ",000\r\n");
  Write(utf8, record + ",000\r\n");
  Write("261202.csv", record + ",000\r\n");
  Write(replacement, "x");
  const std::string folder = "Ordner \xe4";
  // POSIX mkdir takes the name's raw bytes, whereas a QDir call would take it as text.
  ASSERT_EQ(::mkdir(Path(folder).c_str(), 0777), 0);
  // access() checks the raw bytes, so names that are not UTF-8 are found as they really are on
  // disk.
  auto onDisk = [this](const std::string& name) { return ::access(Path(name).c_str(), F_OK) == 0; };
  auto& f = Form();
  const QString shown = QStringLiteral("261201 Gr\u00f6\u00dfe.csv");
  const QStringList listed{shown, shown, "261202.csv", QStringLiteral("261203 \ufffd.csv")};
  EXPECT_EQ(f.FileListBox1->Names(), listed);
  EXPECT_EQ(f.FileListBoxPC->Names(), listed);
  // Alike names keep their order by their bytes: UTF-8's "\xc3" before Windows-1252's "\xf6".
  EXPECT_EQ(f.FileListBoxPC->PathOf(f.FileListBoxPC->item(0)), Path(utf8));
  EXPECT_EQ(f.FileListBoxPC->PathOf(f.FileListBoxPC->item(1)), Path(cp1252));

  // The CSV page loads the file itself.
  f.FileListBox1->item(1)->setSelected(true);
  // Row 1 is the Windows-1252 file, the one with two records, so a row count of 3 proves it was
  // the file loaded rather than its UTF-8 twin.
  f.FileListBox1DblClick();
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(f.Grid()->RowCount(), 3);  // the header and the Windows-1252 file's two records
  EXPECT_EQ(f.vFileName->text(), root_ + "/" + shown);

  // The transfer page hands the editor the file's own path.
  f.FileListBoxPC->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  f.FileListBoxPCDblClick();
  EXPECT_EQ(opened, std::vector<std::string>{Path(cp1252)});

  // Delete takes the selected files and no other.
  f.FileListBoxPC->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  // Row 3, the replacement-character file, is added to the selection, so the delete takes two
  // files.
  f.FileListBoxPC->item(3)->setSelected(true);
  answer = Answer::Yes;
  f.Delete1->trigger();
  EXPECT_FALSE(onDisk(cp1252));
  EXPECT_FALSE(onDisk(replacement));
  // The UTF-8 twin shows the same name but is not selected, so it must survive.
  EXPECT_TRUE(onDisk(utf8));
  EXPECT_EQ(f.FileListBoxPC->Names(), (QStringList{shown, "261202.csv"}));
  // The answer is still Yes, so the rest of the list goes too.
  f.DeleteAll1->trigger();
  EXPECT_FALSE(onDisk(utf8));
  EXPECT_FALSE(onDisk("261202.csv"));

  // A folder named in Windows-1252 is entered, and the lists follow it.
  const QList<QListWidgetItem*> sub =
      f.DirectoryListBoxPC->findItems(QStringLiteral("Ordner \u00e4"), Qt::MatchEndsWith);
  ASSERT_EQ(sub.size(), 1);
  Write(folder + "/261204.csv", "x");
  // Activating the item enters the folder. Folder() and getcwd are compared as bytes, and LocalDir
  // as the decoded text.
  emit f.DirectoryListBoxPC->itemActivated(sub.front());
  EXPECT_EQ(f.DirectoryListBoxPC->Folder(), Path(folder));
  EXPECT_EQ(f.DirectoryListBox1->Folder(), Path(folder));
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), Path(folder));
  EXPECT_EQ(f.LocalDir->text(), root_ + QStringLiteral("/Ordner \u00e4"));
  EXPECT_EQ(f.FileListBox1->Names(), QStringList{"261204.csv"});
  f.MakeDirPC->setText(QStringLiteral("neu"));
  f.MkDirPC->click();
  EXPECT_TRUE(onDisk(folder + "/neu"));
  // Qt's own clean-up of the folder takes names as text: what is no UTF-8 goes by its bytes.
  ASSERT_EQ(::chdir(root_.toLocal8Bit().constData()), 0);
  std::filesystem::remove_all(Path(folder));
}

}  // namespace
}  // namespace monitor_test
