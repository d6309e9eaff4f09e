/*
 * Keeps a second process that holds copies of the keying devices' descriptors and releases the
 * lines when the logger's end of a socket pair closes. GuardLine and UnguardLine turn into one
 * Message, which Send passes across the pair; the child's loop in GuardianMain stores it in a
 * table indexed by slot. The two sides share no memory after the fork, so the socket carries
 * everything the child learns. StartKeyingGuardian has to succeed first, since until then Send
 * drops what it is given.
 */
#include "platform/keying_guardian.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/ppdev.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/devices/trace_format.h"
#include "platform/notices.h"

namespace platform {
namespace {

constexpr int SlotCount = 7;  // COM1..COM4, LPT1..LPT3
// The first number after standard input, output and error, so everything from 4 up can be closed
// as one range.
constexpr int GuardianSocket = 3;

// One message of the socket pair: a device to hold (its descriptor rides
// along) or, with kind 0, one to let go.
struct Message {
  int32_t slot;
  int32_t kind;  // GuardedKind, or 0
  uint16_t keyingRegister;
  uint8_t releasedValue;
};

std::atomic<int> loggerEnd{-1};
std::atomic<int> guardianPid{0};
std::atomic<bool> goneTold{false};

// ---- The guardian process. Everything below up to the logger's side runs
// ---- in the forked child and is async-signal-safe: no allocation, no lock.

struct Held {
  int fd = -1;
  int32_t kind = 0;
  uint16_t keyingRegister = 0;
  uint8_t releasedValue = 0;
};

void Release(const Held& line) {
  switch (static_cast<GuardedKind>(line.kind)) {
    case GuardedKind::Serial: {
      int lines = TIOCM_DTR | TIOCM_RTS;
      ioctl(line.fd, TIOCMBIC, &lines);
      break;
    }
    case GuardedKind::Parallel: {
      // Key up (SELECT IN set), PTT receive (AUTO FEED set), STROBE idle;
      // INIT as it is.
      unsigned char control = 0x0C;
      // If this read fails, the preset 0x0C stands. A register of 0x05 becomes (0x05 | 0x0A) &
      // ~0x01 = 0x0E: INIT (0x04) keeps its state and STROBE (0x01) is cleared.
      ioctl(line.fd, PPRCONTROL, &control);
      control = static_cast<unsigned char>((control | 0x08 | 0x02) & ~0x01);
      ioctl(line.fd, PPWCONTROL, &control);
      break;
    }
    case GuardedKind::Trace: {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      char text[TraceLineSize];
      std::size_t length = FormatTraceLine(text, static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec,
                                           line.keyingRegister, line.releasedValue, " guardian");
      ssize_t written = write(line.fd, text, length);
      (void)written;
      break;
    }
  }
}

// Its own session, no terminal, no other descriptor, no capability, deaf
// to the signals that end a program in order.
void BecomeGuardian(int socket) {
  setsid();
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int s : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGUSR1, SIGUSR2, SIGWINCH,
                SIGXFSZ}) {
    sigaction(s, &ignore, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  if (socket != GuardianSocket) {
    dup2(socket, GuardianSocket);
    close(socket);
  }
  int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  // If one of the descriptors 0 to 2 was closed, open may have returned that very number; it is
  // then left in place, and the close below skips it too.
  for (int fd = 0; fd < GuardianSocket; ++fd) {
    if (null >= 0 && null != fd) dup2(null, fd);
  }
  if (null > GuardianSocket) close(null);
  if (syscall(SYS_close_range, GuardianSocket + 1, ~0U, 0) != 0) {
    for (int fd = GuardianSocket + 1; fd < 4096; ++fd) close(fd);
  }

  prctl(PR_SET_NAME, "zentclog-guard");
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct nothing[_LINUX_CAPABILITY_U32S_3] = {};
  syscall(SYS_capset, &header, nothing);
}

[[noreturn]] void GuardianMain(int socket) {
  BecomeGuardian(socket);
  Held held[SlotCount];
  for (;;) {
    Message message{};
    iovec part{&message, sizeof message};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got = recvmsg(GuardianSocket, &header, MSG_CMSG_CLOEXEC);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the logger is gone
    int fd = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(&fd, CMSG_DATA(c), sizeof fd);
    }
    if (got != sizeof message || message.slot < 0 || message.slot >= SlotCount) {
      // A descriptor that came with a refused message is already open in this process, so it must
      // be closed or it would leak.
      if (fd >= 0) close(fd);
      continue;
    }
    Held& line = held[message.slot];
    // A replaced or withdrawn device is closed without Release, so taking it back writes nothing
    // to its lines.
    if (line.fd >= 0) close(line.fd);
    line = Held{};
    if (message.kind != 0 && fd >= 0) {
      line = Held{fd, message.kind, message.keyingRegister, message.releasedValue};
    } else if (fd >= 0) {
      close(fd);
    }
  }
  for (const Held& line : held) {
    if (line.fd >= 0) Release(line);
  }
  // _exit skips the exit handlers and the stdio buffers copied from the logger by the fork.
  _exit(0);
}

// ---- The logger's side.

void Send(const Message& message, int fd) {
  int socket = loggerEnd.load();
  if (socket < 0) return;
  iovec part{const_cast<Message*>(&message), sizeof message};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  if (fd >= 0) {
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&header);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
  }
  ssize_t sent;
  do {
    // MSG_DONTWAIT keeps a full socket from blocking the caller, and MSG_NOSIGNAL turns a closed
    // peer into EPIPE instead of SIGPIPE.
    sent = sendmsg(socket, &header, MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  // The exchange runs only after a failed send, so the notice appears once however many sends
  // fail.
  if (sent == static_cast<ssize_t>(sizeof message) || goneTold.exchange(true)) return;
  PostNotice(std::string("The keying guardian has gone (") + std::strerror(errno) +
             "): a killed program may leave the transmitter keyed");
}

}  // namespace

bool StartKeyingGuardian(std::string& whyNot) {
  if (loggerEnd.load() >= 0) return true;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    whyNot = std::strerror(errno);
    return false;
  }
  pid_t pid = fork();
  if (pid < 0) {
    whyNot = std::strerror(errno);
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  if (pid == 0) {
    // While the child kept a copy of the logger's end, its recvmsg could not see the pair close.
    close(ends[0]);
    GuardianMain(ends[1]);
  }
  // Without its own copy of the guardian's end, the logger gets an error from sendmsg once the
  // guardian is gone.
  close(ends[1]);
  loggerEnd = ends[0];
  guardianPid = pid;
  return true;
}

bool KeyingGuardianRunning() { return loggerEnd.load() >= 0; }

int KeyingGuardianProcess() { return guardianPid.load(); }

void GuardLine(int slot, const GuardedLine& line) {
  // Nothing to hand over still has to clear the slot, or the guardian would keep the previous
  // device and release it later.
  if (line.fd < 0) {
    UnguardLine(slot);
    return;
  }
  Send(Message{slot, static_cast<int32_t>(line.kind), line.keyingRegister, line.releasedValue}, line.fd);
}

void UnguardLine(int slot) { Send(Message{slot, 0, 0, 0}, -1); }

}  // namespace platform
