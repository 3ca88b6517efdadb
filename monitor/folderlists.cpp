#include "monitor/folderlists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <map>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "monitor/core/ftpparse.h"
#include "platform/core/cp1252.h"
#include "platform/core/workfolder.h"

namespace monitor {

// The bytes go with an item only where its text does not give them back as Windows-1252
// (UTF-8 names): a listing of plain names costs no more than its texts.
void KeepNameBytes(QListWidgetItem* item, const std::string& bytes) {
  if (platform::ToCp1252(item->text()) != bytes)
    item->setData(Qt::UserRole, QByteArray::fromStdString(bytes));
}

QListWidgetItem* NewNameItem(const std::string& bytes) {
  auto* item = new QListWidgetItem(ReadableName(bytes));
  KeepNameBytes(item, bytes);
  return item;
}

std::string NameBytes(const QListWidgetItem* item) {
  const QVariant bytes = item->data(Qt::UserRole);
  return bytes.isValid() ? bytes.toByteArray().toStdString() : platform::ToCp1252(item->text());
}

namespace {
constexpr char kRemoteBytes[] = "remoteName";

// The style's icons of the lists, made once: each is decoded from its images as it is made,
// and the lists show the same few again at every folder.
const QIcon& ListIcon(QStyle::StandardPixmap which) {
  static std::map<QStyle::StandardPixmap, QIcon> icons;
  auto it = icons.find(which);
  if (it == icons.end())
    it = icons.emplace(which, QApplication::style()->standardIcon(which)).first;
  return it->second;
}
}  // namespace

void ShowRemoteName(QLineEdit* edit, const std::string& bytes) {
  edit->setText(ReadableName(bytes));
  edit->setProperty(kRemoteBytes, QByteArray::fromStdString(bytes));
}

std::string RemoteName(const QLineEdit* edit) {
  // The bytes hold while the edit still shows their name.
  const QByteArray bytes = edit->property(kRemoteBytes).toByteArray();
  if (!bytes.isNull() && edit->text() == ReadableName(bytes.toStdString()))
    return bytes.toStdString();
  return platform::ToCp1252(edit->text());
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

namespace {
// Name order of the lists: letters without regard to case, ties broken by the exact text,
// then by the bytes, so the order is the same on every read.
bool NameLess(const QString& a, const QString& b) {
  const int c = QString::compare(a, b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

struct Shown {
  std::string bytes;
  QString text;
};

bool ShownLess(const Shown& a, const Shown& b) {
  if (a.text != b.text) return NameLess(a.text, b.text);
  return a.bytes < b.bytes;
}

QString Clean(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }

// An absolute path without "." and ".." steps and repeated separators, on the bytes.
std::string CleanFolder(const std::string& path) {
  const std::string full =
      !path.empty() && path.front() == '/' ? path : JoinPath(platform::CurrentFolder(), path);
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= full.size()) {
    std::size_t end = full.find('/', at);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += '/' + p;
  return out.empty() ? "/" : out;
}

// The entries of a folder that are folders (or files), following links, without the
// hidden ones (a leading '.'), read as bytes, in the lists' order.
std::vector<Shown> ReadFolder(const std::string& folder, bool folders) {
  std::vector<Shown> out;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.empty() || name.front() == '.') continue;
    struct stat st {};
    if (::stat(JoinPath(folder, name).c_str(), &st) != 0) continue;
    if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) continue;
    out.push_back({name, ReadableName(name)});
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), ShownLess);
  return out;
}
}  // namespace

// ---- DriveComboBox --------------------------------------------------------------------

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
  for (const QString& root : Roots()) {
    const bool home = root == Clean(QDir::homePath());
    addItem(ListIcon(home ? QStyle::SP_DirHomeIcon : QStyle::SP_DriveHDIcon), root);
  }
  connect(this, &QComboBox::activated, this, [this](int) { emit Change(); });
}

QStringList DriveComboBox::Roots() {
  QStringList roots{QStringLiteral("/")};
  const QString home = Clean(QDir::homePath());
  if (!roots.contains(home)) roots << home;
  // Removable and extra volumes where desktops mount them.
  QStringList volumes;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    const QString p = v.rootPath();
    if (p.startsWith(QLatin1String("/media/")) || p.startsWith(QLatin1String("/mnt/")) ||
        p.startsWith(QLatin1String("/run/media/")))
      volumes << p;
  }
  std::sort(volumes.begin(), volumes.end(), NameLess);
  for (const QString& v : volumes)
    if (!roots.contains(v)) roots << v;
  return roots;
}

QString DriveComboBox::Drive() const { return currentIndex() < 0 ? QString() : currentText(); }

int DriveComboBox::RootIndexOf(const QString& folder) const {
  const QString f = Clean(folder);
  int best = -1;
  qsizetype bestLen = -1;
  for (int i = 0; i < count(); ++i) {
    const QString r = itemText(i);
    const bool holds = r == QLatin1String("/") || f == r || f.startsWith(r + QLatin1Char('/'));
    if (holds && r.size() > bestLen) {
      best = i;
      bestLen = r.size();
    }
  }
  return best;
}

