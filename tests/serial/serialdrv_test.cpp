// The serial port driver on a real pseudo-terminal: the test plays the device on the master.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/core/tick.h"
#include "serial/linetermios.h"
#include "serial/serialdrv.h"
#include "driver_fixture.h"
#include "support/lockfolder.h"
#include "support/pty.h"

using namespace serial;
using namespace serial_test;
using testsupport::PtyPair;
using testsupport::WaitUntil;

namespace {

// Counts the entries of the process's descriptor directory. The total also takes in "." and ".."
// and the descriptor opendir holds; that constant cancels when two counts are compared. If the
// directory can't be opened the count is 0.
int OpenFdCount() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// A fake tick counter for the packet time-outs.
struct FakeClock {
  // Ticks start at 1000 and move only when a test adds to now, so time-outs are reached exactly
  // rather than by waiting.
  std::uint32_t now = 1000;
  // The installed source reads now through this, so the object must stay where it was built while
  // installed; each test keeps it as a local.
  FakeClock() {
    platform::SetTickSource([this] { return now; });
  }
  // Hands back an empty source so the lambda, which points at this object, is no longer called
  // once the object is gone.
  ~FakeClock() { platform::SetTickSource({}); }
};

TEST_F(Driver, ConnectFailsOnMissingDeviceAndNoTickArrives) {
  drv.SetPortName("/dev/tk5063-no-such-device");
  drv.SetPollingDelay(5);
  EXPECT_FALSE(drv.Connect());
  EXPECT_FALSE(drv.Connected());
  // A failed Connect leaves the poll timer stopped, so nothing polls the port.
  EXPECT_FALSE(drv.PollTimer()->isActive());
  pty.Write("abc");
  // The always-false condition makes this a plain 50 ms wait, ten polling periods at 5 ms, in
  // which no tick may deliver the bytes written on the master.
  WaitUntil([] { return false; }, 50);
  // Even a tick called directly reads nothing on a driver that is not connected.
  drv.PollTick();
  EXPECT_TRUE(data.empty());
  drv.SetPortName("/dev/null");  // opens, but is no serial line
  EXPECT_FALSE(drv.Connect());
  EXPECT_FALSE(drv.Connected());
}

TEST_F(Driver, ConnectTwiceOpensNothingMore) {
  ASSERT_TRUE(drv.Connect());
  EXPECT_EQ(drv.OpenedDevice(), pty.SlavePath());
  EXPECT_TRUE(drv.PollTimer()->isActive());
  // Counted while connected, so the second Connect must reuse the open descriptor instead of
  // opening the device again.
  const int fds = OpenFdCount();
  EXPECT_TRUE(drv.Connect());
  EXPECT_EQ(OpenFdCount(), fds);
  drv.Disconnect();
  EXPECT_FALSE(drv.Connected());
  EXPECT_FALSE(drv.PollTimer()->isActive());
  // Disconnect closes exactly the one descriptor Connect opened.
  EXPECT_EQ(OpenFdCount(), fds - 1);
}

TEST_F(Driver, DeviceHeldByAnotherDriverCannotBeOpened) {
  // A second driver on the same slave path is the holder; while it is connected, drv must be
  // refused.
  auto first = std::make_unique<TSerialPortDriver>();
  first->SetPortName(pty.SlavePath());
  ASSERT_TRUE(first->Connect());
  EXPECT_FALSE(drv.Connect());
  EXPECT_FALSE(drv.Connected());
  first.reset();  // destroying the holder releases the device
  EXPECT_TRUE(drv.Connect());
  drv.Disconnect();
  // The exclusive flag doesn't outlive the driver on a tty that stays open elsewhere.
  int excl = -1;
  // TIOCGEXCL reads the terminal's exclusive-mode flag through the test's own slave descriptor,
  // which stays open after both drivers let go.
  ASSERT_EQ(ioctl(pty.SlaveFd(), TIOCGEXCL, &excl), 0);
  EXPECT_EQ(excl, 0);
}

// Another program holds the device, marked exclusive or locked: the driver stays out until
// it lets go (the test may run as root, which the exclusive mark alone would let through).
TEST_F(Driver, DeviceHeldByAnotherProgramCannotBeOpened) {
  // Each kind of hold gets its own child process and its own pair of pipes.
  enum Hold { kExclusive, kLock };
  for (const Hold hold : {kExclusive, kLock}) {
    SCOPED_TRACE(hold == kExclusive ? "exclusive mark" : "lock");
    // ready carries the child's 'y' or 'n' once it has tried to hold the device; release blocks
    // the child until the parent has tried to connect.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const std::string path = pty.SlavePath();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // the other program: only async-signal-safe calls
      // The child opens the slave itself and never closes fd; _exit closes it, which also drops
      // the flock.
      const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      // held records whether the chosen hold took effect; LOCK_NB makes flock fail at once instead
      // of waiting.
      const bool held = fd >= 0 && (hold == kExclusive ? ioctl(fd, TIOCEXCL) == 0
                                                       : flock(fd, LOCK_EX | LOCK_NB) == 0);
      char c = held ? 'y' : 'n';
      (void)!write(ready[1], &c, 1);
      (void)!read(release[0], &c, 1);
      // The exclusive mark belongs to the terminal, which the test's slave descriptor keeps open,
      // so it is cleared by hand or it would outlast the child.
      if (hold == kExclusive) ioctl(fd, TIOCNXCL);
      _exit(0);
    }
    // Blocking on the ready byte ensures the hold is in place before drv tries to connect.
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(drv.Connect());
    EXPECT_FALSE(drv.Connected());
    EXPECT_FALSE(drv.PollTimer()->isActive());
    // Lets the child finish; waitpid then ensures its descriptor is closed before the next
    // Connect.
    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Closed after each round so the loop leaves no pipe descriptors open.
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    // With the holder gone the same driver now connects, so the refusal left no state behind.
    EXPECT_TRUE(drv.Connect());
    drv.Disconnect();
  }
}

