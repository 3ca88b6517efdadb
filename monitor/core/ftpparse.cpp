/*
 * Turns bytes read from an FTP control connection into replies and parses texts found in replies
 * and listings. FtpReplyReader splits input at LF and holds at most one partial line, bounded by
 * kMaxLine. It joins a "nnn-" line through the matching "nnn " line into one reply and queues
 * finished replies for Next(). held_ measures every kept line against kMaxHeld, and kKeptReply
 * bounds the lines kept of a single reply. Expect() marks the sending of a command, so bytes of an
 * earlier reply still arriving are dropped, and after Idle() every reply is dropped.
 * FtpLineSplitter cuts a listing into lines under byte, line-length and line-count bounds; the
 * free functions build PORT arguments, read sizes and parse Unix listing lines.
 */
#include "monitor/core/ftpparse.h"

#include <algorithm>
#include <utility>

#include "platform/core/ascii.h"
#include "platform/core/cp1252.h"

namespace monitor {

// Lines are joined with CRLF, with none after the last; a reply without lines gives an empty
// string.
std::string FtpReply::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The code of a line that opens or ends a reply ("nnn " or "nnn-" or a bare "nnn"),
// else 0; sep gets the character after the digits (0 for a bare code).
int LineCode(const std::string& line, char& sep) {
  if (line.size() < 3 || !Digit(line[0]) || !Digit(line[1]) || !Digit(line[2])) return 0;
  // A bare "nnn" is read as ending in a blank, so it can close a reply.
  sep = line.size() > 3 ? line[3] : ' ';
  if (sep != ' ' && sep != '-') return 0;
  const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  // Codes outside 100 to 599 give 0, so such a line is read as plain text; e.g. "099 x" gives 0.
  return code >= 100 && code <= 599 ? code : 0;
}

}  // namespace

namespace {
std::size_t Cost(const FtpReply& r) {
  std::size_t n = 0;
  // Each line costs its length plus kLineCost, the same measure Keep and Ready use, so Next and
  // EndOpen subtract exactly what was added to held_.
  for (const std::string& l : r.lines) n += l.size() + FtpReplyReader::kLineCost;
  return n;
}
}  // namespace

void FtpReplyReader::Feed(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    // lineBytes_ counts the whole line, even after its text passed kMaxLine, so CountOpen still
    // bounds a reply by all that was received.
    lineBytes_ += end - start;
    if (!overlong_) {
      partial_.append(bytes.substr(start, end - start));
      if (partial_.size() > kMaxLine) {
        overlong_ = true;
        partial_.clear();
        partial_.shrink_to_fit();
      }
    }
    if (lf == std::string_view::npos) break;
    // The +1 counts the LF itself; e.g. "220 ok\r\n" gives 8.
    const std::size_t received = std::exchange(lineBytes_, 0) + 1;
    // Inside a reply nobody waits for, an overlong line only adds to that reply's count. Otherwise
    // it ends any open reply: a waited-for line becomes a code-0 reply carrying an error text, and
    // an unasked one is dropped.
    if (overlong_) {
      overlong_ = false;
      const bool unasked = std::exchange(unaskedLine_, false);
      if (inMulti_ && unaskedReply_) {
        CountOpen(received);  // a reply nobody waits for just goes on
      } else {
        EndOpen();
        if (unasked)
          Drop(FtpReply{0, {}});
        else
          Ready(FtpReply{0, {"reply line too long"}});
      }
    } else {
      std::string line;
      line.swap(partial_);
      // Removing a trailing CR makes CRLF and bare LF line ends read alike.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Line(std::move(line), received);
    }
    start = lf + 1;
  }
}

void FtpReplyReader::EndOpen() {
  // Only the lines kept of an open multi-line reply were added to held_, so only they are taken
  // back.
  if (inMulti_) held_ -= openCost_;
  openCost_ = 0;
  openBytes_ = 0;
  inMulti_ = false;
  overlongReply_ = false;
  openCut_ = false;
  unaskedReply_ = false;
  open_ = FtpReply{};
}

void FtpReplyReader::CountOpen(std::size_t received) {
  openBytes_ += received;
  // kMaxReply bounds the bytes received for one reply, kept or not; passing it marks the reply to
  // be dropped and sets overflow_.
  if (openBytes_ > kMaxReply) {
    overlongReply_ = true;  // no answer needs this much: it gives nothing
    overflow_ = true;
  }
}