void DriveComboBox::ShowIndex(int index) {
  if (index < 0 || index >= count()) return;
  setCurrentIndex(index);  // `activated` is the user's signal only, so nothing follows
}

// ---- DirectoryListBox -----------------------------------------------------------------

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  dir_ = CleanFolder(platform::CurrentFolder());
  Fill();
  connect(this, &QListWidget::itemActivated, this, &DirectoryListBox::Enter);
}

QString DirectoryListBox::Directory() const { return ReadableName(dir_); }

void DirectoryListBox::SetFileList(FileListBox* list) {
  files_ = list;
  if (files_) files_->SetFolder(dir_);
}

bool DirectoryListBox::SetDirectory(const QString& folder) {
  return SetFolder(QFile::encodeName(folder).toStdString());
}

bool DirectoryListBox::SetFolder(const std::string& folder) {
  const std::string f = CleanFolder(folder);
  if (f == dir_) return true;
  struct stat st {};
  if (::stat(f.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(f.c_str(), X_OK) != 0 ||
      ::chdir(f.c_str()) != 0)
    return false;
  dir_ = f;
  Fill();
  if (files_) files_->SetFolder(dir_);
  if (drive_) drive_->ShowIndex(drive_->RootIndexOf(Directory()));
  emit Change();
  return true;
}

void DirectoryListBox::Update() { Fill(); }

void DirectoryListBox::Fill() {
  clear();
  const QIcon& open = ListIcon(QStyle::SP_DirOpenIcon);
  const QIcon& closed = ListIcon(QStyle::SP_DirClosedIcon);
  // The path from the root down, one level of indent per folder; each item keeps its
  // folder's path bytes.
  auto add = [this](const QIcon& icon, const QString& text, const std::string& full, int depth) {
    auto* item = new QListWidgetItem(icon, QString(depth * 3, QLatin1Char(' ')) + text, this);
    item->setData(Qt::UserRole, QByteArray::fromStdString(full));
    item->setToolTip(ReadableName(full));
    return item;
  };
  QListWidgetItem* current = add(open, QStringLiteral("/"), "/", 0);
  int depth = 0;
  std::string path;
  for (std::size_t at = 1; at < dir_.size();) {
    std::size_t end = dir_.find('/', at);
    if (end == std::string::npos) end = dir_.size();
    const std::string part = dir_.substr(at, end - at);
    path += '/' + part;
    current = add(open, ReadableName(part), path, ++depth);
    at = end + 1;
  }
  for (const Shown& s : ReadFolder(dir_, true))
    add(closed, s.text, JoinPath(dir_, s.bytes), depth + 1);
  setCurrentItem(current);
}

void DirectoryListBox::Enter(QListWidgetItem* item) {
  if (!item) return;
  if (!SetFolder(item->data(Qt::UserRole).toByteArray().toStdString())) QApplication::beep();
}

// ---- FileListBox ----------------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  dir_ = CleanFolder(platform::CurrentFolder());
  // Items of one height: a long list lays out without measuring every name.
  setUniformItemSizes(true);
}


QListWidgetItem* FileListBox::NewItem(const std::string& name) const {
  QListWidgetItem* item = NewNameItem(name);
  if (glyphs_) item->setIcon(ListIcon(QStyle::SP_FileIcon));
  return item;
}

void FileListBox::SetMask(const QString& mask) {
  mask_ = mask;
  Update();
}

void FileListBox::SetFolder(const std::string& folder) {
  dir_ = CleanFolder(folder);
  Update();
}

void FileListBox::Update() {
  clear();
  for (const Shown& s : ReadFolder(dir_, false))
    if (Matches(mask_, s.text)) addItem(NewItem(s.bytes));
}

void FileListBox::Add(const std::string& name) {
  const Shown added{name, ReadableName(name)};
  if (!Matches(mask_, added.text)) return;
  int lo = 0, hi = count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (ShownLess({NameBytes(item(mid)), item(mid)->text()}, added))
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < count() && NameBytes(item(lo)) == name) return;  // listed already
  insertItem(lo, NewItem(name));
}

QStringList FileListBox::Names() const {
  QStringList names;
  for (int i = 0; i < count(); ++i) names << item(i)->text();
  return names;
}

std::string FileListBox::PathOf(const QListWidgetItem* item) const {
  return JoinPath(dir_, NameBytes(item));
}

bool FileListBox::Matches(const QString& mask, const QString& name) {
  if (mask == QLatin1String("*.*") || mask == QLatin1String("*")) return true;
  // Wildcard match, '*' any run of characters, '?' one character.
  qsizetype m = 0, n = 0, star = -1, mark = 0;
  auto same = [](QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == QLatin1Char('?') || same(mask[m], name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == QLatin1Char('*')) {
      star = m++;
      mark = n;
    } else if (star >= 0) {
      m = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == QLatin1Char('*')) ++m;
  return m == mask.size();
}

}  // namespace monitor