TEST_F(Driver, PlainTickHandsOverWhatIsQueuedOnce) {
  ASSERT_TRUE(drv.Connect());
  drv.PollTick();
  EXPECT_TRUE(data.empty());  // empty queue: no event

  std::string twenty = "0123456789ABCDEFGHIJ";
  Feed(twenty);
  drv.PollTick();
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0], twenty);
  // A second tick with nothing new queued raises no event, not even an empty one.
  drv.PollTick();
  EXPECT_EQ(data.size(), 1u);

  // The explicit length 10 keeps the leading zero byte; every byte must come back unchanged, so
  // the line must be fully raw.
  const std::string raw("\x00\x0D\x0A\x11\x13\xFF\r\n\x03\x1A", 10);
  Feed(raw);
  drv.PollTick();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[1], raw);
}

TEST_F(Driver, TickNeverReadsMoreThanTheBuffer) {
  // 128 is the smallest input buffer the setter accepts.
  drv.SetInBufSize(128);
  ASSERT_TRUE(drv.Connect());
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i));
  Feed(bytes);
  // The 300 bytes come as 128, 128 and 44, one read per tick, none larger than the buffer.
  drv.PollTick();
  drv.PollTick();
  drv.PollTick();
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0].size(), 128u);
  EXPECT_EQ(data[1].size(), 128u);
  EXPECT_EQ(data[0] + data[1] + data[2], bytes);
}

TEST_F(Driver, TimerDeliversAtThePollingPeriod) {
  // 5 is the lowest polling delay, so the real timer fires often enough for a short wait.
  drv.SetPollingDelay(5);
  ASSERT_TRUE(drv.Connect());
  EXPECT_EQ(drv.PollTimer()->interval(), 5);
  pty.Write("OK\r\n");
  // No manual tick here: only the timer that Connect started can fill data.
  ASSERT_TRUE(WaitUntil([&] { return !data.empty(); }, 2000));
  EXPECT_EQ(data[0], "OK\r\n");
}

TEST_F(Driver, HandlerMayWriteAndCloseFromTheEvent) {
  // Replacing the handler means data gets only the marker this lambda adds, one per event.
  drv.OnReceiveData = [this](TSerialPortDriver* s, const void*, std::uint32_t) {
    s->SendData("ack", 3);
    s->Disconnect();
    data.emplace_back("x");
  };
  ASSERT_TRUE(drv.Connect());
  Feed("hello");
  drv.PollTick();
  // One event, although the handler both wrote and closed inside it.
  EXPECT_EQ(data.size(), 1u);
  EXPECT_FALSE(drv.Connected());
  // The write made inside the handler still reached the master before the close.
  EXPECT_EQ(pty.ReadFor(20), "ack");
  drv.PollTick();  // closed: nothing
  EXPECT_EQ(data.size(), 1u);
}

// A handler that opens a modal box runs the event loop inside the event, so the timer ticks
// again; the nested tick must not overwrite the bytes the outer handler still looks at.
TEST_F(Driver, NestedTickLeavesTheOuterEventsBytesAlone) {
  // A short period lets the timer fire again while the outer handler is waiting.
  drv.SetPollingDelay(5);
  std::string outerAfter;
  drv.OnReceiveData = [&](TSerialPortDriver*, const void* p, std::uint32_t n) {
    const std::string mine(static_cast<const char*>(p), n);
    data.push_back(mine);
    // Only the first event waits; the nested one just records its bytes and returns, or the waits
    // would nest without end.
    if (data.size() == 1) {
      pty.Write("second");
      // This wait keeps the outer handler running while the second event is delivered inside it.
      WaitUntil([&] { return data.size() >= 2; }, 2000);
      // p is read again after the nested event; it must still hold the outer bytes, which a
      // receive buffer reused by the nested read would not.
      outerAfter.assign(static_cast<const char*>(p), n);
    }
  };
  ASSERT_TRUE(drv.Connect());
  pty.Write("first!");
  // If the nested event never came, data stays at one entry and this wait times out.
  ASSERT_TRUE(WaitUntil([&] { return data.size() >= 2; }, 3000));
  EXPECT_EQ(data[1], "second");
  EXPECT_EQ(outerAfter, "first!");
}

