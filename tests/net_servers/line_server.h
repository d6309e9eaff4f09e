#pragma once
// A TCP server of line-oriented text on 127.0.0.1, on a port of the
// system's choice, for the test servers of the chat and the DX cluster.
// One thread serves every client; what a subclass does with a client's
// lines runs on it, under the server's mutex, as do the test's calls. The
// test can kill it (every connection gone at once, as a crash), start it
// again on the same port, make it mute (it accepts and never answers) or
// have it send anything at all.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace net_servers {

class LineServer {
 public:
  LineServer();
  virtual ~LineServer();
  LineServer(const LineServer&) = delete;
  LineServer& operator=(const LineServer&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  bool Listening() const { return listener_ >= 0; }
  // Every connection and the listener gone at once.
  void Kill();
  // Listening again on the same port.
  bool Restart();
  // Accepts connections but never writes a byte (nor reads a line).
  void SetMute(bool mute);
  // Bytes as they are, to every client that is logged in.
  void SendToAll(std::string_view bytes);
  // Connections accepted so far, and open now.
  int Accepted() const { return accepted_.load(); }
  int Connected();

 protected:
  struct Client {
    int fd = -1;
    std::string pending;   // bytes of a line not ended yet
    int state = 0;         // the subclass's
    std::string call;      // who it is, once known
    bool loggedIn = false;
    bool closing = false;  // close after what was sent
  };
  // Under the mutex, on the server's thread.
  virtual void Greet(Client& client) = 0;
  virtual void Line(Client& client, const std::string& line) = 0;
  void Send(Client& client, std::string_view bytes);
  template <typename Visit>
  void ForEachClient(Visit visit) {
    for (Client& client : clients_) {
      if (client.fd >= 0) visit(client);
    }
  }
  // The server's thread, started by a subclass's constructor when it is
  // whole (the thread calls its Greet and Line), and stopped by its
  // destructor first.
  void StartServing();
  void Shutdown();
  std::recursive_mutex mutex_;

 private:
  bool Listen();
  void Serve();
  void Accept();
  void Read(Client& client);
  void Drop(Client& client);

  int listener_ = -1;
  int port_ = 0;
  int wakePipe_[2] = {-1, -1};
  bool mute_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::vector<Client> clients_;
  std::thread thread_;
};

// "2130": the time of day in UTC as the servers stamp their lines.
std::string UtcHourMinute();

}  // namespace net_servers