void FtpReplyReader::Keep(std::string line) {
  // Nothing is kept of a reply nobody waits for, nor of one past its bound.
  if (overlongReply_ || unaskedReply_ || idle_ || openCut_) return;
  const std::size_t cost = line.size() + kLineCost;
  if (openCost_ + cost > kKeptReply) {
    openCut_ = true;  // the reply goes on; what is kept of it ends here
    return;
  }
  openCost_ += cost;
  held_ += cost;
  open_.lines.push_back(std::move(line));
}

void FtpReplyReader::Line(std::string line, std::size_t received) {
  char sep = 0;
  const int code = LineCode(line, sep);
  const bool unasked = std::exchange(unaskedLine_, false);  // begun before the command
  if (inMulti_) {
    // Only a line with the opening code followed by a blank ends the reply; e.g. after "211-",
    // "211 end" closes it, while "212 x" and "211-more" are inner lines.
    const bool last = code == open_.code && sep == ' ';
    CountOpen(received);
    Keep(std::move(line));
    if (last) {
      const bool nobodys = overlongReply_ || unaskedReply_;
      FtpReply reply = std::move(open_);
      EndOpen();
      if (nobodys)
        Drop(reply);
      else
        Ready(std::move(reply));
    }
    return;
  }
  // A "nnn-" line outside a reply opens a multi-line one; if the line began before the command,
  // the whole reply is unasked.
  if (code != 0 && sep == '-') {
    open_ = FtpReply{code, {}};
    inMulti_ = true;
    unaskedReply_ = unasked;
    CountOpen(received);
    Keep(std::move(line));  // kept whole: no longer than kMaxLine
    return;
  }
  // Any other line, with a code or without one (code 0), is a one-line reply.
  if (unasked)
    Drop(FtpReply{code, {}});
  else
    Ready(FtpReply{code, {std::move(line)}});
}

void FtpReplyReader::Ready(FtpReply reply) {
  // After Idle() a reply is only checked for 421 and then discarded.
  if (idle_) return Drop(reply);
  const std::size_t cost = Cost(reply);
  // A reply that would push held_ past kMaxHeld is lost and overflow_ is set, so the queue never
  // holds more than kMaxHeld.
  if (held_ + cost > kMaxHeld) {
    overflow_ = true;
    return Drop(reply);
  }
  held_ += cost;
  ready_.push_back(std::move(reply));
}

void FtpReplyReader::Drop(const FtpReply& reply) {
  // A dropped 421 still records that the server is closing the connection.
  if (reply.code == 421) closing_ = true;
}

std::optional<FtpReply> FtpReplyReader::Next() {
  if (readyHead_ >= ready_.size()) return std::nullopt;
  // readyHead_ walks the queue instead of erasing its front; the vector is emptied once every
  // reply has been taken.
  FtpReply r = std::move(ready_[readyHead_++]);
  held_ -= Cost(r);
  if (readyHead_ == ready_.size()) {
    ready_.clear();
    readyHead_ = 0;
  }
  return r;
}

// Resets every field by assigning a freshly built reader.
void FtpReplyReader::Clear() { *this = FtpReplyReader{}; }

void FtpReplyReader::Expect() {
  // What is still arriving was sent before the command: a line begun (one past its bound
  // too), and a multi-line reply still open, are read to their ends and dropped, never taken
  // for the answer.
  FtpReplyReader before = std::move(*this);
  Clear();
  closing_ = before.closing_;
  partial_ = std::move(before.partial_);
  lineBytes_ = before.lineBytes_;
  overlong_ = before.overlong_;
  // A partial line present now was begun before the command, so it is dropped when it ends.
  unaskedLine_ = lineBytes_ > 0;
  if (before.inMulti_) {
    inMulti_ = true;
    // Only the open reply's code is carried over, so its end can still be found; Keep stores none
    // of its lines, because unaskedReply_ is set.
    open_.code = before.open_.code;
    unaskedReply_ = true;
    openBytes_ = before.openBytes_;  // still bounded as one reply
  }
}

void FtpReplyReader::Idle() {
  while (std::optional<FtpReply> r = Next()) Drop(*r);
  // Replies left in the queue are checked for 421 before the queue's storage is released.
  ready_ = {};
  idle_ = true;
}

