// The broker link over libmosquitto. The network thread is our own: it runs
// mosquitto_loop, connects and reconnects, and so knows of every failed
// attempt (the library's own thread gives up when the first connect fails).
// Publishing from the foreground only queues the packet and wakes the loop.
//
//   start -> connecting -> connected -> (lost) -> waiting -> connecting ...
//                      \-> (failed) -> waiting (1, 2, 4 s) -/
#include <mosquitto.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "platform/thread_name.h"
#include "shared_station/broker_link.h"
#include "shared_station/tls_reasons.h"

namespace shared_station {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int KeepAliveSeconds = 10;
constexpr int LoopTimeoutMilliseconds = 250;
constexpr milliseconds FirstRetryDelay{1000};
constexpr milliseconds LongestRetryDelay{4000};
constexpr milliseconds GoodbyeTime{300};

void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

class MosquittoLink final : public BrokerLink {
 public:
  MosquittoLink(BrokerSettings settings, std::string clientId)
      : settings_(std::move(settings)), clientId_(std::move(clientId)) {}
  ~MosquittoLink() override { Stop(milliseconds(0)); }

  void Start(LinkCallbacks callbacks, LinkWill will) override {
    InitLibrary();
    callbacks_ = std::move(callbacks);
    mosq_ = mosquitto_new(clientId_.c_str(), false, this);
    if (mosq_ == nullptr) {
      if (callbacks_.disconnected) callbacks_.disconnected(false, "the MQTT client could not be made");
      return;
    }
    mosquitto_threaded_set(mosq_, true);
    mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
    if (!settings_.user.empty()) mosquitto_username_pw_set(mosq_, settings_.user.c_str(), settings_.password.c_str());
    if (settings_.tls) {
      int rc = settings_.caFile.empty()
                   ? mosquitto_int_option(mosq_, MOSQ_OPT_TLS_USE_OS_CERTS, 1)
                   : mosquitto_tls_set(mosq_, settings_.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
      if (rc != MOSQ_ERR_SUCCESS) setupProblem_ = "TLS: " + settings_.caFile + ": " + mosquitto_strerror(rc);
    }
    if (!will.topic.empty()) {
      mosquitto_will_set(mosq_, will.topic.c_str(), static_cast<int>(will.payload.size()), will.payload.data(), 1, true);
    }
    mosquitto_connect_with_flags_callback_set(mosq_, &MosquittoLink::OnConnect);
    mosquitto_disconnect_callback_set(mosq_, &MosquittoLink::OnDisconnect);
    mosquitto_message_callback_set(mosq_, &MosquittoLink::OnMessage);
    mosquitto_publish_callback_set(mosq_, &MosquittoLink::OnPublish);
    if (settings_.tls) mosquitto_log_callback_set(mosq_, &MosquittoLink::OnLog);
    thread_ = std::thread([this] {
      platform::NameThisThread("broker");
      Run();
    });
  }

  void Subscribe(const std::string& filter) override {
    if (mosq_ != nullptr && !stopped_) mosquitto_subscribe(mosq_, nullptr, filter.c_str(), 1);
  }

  bool Publish(const std::string& topic, std::string_view payload, bool retain) override {
    if (mosq_ == nullptr || stopped_ || !connected_) return false;
    int mid = 0;
    int rc = mosquitto_publish(mosq_, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, retain);
    if (rc != MOSQ_ERR_SUCCESS) return false;
    std::lock_guard lock(mutex_);
    // The acknowledgement may have come before we knew the message's id.
    if (earlyAcks_.erase(mid) == 0) outstanding_.insert(mid);
    return true;
  }

  void Stop(milliseconds grace) override {
    if (!thread_.joinable()) {
      Destroy();
      return;
    }
    {
      std::unique_lock lock(mutex_);
      changed_.wait_for(lock, grace, [&] { return outstanding_.empty() || !connected_; });
      stopping_ = true;
    }
    stopped_ = true;
    changed_.notify_all();
    if (connected_) mosquitto_disconnect(mosq_);
    thread_.join();
    Destroy();
  }

 private:
  void Destroy() {
    if (mosq_ != nullptr) mosquitto_destroy(mosq_);
    mosq_ = nullptr;
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
  }

  // Waits the delay unless the link stops meanwhile.
  void Wait(milliseconds delay) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, delay, [&] { return stopping_; });
  }

  void Report(bool refused, const std::string& reason) {
    if (callbacks_.disconnected) callbacks_.disconnected(refused, reason);
  }