TEST_F(Driver, PacketModeHandsWholePacketsAndKeepsTheRest) {
  // The fake clock keeps real time out of the packet time-out logic.
  FakeClock clock;
  // A size of 10 lies within the default 2048-byte buffer, so it is kept as given.
  drv.SetPacketSize(10);
  ASSERT_TRUE(drv.Connect());
  std::string bytes;
  for (int i = 0; i < 25; ++i) bytes.push_back(static_cast<char>('a' + i));
  Feed(bytes);
  drv.PollTick();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], bytes.substr(0, 10));
  EXPECT_EQ(packets[1], bytes.substr(10, 10));
  // 25 bytes give two whole packets; the 5 left over stay unread in the tty's queue rather than in
  // the driver.
  EXPECT_EQ(InputQueued(pty.SlaveFd()), 5);
  // In packet mode the bytes come only as packets; the plain data event doesn't fire.
  EXPECT_TRUE(data.empty());
  // No time-out set: the partial packet waits for its missing bytes.
  clock.now += 100000;
  // A jump of 100000 ticks would pass any time-out, yet with the default of -1 nothing is flushed.
  drv.PollTick();
  EXPECT_EQ(packets.size(), 2u);
  Feed(bytes.substr(0, 5));
  drv.PollTick();
  ASSERT_EQ(packets.size(), 3u);
  // The remainder u..y joins the next five fed bytes, a..e, into one packet of 10.
  EXPECT_EQ(packets[2], bytes.substr(20, 5) + bytes.substr(0, 5));
  EXPECT_EQ(InputQueued(pty.SlaveFd()), 0);
}

TEST_F(Driver, PartialPacketIsFlushedAfterItsTimeout) {
  struct Case {
    TPacketMode mode;
    bool remainderOfWholePackets;  // the partial packet came along with whole ones
  };
  // The driver carries over from the last case, so each case disconnects, sets it up again and
  // reconnects, with a fresh clock at 1000 and cleared packets.
  for (const Case c :
       {Case{pmPass, false}, Case{pmDiscard, false}, Case{pmPass, true}, Case{pmDiscard, true}}) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << c.mode << " remainder " << c.remainderOfWholePackets);
    FakeClock clock;
    packets.clear();
    drv.Disconnect();
    drv.SetPollingDelay(50);
    drv.SetPacketSize(10);
    // 100 is not below the polling delay of 50, so it is kept unchanged.
    drv.SetPacketTimeout(100);
    drv.SetPacketMode(c.mode);
    ASSERT_TRUE(drv.Connect());
    const std::string partial = "xyz";
    // With ten P's first, one whole packet goes out in the first tick and xyz is left over; either
    // way three bytes remain queued.
    Feed(c.remainderOfWholePackets ? std::string(10, 'P') + partial : partial);
    drv.PollTick();  // the partial packet's time starts here
    const std::size_t whole = packets.size();
    EXPECT_EQ(whole, c.remainderOfWholePackets ? 1u : 0u);
    clock.now += 100;  // due only once the time-out is exceeded
    drv.PollTick();
    // Exactly 100 ticks after the partial packet's start, nothing has happened yet.
    EXPECT_EQ(packets.size(), whole);
    EXPECT_EQ(InputQueued(pty.SlaveFd()), 3);
    // 101 ticks now exceed the time-out of 100.
    clock.now += 1;
    drv.PollTick();
    // Both modes take the three bytes off the tty's queue; they differ only in whether the handler
    // sees them.
    EXPECT_EQ(InputQueued(pty.SlaveFd()), 0);
    if (c.mode == pmPass) {
      ASSERT_EQ(packets.size(), whole + 1);
      EXPECT_EQ(packets.back(), partial);
    } else {
      // pmDiscard drops the partial packet without an event.
      EXPECT_EQ(packets.size(), whole);
    }
  }
}

TEST_F(Driver, PacketHandlerClosingThePortEndsTheTick) {
  drv.SetPacketSize(4);
  // Disconnect inside the packet handler must stop the 12 fed bytes after the first of their three
  // packets.
  drv.OnReceivePacket = [this](TSerialPortDriver* s, const void* p, std::uint32_t n) {
    packets.emplace_back(static_cast<const char*>(p), n);
    s->Disconnect();
  };
  ASSERT_TRUE(drv.Connect());
  Feed("aaaabbbbcccc");
  drv.PollTick();
  EXPECT_EQ(packets.size(), 1u);
  EXPECT_FALSE(drv.Connected());
}