FtpLineSplitter::Passed FtpLineSplitter::Feed(std::string_view bytes,
                                              std::vector<std::string>& out) {
  // Once a bound has been passed, further input is ignored and the same result is returned.
  if (passed_ != Passed::None) return passed_;
  // e.g. with 10 bytes allowed and 4 already taken, only 6 more bytes are read.
  if (bytes_ + static_cast<std::int64_t>(bytes.size()) > bounds_.bytes) {
    // The lines up to the bound still count.
    bytes = bytes.substr(0, static_cast<std::size_t>(bounds_.bytes - bytes_));
    passed_ = Passed::Bytes;
  }
  bytes_ += static_cast<std::int64_t>(bytes.size());
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    // One byte over: the CR a line end may bring.
    if (partial_.size() + (end - start) > bounds_.lineLength + 1) {
      partial_ = {};
      return passed_ = Passed::LineLength;
    }
    partial_.append(bytes.substr(start, end - start));
    if (lf == std::string_view::npos) break;
    // The CR is removed before Line, which then checks the strict lineLength bound.
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    if (Line(out) != Passed::None) return passed_;
    start = lf + 1;
  }
  return passed_;
}

FtpLineSplitter::Passed FtpLineSplitter::Line(std::vector<std::string>& out) {
  if (partial_.size() > bounds_.lineLength) {
    partial_ = {};
    return passed_ = Passed::LineLength;
  }
  // lines_ counts the lines delivered; the line that would pass bounds_.lines is not delivered.
  if (++lines_ > bounds_.lines) {
    partial_ = {};
    return passed_ = Passed::Lines;
  }
  out.push_back(partial_);
  partial_.clear();
  return Passed::None;
}

FtpLineSplitter::Passed FtpLineSplitter::Finish(std::vector<std::string>& out) {
  // A last line without an LF is delivered only when no bound was passed, and Line still checks it
  // against the length and count bounds.
  if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
  if (passed_ == Passed::None && !partial_.empty()) Line(out);
  partial_ = {};
  return passed_;
}

std::string PortArgument(std::uint32_t ipv4, std::uint16_t port) {
  return std::to_string((ipv4 >> 24) & 0xFF) + ',' + std::to_string((ipv4 >> 16) & 0xFF) + ',' +
         std::to_string((ipv4 >> 8) & 0xFF) + ',' + std::to_string(ipv4 & 0xFF) + ',' +
         std::to_string(port >> 8) + ',' + std::to_string(port & 0xFF);
}

std::optional<std::int64_t> AnnouncedSize(std::string_view text) {
  // The last "(digits bytes" in the text; servers put it at the end of the line.
  std::optional<std::int64_t> size;
  for (std::size_t open = text.find('('); open != std::string_view::npos;
       open = text.find('(', open + 1)) {
    std::size_t i = open + 1;
    std::int64_t value = 0;
    std::size_t digits = 0;
    // At most 18 digits are read, so the value fits in int64.
    while (i < text.size() && Digit(text[i]) && digits < 18) {
      value = value * 10 + (text[i] - '0');
      ++i;
      ++digits;
    }
    // A parenthesis followed by no digits, or by more than 18, is skipped; e.g. "(1234 bytes)"
    // gives 1234.
    if (digits == 0 || (i < text.size() && Digit(text[i]))) continue;
    // Each later match overwrites an earlier one, so the last one found is returned.
    if (text.substr(i, 6) == " bytes") size = value;
  }
  return size;
}

bool AnnouncesBinary(std::string_view text) {
  // "Opening BINARY mode data connection", as vsftpd and proftpd say it.
  for (std::size_t at = text.find("mode"); at != std::string_view::npos;
       at = text.find("mode", at + 1)) {
    // The six characters starting seven before "mode" are compared, ignoring case; the character
    // between them and "mode" is not checked.
    if (at >= 7 && platform::AsciiEqualNoCase(text.substr(at - 7, 6), "BINARY")) return true;
  }
  return false;
}

std::optional<std::int64_t> SizeAnswer(std::string_view text) {
  // Only text that begins "213 " and has at least one more character is read.
  if (text.size() < 5 || text.substr(0, 4) != "213 ") return std::nullopt;
  std::int64_t value = 0;
  std::size_t i = 4;
  while (i < text.size() && Digit(text[i]) && i < 4 + 18) value = value * 10 + (text[i++] - '0');
  // The digits must end the text or be followed by a blank; e.g. "213 4096" gives 4096, while "213
  // 40x6" and a run of 19 digits give nothing.
  if (i == 4 || (i < text.size() && text[i] != ' ')) return std::nullopt;
  return value;
}

bool DownloadComplete(std::int64_t received, std::int64_t expected, bool binary) {
  if (expected < 0) return true;  // nothing to hold it against
  // In binary mode the count must match exactly; otherwise any count of at least the announced
  // size is accepted.
  return binary ? received == expected : received >= expected;
}

