/*
 * An FTP server on a loopback port that plays back the test's tables instead of a file system.
 * Accept() greets each new control connection. Read() splits its input into CRLF lines, records
 * each and hands it to onCommand and then Command(). Command() checks faults before the ordinary
 * verb handling. Data goes out on a connection back to the address of the last PORT, so PORT must
 * come before LIST or RETR. SendData() transfers while blocking, and the endless and stalled
 * senders run from the event loop. control_ is the most recently accepted connection, and partial_
 * holds its unfinished line.
 */
#include "support/scripted_ftp.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace testsupport {

ScriptedFtpServer::ScriptedFtpServer() {
  // Port 0 lets the system pick a free port, which Port() reports.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &ScriptedFtpServer::Accept);
}

std::vector<std::string> ScriptedFtpServer::Commands(const std::string& verb) const {
  std::vector<std::string> picked;
  // A command matches only when the verb is its whole text or is followed by a space: "CWD" picks
  // "CWD /a" and "CWD" but not "CWDX".
  for (const std::string& c : commands)
    if (c.compare(0, verb.size(), verb) == 0 && (c.size() == verb.size() || c[verb.size()] == ' '))
      picked.push_back(c);
  return picked;
}

void ScriptedFtpServer::DropAll() {
  for (const QPointer<QTcpSocket>& s : sockets_)
    if (s) s->abort();
  sockets_.clear();
}

void ScriptedFtpServer::ArmSafetyStop(int ms) {
  safetyFired_ = false;
  safety_.setSingleShot(true);
  // Dropping earlier connections keeps a re-armed timer from running the lambda twice.
  safety_.disconnect();
  connect(&safety_, &QTimer::timeout, this, [this] {
    safetyFired_ = true;
    DropAll();
  });
  safety_.start(ms);
}

// Neither branch ever sends a final line, so the "220-" or "250-" reply stays open. Both branches
// replace any onConnect or onCommand already set.
void ScriptedFtpServer::AnswerWithoutEnd(bool greeting, int everyMs) {
  const std::string line = " and more of the same\r\n";
  if (greeting) {
    this->greeting = "220-Welcome\r\n";
    onConnect = [this, line, everyMs] { StreamControl(line, everyMs); };
    return;
  }
  // The stall stops Command() from sending its own "200 OK", because onCommand has already
  // answered.
  faults["CWD"] = Fault::Stall;
  onCommand = [this, line, everyMs](const std::string& command) {
    if (command.rfind("CWD", 0) != 0) return;
    SendControl("250-Here\r\n");
    StreamControl(line, everyMs);
  };
}

void ScriptedFtpServer::Accept() {
  while (QTcpSocket* s = server_.nextPendingConnection()) {
    sockets_.emplace_back(s);
    // A new connection takes over control_, and any partial line from the previous one is
    // discarded.
    control_ = s;
    partial_.clear();
    connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
    // Once the socket is deleted, its QPointer in sockets_ becomes null, and DropAll() skips it.
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    s->write(greeting.empty() ? QByteArray("220 scripted server ready\r\n")
                              : QByteArray::fromStdString(greeting));
    if (onConnect) onConnect();
  }
}

void ScriptedFtpServer::Read(QTcpSocket* control) {
  partial_ += control->readAll().toStdString();
  // Only complete lines are handled. With "USER a\r\nPA" arriving, "USER a" runs and "PA" waits in
  // partial_ for the rest.
  for (std::size_t lf; (lf = partial_.find("\r\n")) != std::string::npos;) {
    const std::string line = partial_.substr(0, lf);
    partial_.erase(0, lf + 2);
    commands.push_back(line);
    if (onCommand) onCommand(line);
    Command(control, line);
    // The after table is keyed by the text before the first space. Nothing is sent once the
    // command has closed the connection, as with QUIT or Fault::Close.
    const auto extra = after.find(line.substr(0, line.find(' ')));
    if (extra != after.end() && control->state() == QAbstractSocket::ConnectedState)
      control->write(extra->second.data(), static_cast<qint64>(extra->second.size()));
  }
}