TEST(DriverSetters, RulesOpenAndClosed) {
  struct Case {
    const char* name;
    bool open;
    std::function<void(TSerialPortDriver&)> set;
    std::function<void(const TSerialPortDriver&)> check;
  };
  // Each case names a setting, whether the driver is open when it is set, the calls made and the
  // checks on the result.
  const Case cases[] = {
      {"polling delay below 5", false, [](auto& d) { d.SetPollingDelay(0); },
       [](auto& d) { EXPECT_EQ(d.PollingDelay(), 5); }},
      {"packet timeout below polling delay", false,
       [](auto& d) {
         d.SetPollingDelay(1000);
         // 100 is below the polling delay of 1000, so it is raised to 1.4 times that, 1400.
         d.SetPacketTimeout(100);
       },
       [](auto& d) { EXPECT_EQ(d.PacketTimeout(), 1400); }},
      {"packet timeout 0", false, [](auto& d) { d.SetPacketTimeout(0); },
       [](auto& d) { EXPECT_EQ(d.PacketTimeout(), -1); }},
      {"polling delay below 5 while open restarts the timer", true,
       [](auto& d) { d.SetPollingDelay(1); },
       [](auto& d) {
         // 1 is raised to the minimum of 5, and the running timer takes the new period.
         EXPECT_EQ(d.PollingDelay(), 5);
         EXPECT_EQ(d.PollTimer()->interval(), 5);
         EXPECT_TRUE(d.PollTimer()->isActive());
       }},
      {"packet timeout below polling delay while open", true,
       [](auto& d) { d.SetPacketTimeout(10); }, [](auto& d) { EXPECT_EQ(d.PacketTimeout(), 70); }},
      {"packet timeout -5 while open", true, [](auto& d) { d.SetPacketTimeout(-5); },
       [](auto& d) { EXPECT_EQ(d.PacketTimeout(), -1); }},
      {"packet timeout rewritten by a new polling delay", false,
       [](auto& d) {
         // 60 is kept against the default polling delay of 50; raising that to 100 leaves it
         // below, so it becomes 140.
         d.SetPacketTimeout(60);
         d.SetPollingDelay(100);
       },
       [](auto& d) { EXPECT_EQ(d.PacketTimeout(), 140); }},
      {"packet timeout at polling delay kept", false,
       [](auto& d) {
         // A time-out equal to the polling delay is not below it, so 200 stays.
         d.SetPollingDelay(200);
         d.SetPacketTimeout(200);
       },
       [](auto& d) { EXPECT_EQ(d.PacketTimeout(), 200); }},
      {"packet size 0", false,
       [](auto& d) {
         d.SetPacketSize(10);
         // 0 clears the earlier size to -1 rather than being ignored.
         d.SetPacketSize(0);
       },
       [](auto& d) { EXPECT_EQ(d.PacketSize(), -1); }},
      {"packet size negative", false, [](auto& d) { d.SetPacketSize(-7); },
       [](auto& d) { EXPECT_EQ(d.PacketSize(), -1); }},
      {"packet size grows the buffer", false, [](auto& d) { d.SetPacketSize(3000); },
       [](auto& d) {
         // While closed, a packet larger than the 2048-byte buffer grows the buffer to match.
         EXPECT_EQ(d.PacketSize(), 3000);
         EXPECT_EQ(d.InBufSize(), 3000u);
       }},
      {"packet size beyond the largest buffer", false, [](auto& d) { d.SetPacketSize(20000); },
       [](auto& d) {
         // 8192 caps both the packet size and the buffer.
         EXPECT_EQ(d.PacketSize(), 8192);
         EXPECT_EQ(d.InBufSize(), 8192u);
       }},
      {"packet size beyond the buffer while open", true, [](auto& d) { d.SetPacketSize(3000); },
       [](auto& d) {
         // While open the buffer can't grow, so the packet size is cut to the open buffer of 2048.
         EXPECT_EQ(d.PacketSize(), 2048);
         EXPECT_EQ(d.InBufSize(), 2048u);
       }},
      {"packet size within the buffer while open", true, [](auto& d) { d.SetPacketSize(64); },
       [](auto& d) { EXPECT_EQ(d.PacketSize(), 64); }},
      {"in buffer clamped low", false, [](auto& d) { d.SetInBufSize(100); },
       [](auto& d) { EXPECT_EQ(d.InBufSize(), 128u); }},
      {"in buffer clamped high", false, [](auto& d) { d.SetInBufSize(10000); },
       [](auto& d) { EXPECT_EQ(d.InBufSize(), 8192u); }},
      {"in buffer keeps the packet size", false,
       [](auto& d) {
         // 1000 grows the buffer; the later request for 128 can't shrink it below the packet size.
         d.SetPacketSize(1000);
         d.SetInBufSize(128);
       },
       [](auto& d) {
         EXPECT_EQ(d.InBufSize(), 1000u);
         EXPECT_EQ(d.PacketSize(), 1000);
       }},
      {"in buffer refused while open", true, [](auto& d) { d.SetInBufSize(4096); },
       [](auto& d) { EXPECT_EQ(d.InBufSize(), 2048u); }},
      {"out buffer clamped", false, [](auto& d) { d.SetOutBufSize(5); },
       [](auto& d) { EXPECT_EQ(d.OutBufSize(), 128u); }},
      {"out buffer refused while open", true, [](auto& d) { d.SetOutBufSize(8192); },
       [](auto& d) { EXPECT_EQ(d.OutBufSize(), 2048u); }},
      {"port sets the name", false, [](auto& d) { d.SetPort(pnCOM3); },
       [](auto& d) {
         EXPECT_EQ(d.Port(), pnCOM3);
         EXPECT_EQ(d.PortName(), "\\\\.\\COM3");
       }},
      {"port 16", false, [](auto& d) { d.SetPort(pnCOM16); },
       [](auto& d) { EXPECT_EQ(d.PortName(), "\\\\.\\COM16"); }},
      {"custom port keeps the name", false,
       [](auto& d) {
         // Choosing pnCustom after pnCOM4 keeps the name pnCOM4 wrote, not /dev/x.
         d.SetPortName("/dev/x");
         d.SetPort(pnCOM4);
         d.SetPort(pnCustom);
       },
       [](auto& d) {
         EXPECT_EQ(d.Port(), pnCustom);
         EXPECT_EQ(d.PortName(), "\\\\.\\COM4");
       }},
      {"port refused while open", true, [](auto& d) { d.SetPort(pnCOM5); },
       [](auto& d) {
         // The loop names the port by path before connecting, which makes it custom; the refused
         // SetPort changes neither value.
         EXPECT_EQ(d.Port(), pnCustom);
         EXPECT_NE(d.PortName(), "\\\\.\\COM5");
       }},
      {"name makes the port custom", false, [](auto& d) { d.SetPortName("\\\\.\\COM7"); },
       [](auto& d) {
         // Setting a name directly marks the port custom even when it matches a numbered port.
         EXPECT_EQ(d.Port(), pnCustom);
         EXPECT_EQ(d.PortName(), "\\\\.\\COM7");
       }},
      {"name refused while open", true, [](auto& d) { d.SetPortName("/dev/null"); },
       [](auto& d) { EXPECT_NE(d.PortName(), "/dev/null"); }},
      {"baud rate sets the value", false, [](auto& d) { d.SetBaudRate(br128000); },
       [](auto& d) { EXPECT_EQ(d.BaudRateValue(), 128000u); }},
      {"baud rate custom keeps the value", false,
       [](auto& d) {
         // brCustom keeps the value the last table rate set.
         d.SetBaudRate(br2400);
         d.SetBaudRate(brCustom);
       },
       [](auto& d) {
         EXPECT_EQ(d.BaudRate(), brCustom);
         EXPECT_EQ(d.BaudRateValue(), 2400u);
       }},
      {"baud rate value makes the rate custom", false, [](auto& d) { d.SetBaudRateValue(9600); },
       [](auto& d) {
         // 9600 equals br9600's value, yet setting it by value still makes the rate custom.
         EXPECT_EQ(d.BaudRate(), brCustom);
         EXPECT_EQ(d.BaudRateValue(), 9600u);
       }},
  };
  // Each case gets a fresh pty and driver, so no setting leaks from one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyPair pty;
    ASSERT_TRUE(pty.Open());
    TSerialPortDriver d;
    d.SetPortName(pty.SlavePath());
    if (c.open) {
      ASSERT_TRUE(d.Connect());
    }
    c.set(d);
    c.check(d);
    EXPECT_EQ(d.Connected(), c.open);
    // Whatever the calls, the packet size never exceeds the input buffer; -1, for no packet mode,
    // passes too.
    EXPECT_LE(d.PacketSize(), static_cast<int>(d.InBufSize()));
  }
}

