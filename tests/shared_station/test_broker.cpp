/*
 * Runs mosquitto as a child process out of a temporary directory that holds its configuration, log
 * and saved data. Start writes the configuration, forks and polls the port until a connection
 * succeeds or the child ends. A pid_ above zero means a child is running; Stop and Kill signal it
 * and reap it through Wait, which resets pid_. Directory and port outlast a stop, so the next
 * Start finds the saved data at the same address.
 */
#include "shared_station/test_broker.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/wait_until.h"

namespace shared_station::testing {
namespace {

using namespace std::chrono_literals;

// Empty when no candidate is executable; Installed and Start both rely on that.
std::string MosquittoPath() {
  for (const char* candidate : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"}) {
    if (access(candidate, X_OK) == 0) return candidate;
  }
  return {};
}

// A port nobody listens on now (the broker may still lose a race for it;
// Start then tries another).
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

TestBroker::TestBroker() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-broker-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself. On failure directory_ stays empty and Start
  // returns false.
  directory_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

TestBroker::~TestBroker() {
  // The broker must be gone before its directory is removed, or it could still write there.
  Kill();
  std::error_code ignored;
  if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
}

bool TestBroker::Installed() { return !MosquittoPath().empty(); }

// Takes effect at the next Start, which writes the configuration anew.
void TestBroker::AddConfig(const std::string& lines) { extra_ += lines + "\n"; }

std::string TestBroker::Address() const { return "mqtt://127.0.0.1:" + std::to_string(port_); }

std::string TestBroker::Log() const {
  std::ifstream in(directory_ + "/mosquitto.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TestBroker::Start() {
  if (Running() || directory_.empty()) return Running();
  std::string binary = MosquittoPath();
  if (binary.empty()) return false;
  bool firstStart = port_ == 0;
  // Only a first start may try other ports. Later the positions already hold the address, so the
  // port must stay.
  for (int attempt = 0; attempt < (firstStart ? 5 : 1); ++attempt) {
    if (firstStart) port_ = FreePort();
    std::string config = directory_ + "/mosquitto.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fork.
    std::ofstream(config, std::ios::trunc)
        << "listener " << port_ << " 127.0.0.1\n"
        << "allow_anonymous true\n"
        << "persistence true\n"
        << "persistence_location " << directory_ << "/\n"
        // As the README asks of a station's broker: no message is dropped
        // for a position that joins late or comes back.
        << "max_queued_messages 0\n"
        << "log_dest file " << directory_ << "/mosquitto.log\n"
        << (getenv("ZENTCLOG_BROKER_DEBUG") ? "log_type all\n" : "log_type error\nlog_type warning\nlog_type notice\n")
        << (geteuid() == 0 ? "user root\n" : "") << extra_;
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execl(binary.c_str(), binary.c_str(), "-c", config.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit skips the exit handlers inherited from the test
      // process.
      _exit(127);
    }
    pid_ = pid;
    bool accepts = false;
    harness::WaitUntil([&] {
      accepts = Accepts(port_);
      // Notices a child that ended early, for example because the port was taken, without waiting
      // out the ten seconds, and reaps it.
      if (!accepts && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
      return accepts || pid_ < 0;
    }, 10s);
    if (accepts) return true;
    if (pid_ > 0) Kill();
  }
  return false;
}

void TestBroker::Wait() {
  if (pid_ <= 0) return;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

void TestBroker::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  Wait();
}

void TestBroker::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

bool RunIn(const std::string& directory, const std::string& command) {
  // The braces make the redirection cover every command in the line, not just the last.
  std::string line = "cd '" + directory + "' && { " + command + "; } >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

}  // namespace shared_station::testing
