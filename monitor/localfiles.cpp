// The local working folder: the three folder lists kept in step, the file lists' menus,
// making a folder and opening a file in the text editor.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <sys/stat.h>
#include <unistd.h>

#include "monitor/folderlists.h"
#include "monitor/form.h"
#include "monitor/formutil.h"
#include "platform/messagebox.h"
#include "platform/texteditor.h"
#include "platform/widgets.h"

namespace monitor {

namespace {
// Delete1Click looks at no more than this many items of the local file list, so any selected item
// beyond that count is left in place.
constexpr int kMaxItemsLooked = 32768;

// The selected item of a one-selection list, or nullptr.
QListWidgetItem* SelectedItem(const QListWidget* list) {
  // The lists passed here use single selection, so front() is the selected item; with nothing
  // selected the result is nullptr, which every caller checks before use.
  const auto items = list->selectedItems();
  return items.isEmpty() ? nullptr : items.front();
}
}  // namespace

// The CSV page is built first because DirectoryListBox1 and DirectoryListBox2 are created by
// BuildCSVControls and must exist before SetFolder is called on them.
void TForm1::DirectoryListBoxPCChange() {
  EnsureCSVPage();
  const std::string& dir = DirectoryListBoxPC->Folder();
  DirectoryListBox1->SetFolder(dir);
  DirectoryListBox2->SetFolder(dir);
  LocalDir->setText(DirectoryListBoxPC->Directory());
  FileListBoxPC->Update();
}

// The same step as DirectoryListBoxPCChange the other way round: a folder picked on the CSV page
// moves the transfer page's list and the hidden merged-files list to it.
void TForm1::DirectoryListBox1Change() {
  const std::string& dir = DirectoryListBox1->Folder();
  DirectoryListBoxPC->SetFolder(dir);
  DirectoryListBox2->SetFolder(dir);
  LocalDir->setText(DirectoryListBox1->Directory());
  FileListBox1->Update();
}

// Only the item's text, the bare file name, goes into LocalFile, not its full path.
void TForm1::FileListBoxPCClick() {
  if (QListWidgetItem* item = FileListBoxPC->currentItem()) LocalFile->setText(item->text());
}

void TForm1::DeleteLocal(const std::string& path) {
  ::unlink(path.c_str());  // a file that can't be deleted stays; the lists show it again
}

void TForm1::WriteLocalCount() { LocalFiles1cnt->setText(QString::number(FileListBoxPC->count())); }

// EnsureCSVPage comes first because FileListBox1 and FileListBox8 exist only once the CSV controls
// are built.
void TForm1::ReReadLocalLists() {
  EnsureCSVPage();
  FileListBoxPC->Update();
  FileListBox1->Update();
  FileListBox8->Update();
}

// The question is asked once, at the first selected item that has text. If no item qualifies,
// nothing is asked. A "no" breaks out before anything is deleted. Example: with items 0 and 3
// selected, the question comes at item 0 and a "yes" deletes both.
void TForm1::Delete1Click() {
  if (FileListBoxPC->count() == 0) {
    Tell("No files        ");
    return;
  }
  bool any = false;
  bool asked = false;
  bool go = false;
  const int n = std::min(FileListBoxPC->count(), kMaxItemsLooked);
  for (int i = 0; i < n; ++i) {
    QListWidgetItem* item = FileListBoxPC->item(i);
    if (!item->isSelected() || item->text().isEmpty()) continue;
    any = true;
    if (!asked) {
      asked = true;
      // The busy cursor goes on just before the question and is switched off at the end of the
      // method, whatever the answer.
      platform::SetBusyCursor(true);
      go = Confirm("Delete all selected files ?");
      if (!go) break;
    }
    DeleteLocal(FileListBoxPC->PathOf(item));
  }
  // any is already true when the answer was "no", so the lists are reread then as well; the
  // message appears only when no selected item had text.
  if (any) {
    ReReadLocalLists();
    WriteLocalCount();
  } else {
    Tell("No file selected    ");
  }
  platform::SetBusyCursor(false);
}

void TForm1::DeleteAll1Click() {
  if (!Confirm("Delete all files ?")) return;
  for (int i = 0; i < FileListBoxPC->count(); ++i)
    DeleteLocal(FileListBoxPC->PathOf(FileListBoxPC->item(i)));
  ReReadLocalLists();
}

void TForm1::Refresh1Click() { FileListBoxPC->Update(); }

void TForm1::Delete2Click() {
  QListWidgetItem* item = SelectedItem(FileListBox1);
  if (!item) return;
  DeleteLocal(FileListBox1->PathOf(item));
  ReReadLocalLists();
}

// The question asks about the selected file, so the selected file is what goes.
void TForm1::DeleteAll2Click() {
  // With the answer "yes" but no selected item, nothing is deleted and the lists are still reread.
  if (!Confirm("Delete selected file ? ")) return;
  if (QListWidgetItem* item = SelectedItem(FileListBox1)) DeleteLocal(FileListBox1->PathOf(item));
  ReReadLocalLists();
}

void TForm1::Refresh2Click() {
  FileListBox1->Update();
  FileListBox8->Update();
  FileListBoxPC->Update();
}

void TForm1::Delete3Click() {
  QListWidgetItem* item = SelectedItem(FileListBox8);
  if (!item) return;
  DeleteLocal(FileListBox8->PathOf(item));
  ReReadLocalLists();
}

void TForm1::Refresh3Click() { Refresh2Click(); }

// The current item must also be selected: after Ctrl-clicking it away it is still current but not
// selected, so "No file selected" is shown.
void TForm1::FileListBoxPCDblClick() {
  if (FileListBoxPC->count() == 0) {
    Tell("No files        ");
    return;
  }
  QListWidgetItem* item = FileListBoxPC->currentItem();
  if (!item || !item->isSelected()) {
    Tell("No file selected");
    return;
  }
  if (item->text().isEmpty()) return;
  platform::OpenInTextEditor(FileListBoxPC->PathOf(item));
}

void TForm1::MkDirPCClick() {
  EnsureCSVPage();
  const QString name = MakeDirPC->text();
  // One folder name, made in the working folder: no path and no step out of it.
  const QString bare = name.trimmed();
  // The untrimmed name is the one used for the folder. A leading space is refused, while a
  // trailing space passes: "data " makes a folder whose name ends in a space. "a/b" and " .." are
  // refused.
  if (name.isEmpty() || name.front() == QLatin1Char(' ') || bare.contains(QLatin1Char('/')) ||
      bare == QLatin1String(".") || bare == QLatin1String("..")) {
    Tell("Name incorrect");
    return;
  }
  // encodeName turns the name into the local 8-bit file-name encoding, the bytes that mkdir
  // expects.
  const std::string path =
      JoinPath(DirectoryListBoxPC->Folder(), QFile::encodeName(name).toStdString());
  // mkdir fails when the name already exists or the folder cannot be written; the 0777 mode is
  // further reduced by the process umask.
  if (::mkdir(path.c_str(), 0777) != 0) {
    platform::MessageBox("Cannot create directory", "", platform::Icon::Warning,
                         platform::Buttons::Ok);
    return;
  }
  // Only the two folder lists are reread here; the file lists are left as they are.
  DirectoryListBoxPC->Update();
  DirectoryListBox1->Update();
  WriteLocalCount();
}

}  // namespace monitor