TEST(DriverSetters, Defaults) {
  TSerialPortDriver d;
  EXPECT_EQ(d.Port(), pnCOM2);
  EXPECT_EQ(d.PortName(), "\\\\.\\COM2");
  EXPECT_EQ(d.BaudRate(), br9600);
  EXPECT_EQ(d.BaudRateValue(), 9600u);
  EXPECT_EQ(d.DataBits(), db8BITS);
  EXPECT_EQ(d.StopBits(), sb1BITS);
  EXPECT_EQ(d.Parity(), ptNONE);
  EXPECT_EQ(d.HwFlow(), hfNONERTSON);
  EXPECT_EQ(d.SwFlow(), sfNONE);
  EXPECT_EQ(d.InBufSize(), 2048u);
  EXPECT_EQ(d.OutBufSize(), 2048u);
  // -1 means no packet mode and no packet time-out, the value the setters also give for 0 and
  // negatives.
  EXPECT_EQ(d.PacketSize(), -1);
  EXPECT_EQ(d.PacketTimeout(), -1);
  EXPECT_EQ(d.PacketMode(), pmDiscard);
  EXPECT_EQ(d.PollingDelay(), 50);
  EXPECT_TRUE(d.EnableDTROnOpen());
  EXPECT_EQ(d.OutputTimeout(), 500);
  EXPECT_EQ(d.InputTimeout(), 200u);
  EXPECT_FALSE(d.CheckLineStatus());
  EXPECT_FALSE(d.Connected());
}