void ScriptedFtpServer::SendControl(const std::string& bytes) {
  if (control_) control_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void ScriptedFtpServer::StreamControl(const std::string& bytes, int everyMs) {
  // Holding a QPointer lets the lambda stop by itself once the socket has been deleted.
  const QPointer<QTcpSocket> control = control_;
  if (!control) return;
  const QByteArray chunk = QByteArray::fromStdString(bytes);
  auto more = [control, chunk, everyMs] {
    // A few KiB queued at most: as fast as the client reads, and no faster.
    while (control && control->state() == QAbstractSocket::ConnectedState &&
           control->bytesToWrite() < 16384) {
      control->write(chunk);
      // With a period, each tick writes one chunk. With 0, the loop fills the queue and
      // bytesWritten refills it.
      if (everyMs > 0) break;
    }
  };
  if (everyMs > 0) {
    // The socket owns the timer.
    auto* timer = new QTimer(control);  // ends with the connection
    connect(timer, &QTimer::timeout, control, more);
    timer->start(everyMs);
  } else {
    connect(control, &QTcpSocket::bytesWritten, control, more);
    more();
  }
}

long long ScriptedFtpServer::ControlBacklog() const {
  if (!control_) return 0;
  // What the socket holds, and what the system has not yet handed to the client.
  int unsent = 0;
  // If the ioctl fails, only Qt's own buffer is counted.
  if (::ioctl(static_cast<int>(control_->socketDescriptor()), SIOCOUTQ, &unsent) != 0) unsent = 0;
  return control_->bytesToWrite() + unsent;
}

bool ScriptedFtpServer::SendData(const std::string& bytes) {
  // Every wait here blocks without running the event loop, for up to 5 s each. The result is false
  // only when the connection cannot be made; a write that times out still returns true.
  QTcpSocket data;
  data.connectToHost(QString::fromStdString(dataHost_), static_cast<quint16>(dataPort_));
  if (!data.waitForConnected(5000)) return false;
  data.write(bytes.data(), static_cast<qint64>(bytes.size()));
  while (data.bytesToWrite() > 0 && data.waitForBytesWritten(5000)) {
  }
  data.disconnectFromHost();
  if (data.state() != QAbstractSocket::UnconnectedState) data.waitForDisconnected(5000);
  return true;
}

void ScriptedFtpServer::SendEndless(QTcpSocket* control, const std::string& bytes) {
  // Keeping the socket in sockets_ lets DropAll() abort it.
  auto* data = new QTcpSocket(this);
  sockets_.emplace_back(data);
  endlessSent = 0;
  endlessEnded = false;
  // endlessChunk takes precedence over the payload. An empty payload falls back to 64 KiB of 'x'.
  const QByteArray chunk = QByteArray::fromStdString(!endlessChunk.empty() ? endlessChunk
                                                     : bytes.empty()       ? std::string(65536, 'x')
                                                                           : bytes);
  auto more = [this, data, chunk] {
    // Keeps a few chunks queued: as fast as the client reads, and no faster.
    while (data->state() == QAbstractSocket::ConnectedState &&
           data->bytesToWrite() < 4 * chunk.size()) {
      data->write(chunk);
      endlessSent += chunk.size();
    }
  };
  connect(data, &QTcpSocket::connected, this, more);
  connect(data, &QTcpSocket::bytesWritten, this, more);
  const QPointer<QTcpSocket> reply(control);
  // Both the disconnected and errorOccurred signals lead here. The flag sends "426" only once and
  // deletes the socket only once.
  auto ended = [this, data, reply] {
    if (endlessEnded) return;
    endlessEnded = true;
    if (reply && reply->state() == QAbstractSocket::ConnectedState) {
      reply->write("426 Connection closed; transfer aborted.\r\n");
      reply->flush();
    }
    data->deleteLater();
  };
  connect(data, &QTcpSocket::disconnected, this, ended);
  connect(data, &QTcpSocket::errorOccurred, this, ended);
  data->connectToHost(QString::fromStdString(dataHost_), static_cast<quint16>(dataPort_));
}

bool ScriptedFtpServer::Payload(const std::string& verb, const std::string& arg, std::string& bytes,
                                std::string& opening) const {
  // LIST ignores its argument and always has a payload.
  if (verb == "LIST") {
    if (listing.empty()) {
      // The files as vsftpd lists them (the name at column 57).
      for (const auto& [name, f] : files) {
        char head[80];
        // The size is padded to eight columns. Lines follow the map's sorted name order.
        std::snprintf(head, sizeof head, "-rw-r--r--    1 0        0        %8zu Dec 10 22:00 ",
                      f.bytes.size());
        bytes += head + name + "\r\n";
      }
    }
    for (const std::string& l : listing) bytes += l + "\r\n";
    bytes += listingTail;
    opening = "150 Here comes the directory listing.";
    return true;
  }
  auto file = files.find(arg);
  if (file == files.end()) return false;
  const File& f = file->second;
  opening = f.opening.empty() ? "150 Opening BINARY mode data connection for " + arg + " (" +
                                    std::to_string(f.bytes.size()) + " bytes)."
                              : f.opening;
  // A sent value beyond the size is clamped by substr. With 10 bytes and sent = 4, the first 4 go
  // out.
  const std::size_t n = f.sent < 0 ? f.bytes.size() : static_cast<std::size_t>(f.sent);
  bytes = f.bytes.substr(0, n);
  return true;
}

void ScriptedFtpServer::Command(QTcpSocket* control, const std::string& line) {
  const std::size_t blank = line.find(' ');
  const std::string verb = line.substr(0, blank);
  const std::string arg = blank == std::string::npos ? std::string() : line.substr(blank + 1);
  auto reply = [control](const std::string& text) {
    control->write((text + "\r\n").c_str());
    control->flush();
  };
  // Faults take precedence over every verb, so a fault on USER replaces "331".
  if (const auto fault = faults.find(verb); fault != faults.end()) {
    std::string bytes, opening;
    switch (fault->second) {
      // A stall ignores even QUIT.
      case Fault::Stall: return;
      case Fault::Close: control->disconnectFromHost(); return;
      case Fault::NoConnect:
      case Fault::StallData:
      case Fault::Endless:
        // Beyond LIST, any faulted verb looks its argument up in files. NoConnect stops after the
        // opening reply.
        if (!Payload(verb, arg, bytes, opening)) return reply("550 Failed to open file.");
        reply(opening);
        if (fault->second == Fault::Endless) return SendEndless(control, bytes);
        if (fault->second == Fault::StallData) {
          auto* data = new QTcpSocket(this);
          sockets_.emplace_back(data);
          data->connectToHost(QString::fromStdString(dataHost_), static_cast<quint16>(dataPort_));
          // The write is buffered until the connection is up. Half rounds down: 7 bytes become 3.
          // The server never closes this socket itself.
          data->write(QByteArray::fromStdString(bytes.substr(0, bytes.size() / 2)));
          connect(data, &QTcpSocket::disconnected, data, &QObject::deleteLater);
        }
        return;
    }
  }
  if (verb == "USER") return reply("331 Password required");
  if (verb == "PASS") return reply("230 Logged in");
  if (verb == "SYST") return reply("215 UNIX Type: L8");
  if (verb == "TYPE" || verb == "CWD") return reply("200 OK");
  if (verb == "QUIT") {
    reply("221 Goodbye");
    control->disconnectFromHost();
    return;
  }
  if (verb == "PORT") {
    int h[4], p[2];
    if (std::sscanf(arg.c_str(), "%d,%d,%d,%d,%d,%d", &h[0], &h[1], &h[2], &h[3], &p[0], &p[1]) !=
        6)
      return reply("501 Bad PORT");
    dataHost_ = std::to_string(h[0]) + "." + std::to_string(h[1]) + "." + std::to_string(h[2]) +
                "." + std::to_string(h[3]);
    dataPort_ = p[0] * 256 + p[1];
    return reply("200 PORT command successful");
  }
  if (verb == "LIST") {
    std::string bytes, opening;
    Payload(verb, arg, bytes, opening);
    reply(opening);
    if (!SendData(bytes)) return reply("425 Cannot open data connection");
    return reply("226 Directory send OK.");
  }
  // The lookup uses everything after the first space, so names containing spaces work for SIZE,
  // DELE and RETR.
  auto file = files.find(arg);
  if (verb == "SIZE") {
    if (file == files.end()) return reply("550 Could not get file size.");
    return reply(file->second.size.empty() ? "213 " + std::to_string(file->second.bytes.size())
                                           : file->second.size);
  }
  if (verb == "DELE") {
    if (file == files.end()) return reply("550 Delete operation failed.");
    // Erasing the file means later generated listings, SIZE and RETR no longer see it.
    files.erase(file);
    return reply("250 Delete operation successful.");
  }
  if (verb == "RETR") {
    std::string bytes, opening;
    if (!Payload(verb, arg, bytes, opening)) return reply("550 Failed to open file.");
    reply(opening);
    if (!SendData(bytes)) return reply("425 Cannot open data connection");
    return reply("226 Transfer complete.");
  }
  // Every other verb lands here, PASV included.
  reply("502 Command not implemented.");
}

}  // namespace testsupport
