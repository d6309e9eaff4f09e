#include "e2e/station_daemons.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "harness/wait_until.h"

extern char** environ;

namespace e2e {

int ConnectLocal(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int ListenLocal(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

int FreeLocalPort() {
  int port = 0;
  int fd = ListenLocal(port);
  if (fd >= 0) close(fd);
  return port;
}

Daemon::Daemon(std::string program, std::vector<std::string> arguments)
    : program_(std::move(program)), arguments_(std::move(arguments)), port_(FreeLocalPort()) {
  listening_ = Spawn();
}

Daemon::~Daemon() {
  CloseControl();
  if (pid_ > 0) {
    kill(pid_, SIGCONT);  // a stalled one too
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

void Daemon::CloseControl() {
  if (control_ >= 0) close(control_);
  control_ = -1;
}

bool Daemon::Spawn() {
  std::vector<std::string> words = {program_, "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
  words.insert(words.end(), arguments_.begin(), arguments_.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  int spawned = posix_spawnp(&pid_, program_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    return false;
  }
  bool exited = false;
  harness::WaitUntil(
      [&] {
        control_ = ConnectLocal(port_);
        exited = control_ < 0 && waitpid(pid_, nullptr, WNOHANG) == pid_;
        return control_ >= 0 || exited;
      },
      std::chrono::seconds(10), std::chrono::milliseconds(20));
  if (exited) pid_ = -1;
  return control_ >= 0;
}

void Daemon::Kill() {
  CloseControl();
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  listening_ = false;
}

void Daemon::Stall() {
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void Daemon::Resume() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

bool Daemon::Restart() {
  Kill();
  listening_ = Spawn();
  return listening_;
}

std::string Daemon::Ask(const std::string& command) {
  if (control_ < 0) return "no connection";
  // The extended answer ("+"): the command's name, "Name: value" lines, then
  // "RPRT n"; so the end of each answer is known.
  std::string line = "+" + command + "\n";
  if (write(control_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
  std::string value, received;
  bool first = true;
  char c = 0;
  pollfd in{control_, POLLIN, 0};
  while (poll(&in, 1, 5000) > 0 && read(control_, &c, 1) == 1) {
    if (c != '\n') {
      received += c;
      continue;
    }
    if (received.rfind("RPRT ", 0) == 0) return value.empty() ? received : value;
    std::size_t colon = received.find(": ");
    if (!first && value.empty() && colon != std::string::npos) value = received.substr(colon + 2);
    first = false;
    received.clear();
  }
  return "";
}

struct CommandRelay::Pair {
  int client = -1, daemon = -1;
  std::string pending;  // the client's line so far
};

CommandRelay::CommandRelay(int daemonPort) : daemonPort_(daemonPort) {
  listener_ = ListenLocal(port_);
  if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe_[0] = wakePipe_[1] = -1;
  thread_ = std::thread([this] { Serve(); });
}

CommandRelay::~CommandRelay() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  thread_.join();
  close(listener_);
  close(wakePipe_[0]);
  close(wakePipe_[1]);
}

void CommandRelay::Wake() { (void)!write(wakePipe_[1], "x", 1); }

int CommandRelay::Sent(const std::string& word) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
    return line.substr(0, line.find(' ')) == word;
  }));
}

std::vector<CommandRelay::Clock::time_point> CommandRelay::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

void CommandRelay::AnswerItself(const std::string& word, const std::string& answer) {
  std::lock_guard lock(mutex_);
  faultWord_ = word;
  faultAnswer_ = answer + "\n";
}

void CommandRelay::AnswerAsTheDaemon() {
  std::lock_guard lock(mutex_);
  faultWord_.clear();
}

void CommandRelay::DropConnections(bool drop) {
  {
    std::lock_guard lock(mutex_);
    dropping_ = drop;
  }
  Wake();
}

bool CommandRelay::Relay(Pair& pair, const char* bytes, std::size_t size) {
  pair.pending.append(bytes, size);
  std::size_t end = 0;
  while ((end = pair.pending.find('\n')) != std::string::npos) {
    std::string line = pair.pending.substr(0, end);
    pair.pending.erase(0, end + 1);
    std::string answer;
    {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
      if (!faultWord_.empty() && line.substr(0, line.find(' ')) == faultWord_) answer = faultAnswer_;
    }
    const std::string& out = answer.empty() ? line + "\n" : answer;
    int to = answer.empty() ? pair.daemon : pair.client;
    if (write(to, out.data(), out.size()) != static_cast<ssize_t>(out.size())) return false;
  }
  return true;
}

void CommandRelay::Serve() {
  std::vector<Pair> pairs;
  auto closeAll = [&] {
    for (const Pair& pair : pairs) {
      close(pair.client);
      close(pair.daemon);
    }
    pairs.clear();
  };
  for (;;) {
    std::vector<pollfd> fds = {{wakePipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (const Pair& pair : pairs) {
      fds.push_back({pair.client, POLLIN, 0});
      fds.push_back({pair.daemon, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    bool dropping = false;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      dropping = dropping_;
    }
    if (fds[0].revents != 0) {
      char drain[16];
      while (read(wakePipe_[0], drain, sizeof drain) > 0) {
      }
    }
    if (dropping) {
      closeAll();
      fds.resize(2);
    }
    std::size_t polled = pairs.size();  // a pair accepted now is polled from the next round on
    if (fds[1].revents & POLLIN) {
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        std::lock_guard lock(mutex_);
        connections_.push_back(Clock::now());
      }
      int daemon = client >= 0 && !dropping ? ConnectLocal(daemonPort_) : -1;
      if (daemon >= 0) {
        pairs.push_back({client, daemon, {}});
      } else if (client >= 0) {
        close(client);
      }
    }
    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < polled; ++i) {
      Pair& pair = pairs[i];
      for (bool fromClient : {true, false}) {
        const pollfd& fd = fds[2 + 2 * i + (fromClient ? 0 : 1)];
        if (fd.revents == 0) continue;
        char buffer[512];
        ssize_t got = read(fd.fd, buffer, sizeof buffer);
        bool passed = got > 0 && (fromClient ? Relay(pair, buffer, static_cast<std::size_t>(got))
                                             : write(pair.client, buffer, static_cast<std::size_t>(got)) == got);
        if (!passed) {
          ended.push_back(i);
          break;
        }
      }
    }
    for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
      close(pairs[*it].client);
      close(pairs[*it].daemon);
      pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(*it));
    }
  }
  closeAll();
}

SilentServer::SilentServer() {
  listener_ = ListenLocal(port_);
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) stopPipe_[0] = stopPipe_[1] = -1;
  thread_ = std::thread([this] { Serve(); });
}

SilentServer::~SilentServer() {
  (void)!write(stopPipe_[1], "x", 1);
  thread_.join();
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

void SilentServer::Serve() {
  std::vector<int> clients;
  for (;;) {
    std::vector<pollfd> fds = {{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (int client : clients) fds.push_back({client, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents != 0) break;
    if (fds[1].revents & POLLIN) {
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        clients.push_back(client);
        ++accepted_;
      }
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      char buffer[256];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        received_ += static_cast<int>(got);
      } else {
        close(fds[i].fd);
        clients.erase(std::find(clients.begin(), clients.end(), fds[i].fd));
      }
    }
  }
  for (int client : clients) close(client);
}

}  // namespace e2e