TEST_F(Driver, PollingDelayRestartsTheTimerOnlyOnAChange) {
  // A 1000 ms period lets a restart be told apart from a timer that keeps running.
  drv.SetPollingDelay(1000);
  ASSERT_TRUE(drv.Connect());
  WaitUntil([] { return false; }, 200);
  drv.SetPollingDelay(1000);  // same value: the running period goes on
  // About 200 ms have run off the period; a restart would have put the remaining time back near
  // 1000.
  EXPECT_LT(drv.PollTimer()->remainingTime(), 900);
  drv.SetPollingDelay(2);  // a new value restarts it (and is raised to 5)
  EXPECT_TRUE(drv.PollTimer()->isActive());
  EXPECT_EQ(drv.PollTimer()->interval(), 5);
  drv.Disconnect();
  // While disconnected, a new delay is stored but doesn't start the timer.
  drv.SetPollingDelay(300);
  EXPECT_FALSE(drv.PollTimer()->isActive());
}

// The full mapping of the settings; a pty shows only part of it (see the next test).
TEST(LineTermios, SettingsMapToTermiosFlags) {
  struct Case {
    const char* name;
    std::function<void(TSerialPortDriver&)> set;
    tcflag_t cMask, cWant, iMask, iWant;
  };
  // The parity field is checked as a whole, so each case also proves the bits it must clear.
  const tcflag_t par = PARENB | PARODD | CMSPAR;
  const Case cases[] = {
      {"defaults", [](auto&) {}, CSIZE | par | CSTOPB | CRTSCTS | CLOCAL | CREAD,
       CS8 | CLOCAL | CREAD, IXON | IXOFF, 0},
      {"odd", [](auto& d) { d.SetParity(ptODD); }, par, PARENB | PARODD, 0, 0},
      {"even", [](auto& d) { d.SetParity(ptEVEN); }, par, PARENB, 0, 0},
      {"mark", [](auto& d) { d.SetParity(ptMARK); }, par, PARENB | PARODD | CMSPAR, 0, 0},
      {"space", [](auto& d) { d.SetParity(ptSPACE); }, par, PARENB | CMSPAR, 0, 0},
      {"5 bits", [](auto& d) { d.SetDataBits(db5BITS); }, CSIZE, CS5, 0, 0},
      {"6 bits", [](auto& d) { d.SetDataBits(db6BITS); }, CSIZE, CS6, 0, 0},
      {"7 bits", [](auto& d) { d.SetDataBits(db7BITS); }, CSIZE, CS7, 0, 0},
      {"1.5 stop bits", [](auto& d) { d.SetStopBits(sb1HALFBITS); }, CSTOPB, CSTOPB, 0, 0},
      {"2 stop bits", [](auto& d) { d.SetStopBits(sb2BITS); }, CSTOPB, CSTOPB, 0, 0},
      {"rts/cts", [](auto& d) { d.SetHwFlow(hfRTSCTS); }, CRTSCTS, CRTSCTS, 0, 0},
      {"rts off", [](auto& d) { d.SetHwFlow(hfNONE); }, CRTSCTS, 0, 0, 0},
      {"xon/xoff", [](auto& d) { d.SetSwFlow(sfXONXOFF); }, 0, 0, IXON | IXOFF, IXON | IXOFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSerialPortDriver d;
    c.set(d);
    termios t{};
    // Start from a cooked terminal with every flag the driver must clear.
    t.c_iflag = ICRNL | INLCR | IGNCR | INPCK | IGNPAR | PARMRK | ISTRIP | IXON | IXANY | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    t.c_cflag = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 5;
    // MakeLineTermios works on a termios value alone, so the whole mapping is checked without a
    // device.
    MakeLineTermios(d, t);
    EXPECT_EQ(t.c_cflag & c.cMask, c.cWant);
    EXPECT_EQ(t.c_iflag & c.iMask, c.iWant);
    EXPECT_EQ(
        t.c_iflag & (ICRNL | INLCR | IGNCR | INPCK | IGNPAR | PARMRK | ISTRIP | IXANY | BRKINT),
        0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    // VMIN and VTIME of 0 make a read return at once with whatever is queued, so a tick never
    // blocks.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    // The XON and XOFF characters, 0x11 and 0x13 in ASCII, used by software flow control.
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
  }
}

// What a pty keeps of the settings: raw mode, stop bits, flow control, PARODD and CMSPAR.
TEST_F(Driver, LineSettingsReachTheTty) {
  ASSERT_TRUE(drv.Connect());
  termios t = pty.SlaveTermios();
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | INPCK | IGNPAR | PARMRK | ISTRIP | IXON | IXOFF),
            0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
  // Right after Connect with the defaults: no parity bits, one stop bit, no RTS/CTS.
  EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR | CSTOPB | CRTSCTS), 0u);
  // The default rate of 9600 reaches the slave.
  EXPECT_EQ(pty.SlaveSpeed(), 9600u);

  struct Case {
    const char* name;
    std::function<void(TSerialPortDriver&)> set;
    tcflag_t cMask, cWant, iMask, iWant;
  };
  // PARENB is left out: a pty keeps only PARODD and CMSPAR of the parity bits.
  const tcflag_t par = PARODD | CMSPAR;
  const Case cases[] = {
      {"odd", [](auto& d) { d.SetParity(ptODD); }, par, PARODD, 0, 0},
      {"mark", [](auto& d) { d.SetParity(ptMARK); }, par, PARODD | CMSPAR, 0, 0},
      {"space", [](auto& d) { d.SetParity(ptSPACE); }, par, CMSPAR, 0, 0},
      {"none", [](auto& d) { d.SetParity(ptNONE); }, par, 0, 0, 0},
      {"7 bits", [](auto& d) { d.SetDataBits(db7BITS); }, CSIZE, CS8, 0, 0},  // a pty stays at 8
      {"2 stop bits", [](auto& d) { d.SetStopBits(sb2BITS); }, CSTOPB, CSTOPB, 0, 0},
      {"1 stop bit", [](auto& d) { d.SetStopBits(sb1BITS); }, CSTOPB, 0, 0, 0},
      {"rts/cts", [](auto& d) { d.SetHwFlow(hfRTSCTS); }, CRTSCTS, CRTSCTS, 0, 0},
      {"no hw flow", [](auto& d) { d.SetHwFlow(hfNONE); }, CRTSCTS, 0, 0, 0},
      {"xon/xoff", [](auto& d) { d.SetSwFlow(sfXONXOFF); }, 0, 0, IXON | IXOFF, IXON | IXOFF},
      {"no sw flow", [](auto& d) { d.SetSwFlow(sfNONE); }, 0, 0, IXON | IXOFF, 0},
  };
  // The cases run in order on the same open driver, so settings pile up; each checks only its own
  // field, and the none and off cases undo the earlier ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(drv);
    // ApplyLineSettings returns true on an open port and false on a closed one.
    EXPECT_TRUE(drv.ApplyLineSettings());
    t = pty.SlaveTermios();
    EXPECT_EQ(t.c_cflag & c.cMask, c.cWant);
    EXPECT_EQ(t.c_iflag & c.iMask, c.iWant);
  }
  EXPECT_TRUE(drv.Connected());
}