std::int64_t MostDownloadBytes(std::int64_t expected, bool exact, std::int64_t unsized) {
  if (expected < 0 || expected > unsized) return unsized;  // (and twice it can't overflow)
  // A size that isn't exact allows twice the size plus 1 MiB; e.g. 1000 gives 1050576, and the
  // result is always capped at unsized.
  return std::min(exact ? expected : 2 * expected + (std::int64_t{1} << 20), unsized);
}

QString ReadableName(std::string_view bytes) { return platform::ReadableName(std::string(bytes)); }

std::string MessageName(std::string_view bytes) { return platform::ToCp1252(ReadableName(bytes)); }

namespace {

struct Field {
  std::size_t begin, end;
};

bool AllDigits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (!Digit(c)) return false;
  return true;
}

// "drwxr-xr-x": the kind, then nine rights; some servers add one mark ('+', '@', '.').
bool RightsField(std::string_view t) {
  // The kind and nine rights are checked; an eleventh character, if present, is accepted as it is.
  if (t.size() != 10 && t.size() != 11) return false;
  if (std::string_view("-dlbcps").find(t[0]) == std::string_view::npos) return false;
  for (std::size_t i = 1; i < 10; ++i)
    if (std::string_view("rwxsStTlL-").find(t[i]) == std::string_view::npos) return false;
  return true;
}

bool MonthField(std::string_view t) {
  static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
  for (const char* m : kMonths)
    if (platform::AsciiEqualNoCase(t, m)) return true;
  return false;
}

bool DayField(std::string_view t) {
  if (!AllDigits(t) || t.size() > 2) return false;
  // e.g. "07" gives 7 and "32" fails the range check.
  const int day = t.size() == 1 ? t[0] - '0' : (t[0] - '0') * 10 + (t[1] - '0');
  return day >= 1 && day <= 31;
}

// "13:57", "9:05" or a year "2018".
bool TimeOrYearField(std::string_view t) {
  if (t.size() == 4 && AllDigits(t)) return true;
  const std::size_t colon = t.find(':');
  // The colon must be at position 1 or 2 with exactly two characters after it; e.g. "9:05" passes
  // and "13:5" fails.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || t.size() != colon + 3)
    return false;
  return AllDigits(t.substr(0, colon)) && AllDigits(t.substr(colon + 1));
}

}  // namespace

std::optional<ListingEntry> UnixListingEntry(std::string_view line) {
  // The fields up to the date: rights, links, owner, [group], size, month, day, time/year.
  constexpr std::size_t kMostFields = 8;
  Field f[kMostFields];
  std::size_t n = 0, i = 0;
  // At most eight fields are split off at blanks; the name is taken from the line itself, not from
  // these fields.
  while (n < kMostFields) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    f[n++] = Field{b, i};
  }
  auto text = [&](std::size_t k) { return line.substr(f[k].begin, f[k].end - f[k].begin); };
  // Seven fields are the fewest a line without a group can have.
  if (n < 7 || !RightsField(text(0)) || !AllDigits(text(1))) return std::nullopt;
  // With a group the month is the sixth field, without one the fifth.
  for (std::size_t month : {std::size_t{5}, std::size_t{4}}) {
    // Skips a layout whose time or year field lies past the fields that were read.
    if (month + 2 >= n) continue;
    if (!AllDigits(text(month - 1)) || !MonthField(text(month)) || !DayField(text(month + 1)) ||
        !TimeOrYearField(text(month + 2)))
      continue;
    // Any further blanks after the one that follows the time or year become part of the name.
    const std::size_t name = f[month + 2].end + 1;  // one blank after the time or year
    if (name >= line.size()) return std::nullopt;
    ListingEntry entry{std::string(line.substr(name)), line[0] == 'd', std::nullopt};
    const std::string_view size = text(month - 1);
    // A size of more than 18 digits leaves the size empty, so the value cannot overflow.
    if (size.size() <= 18) {
      std::int64_t value = 0;
      for (char c : size) value = value * 10 + (c - '0');
      entry.size = value;
    }
    return entry;
  }
  return std::nullopt;
}

std::optional<ListingEntry> ReadListingLine(std::string_view line) {
  // The parsers are tried in the order of kListingParsers, and the first that gives an entry wins.
  for (ListingParser parse : kListingParsers)
    if (std::optional<ListingEntry> entry = parse(line)) return entry;
  return std::nullopt;
}

bool IsCsvName(std::string_view name) {
  // The three characters after the first dot are compared, or the first three when the name has no
  // dot; e.g. "log.csv" and "log.csv.gz" both match.
  const std::size_t dot = name.find('.');
  const std::string_view ext =
      dot == std::string_view::npos ? name.substr(0, 3) : name.substr(dot + 1, 3);
  return ext == "csv";
}

}  // namespace monitor