  void Run() {
    milliseconds delay = FirstRetryDelay;
    bool attempted = false;
    bool socket = false;
    while (!Stopping()) {
      if (!socket) {
        if (!setupProblem_.empty()) {
          Report(true, setupProblem_);
          Wait(LongestRetryDelay);
          continue;
        }
        refusal_.clear();
        tlsProblem_.clear();
        int rc = attempted ? mosquitto_reconnect_async(mosq_)
                           : mosquitto_connect_async(mosq_, settings_.host.c_str(), settings_.port, KeepAliveSeconds);
        attempted = true;
        if (rc != MOSQ_ERR_SUCCESS) {
          if (!tlsProblem_.empty()) {
            Report(true, tlsProblem_);
          } else {
            Report(false, rc == MOSQ_ERR_ERRNO ? std::strerror(errno) : mosquitto_strerror(rc));
          }
          Wait(delay);
          delay = std::min(delay * 2, LongestRetryDelay);
          continue;
        }
        socket = true;
      }
      int rc = mosquitto_loop(mosq_, LoopTimeoutMilliseconds, 1);
      if (callbacks_.batchDone) callbacks_.batchDone();
      if (rc == MOSQ_ERR_SUCCESS) {
        if (connected_) delay = FirstRetryDelay;
        continue;
      }
      int error = errno;
      connected_ = false;
      socket = false;
      if (Stopping()) break;
      if (!refusal_.empty()) {
        Report(true, refusal_);
      } else if (!tlsProblem_.empty()) {
        Report(true, tlsProblem_);
      } else {
        Report(false, rc == MOSQ_ERR_ERRNO ? std::strerror(error) : mosquitto_strerror(rc));
      }
      Wait(delay);
      delay = std::min(delay * 2, LongestRetryDelay);
    }
    // The goodbye goes out before the socket closes.
    auto until = Clock::now() + GoodbyeTime;
    while (socket && Clock::now() < until && mosquitto_loop(mosq_, 50, 1) == MOSQ_ERR_SUCCESS) {
    }
    connected_ = false;
  }

  static void OnConnect(mosquitto*, void* object, int rc, int) {
    auto* self = static_cast<MosquittoLink*>(object);
    if (rc != 0) {
      self->refusal_ = mosquitto_connack_string(rc);
      return;
    }
    self->connected_ = true;
    if (self->callbacks_.connected && !self->stopped_) self->callbacks_.connected();
  }

  // libmosquitto says why TLS failed only in its log, while the failed
  // session is still there to be asked how its certificate check ended.
  static void OnLog(mosquitto* mosq, void* object, int level, const char* text) {
    auto* self = static_cast<MosquittoLink*>(object);
    if (level != MOSQ_LOG_ERR || text == nullptr || !self->tlsProblem_.empty()) return;
    TlsFailure failure;
    failure.logLine = text;
    auto* session = static_cast<SSL*>(mosquitto_ssl_get(mosq));
    if (session != nullptr) {
      long verify = SSL_get_verify_result(session);
      failure.verifyResult = verify;
      failure.verifyText = X509_verify_cert_error_string(verify);
    }
    self->tlsProblem_ = TlsReason(failure, self->settings_);
  }

  static void OnDisconnect(mosquitto*, void* object, int) {
    auto* self = static_cast<MosquittoLink*>(object);
    self->connected_ = false;
    self->changed_.notify_all();
  }

  static void OnMessage(mosquitto*, void* object, const mosquitto_message* message) {
    auto* self = static_cast<MosquittoLink*>(object);
    if (self->stopped_ || !self->callbacks_.message || message->topic == nullptr) return;
    std::string_view payload(static_cast<const char*>(message->payload),
                             message->payload == nullptr ? 0 : static_cast<std::size_t>(message->payloadlen));
    self->callbacks_.message(message->topic, payload, message->retain);
  }

  static void OnPublish(mosquitto*, void* object, int mid) {
    auto* self = static_cast<MosquittoLink*>(object);
    {
      std::lock_guard lock(self->mutex_);
      if (self->outstanding_.erase(mid) == 0) self->earlyAcks_.insert(mid);
    }
    self->changed_.notify_all();
  }

  BrokerSettings settings_;
  std::string clientId_;
  mosquitto* mosq_ = nullptr;
  LinkCallbacks callbacks_;
  std::thread thread_;
  std::string setupProblem_;
  std::string refusal_;     // network thread: the broker's answer to the last attempt
  std::string tlsProblem_;  // network thread: why TLS failed in the last attempt

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::set<int> outstanding_;  // published, not yet acknowledged
  std::set<int> earlyAcks_;
  std::atomic<bool> connected_{false};
  std::atomic<bool> stopped_{false};
};

}  // namespace

std::unique_ptr<BrokerLink> MakeMosquittoLink(const BrokerSettings& settings, std::string clientId) {
  return std::make_unique<MosquittoLink>(settings, std::move(clientId));
}

}  // namespace shared_station