TEST_F(Driver, ChangingParityDiscardsUnreadInput) {
  ASSERT_TRUE(drv.Connect());
  Feed("stale bytes");
  // Changing parity while open applies it at once and discards the bytes still queued.
  drv.SetParity(ptODD);
  EXPECT_EQ(pty.SlaveTermios().c_cflag & PARODD, tcflag_t(PARODD));
  EXPECT_EQ(InputQueued(pty.SlaveFd()), 0);
  drv.PollTick();
  EXPECT_TRUE(data.empty());
  Feed("fresh");
  drv.PollTick();
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0], "fresh");
}

TEST_F(Driver, EveryRateReachesTheLine) {
  ASSERT_TRUE(drv.Connect());
  // The loop steps through the enum from br110 to br256000, so those values must be consecutive.
  for (int r = br110; r <= br256000; ++r) {
    const auto rate = static_cast<TBaudRate>(r);
    SCOPED_TRACE(BaudRateValueOf(rate));
    drv.SetBaudRate(rate);
    EXPECT_EQ(pty.SlaveSpeed(), BaudRateValueOf(rate));
  }
  // Setting 56000 by value makes the rate custom.
  drv.SetBaudRateValue(56000);
  EXPECT_EQ(drv.BaudRate(), brCustom);
  EXPECT_EQ(pty.SlaveSpeed(), 56000u);
  drv.SetBaudRateValue(31250);
  EXPECT_EQ(pty.SlaveSpeed(), 31250u);
  // B9600 from cfgetospeed shows the table rate is set through the standard speed constant again
  // after a custom one.
  drv.SetBaudRate(br9600);  // a table rate again after a custom one
  EXPECT_EQ(pty.SlaveSpeed(), 9600u);
  const termios t = pty.SlaveTermios();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
}

TEST_F(Driver, CustomRateFromTheStart) {
  drv.SetBaudRateValue(56000);
  ASSERT_TRUE(drv.Connect());
  EXPECT_EQ(pty.SlaveSpeed(), 56000u);
}

TEST_F(Driver, ZeroRateRefusesToConnect) {
  // Rate 0 makes Connect fail and start nothing.
  drv.SetBaudRateValue(0);
  EXPECT_FALSE(drv.Connect());
  EXPECT_FALSE(drv.Connected());
  EXPECT_FALSE(drv.PollTimer()->isActive());
  drv.SetBaudRate(br2400);
  // A successful Connect after switching to 2400 shows the failed attempt released the device.
  EXPECT_TRUE(drv.Connect());  // the failed attempt left nothing locked
}

TEST_F(Driver, WritesOnAClosedPort) {
  const char bytes[] = "abc";
  EXPECT_EQ(drv.SendData(bytes, 3), 0u);
  EXPECT_EQ(drv.SendDataTimed(bytes, 3, 100), 0u);
  EXPECT_FALSE(drv.SendByte('x'));
  // A closed port reports 65535 free output bytes and 0 for every write and modem query.
  EXPECT_EQ(drv.FreeOutputSpace(), 65535);
  EXPECT_FALSE(drv.PurgeBuffers(true, true));
  EXPECT_FALSE(drv.ApplyLineSettings());
  EXPECT_EQ(drv.GetModemLines(), 0u);
}

TEST_F(Driver, WritesReachTheDevice) {
  ASSERT_TRUE(drv.Connect());
  // The length 27 counts the trailing zero byte, which must go out too.
  const std::string frame("              SETUP:GETST\r\0", 27);
  EXPECT_EQ(drv.SendData(frame.data(), 27), 27u);
  EXPECT_TRUE(drv.SendByte(0xFF));
  EXPECT_EQ(pty.ReadFor(30), frame + "\xFF");
  // Once the master has read everything, the whole output buffer is free again.
  EXPECT_EQ(drv.FreeOutputSpace(), drv.OutBufSize());
  // A pty has no modem lines, so a write that asks for them stops at once.
  drv.SetCheckLineStatus(true);
  EXPECT_EQ(drv.SendData("abc", 3), 0u);
}

// Nobody reads the line for a while: the write gives up only once the time-out has passed
// since the last progress, and reports exactly what went out.
TEST_F(Driver, TimedWriteCountsTheTimeoutFromTheLastProgress) {
  ASSERT_TRUE(drv.Connect());
  // 4 MiB is far more than the pty takes in, so the write stalls until the reader makes room.
  const std::string block(4 << 20, 'z');
  using Clock = std::chrono::steady_clock;
  std::atomic<std::size_t> drained{0};
  Clock::time_point firstDrain{};  // taken before the read that first frees room
  std::thread reader([&] {
    // 120 ms of silence first, still within the 400 ms time-out, so the write doesn't give up
    // before the reader starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    char buf[1000];
    // Three reads of up to 1000 bytes each; after them the master is left unread.
    for (int i = 0; i < 3; ++i) {  // a little progress, then silence again
      const auto before = Clock::now();
      const ssize_t n = read(pty.MasterFd(), buf, sizeof buf);
      if (n > 0) {
        // Taking the time before the read that first frees room keeps the 400 ms bound true even
        // if the write resumes before read returns.
        if (drained == 0) firstDrain = before;
        drained += static_cast<std::size_t>(n);
      }
    }
  });
  const std::uint32_t written =
      drv.SendDataTimed(block.data(), static_cast<std::uint32_t>(block.size()), 400);
  const auto end = Clock::now();
  reader.join();
  EXPECT_GT(written, 0u);
  // Only part was written: the write stopped on the time-out, not after the whole block.
  EXPECT_LT(written, block.size());
  ASSERT_GT(drained, 0u);
  // The write went on after the reader made room, so it gave up no sooner than 400 ms later.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(end - firstDrain).count(), 400);
  // What the reader didn't take is still queued on the master; added to what it took, it must
  // equal the count the write reported.
  const std::string rest = pty.ReadFor(50);
  EXPECT_EQ(drained + rest.size(), written);
}

TEST(DriverFunctions, TransferTimeAndRates) {
  struct T {
    std::uint32_t rate, count;
    int ms;
  };
  // The expected values match ten bits per byte, rounded half to even: 100 bytes at 9600 are
  // 104.17 ms, giving 104; at 20000 one byte is 0.5 ms giving 0, three 1.5 giving 2, five 2.5
  // giving 2, seven 3.5 giving 4. Rate 0 gives 0, and 4000000000 bytes at 110 lie far past an int,
  // so the result stops at 2147483647.
  for (const T c :
       {T{9600, 100, 104}, T{20000, 1, 0}, T{20000, 3, 2}, T{20000, 5, 2}, T{20000, 7, 4},
        T{115200, 0, 0}, T{0, 100, 0}, T{110, 4000000000u, 2147483647}}) {
    SCOPED_TRACE(::testing::Message() << c.rate << " " << c.count);
    EXPECT_EQ(TransferTimeMs(c.rate, c.count), c.ms);
  }
  // Indexed by the enum value, so brCustom must be 0 and br256000 must be 15; brCustom maps to 0.
  const std::uint32_t table[] = {0,     110,   300,   600,   1200,  2400,   4800,   9600,
                                 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
  for (int r = brCustom; r <= br256000; ++r) {
    EXPECT_EQ(BaudRateValueOf(static_cast<TBaudRate>(r)), table[r]);
  }
}

TEST(DriverFunctions, PlatformTagAndVersionComeFromTheKernel) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  unsigned major = 0, minor = 0;
  ASSERT_EQ(sscanf(u.release, "%u.%u", &major, &minor), 2);
  // The version packs major and minor as major times 65536 plus minor, so a release of 6.8 gives
  // 393224.
  EXPECT_EQ(GetOsVersion(), major * 65536u + minor);
  EXPECT_EQ(GetPlatformTag(), "WNT");
}

TEST_F(Driver, XonLimitIsAQuarterOfTheInputBuffer) {
  drv.SetInBufSize(8192);
  ASSERT_TRUE(drv.Connect());
  // A quarter of 8192 is 2048.
  EXPECT_EQ(drv.XonLimit(), 2048u);
}

}  // namespace
