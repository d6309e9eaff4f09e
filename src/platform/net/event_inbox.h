#pragma once
// What a client thread learned, on its way to the foreground. Items wait
// under the inbox's mutex, and the first one since the foreground last
// took them posts one foreground event that takes them all: a server that
// floods costs the foreground one event per wait for a key, not one per
// line. The inbox holds at most limit items; past that the oldest go, and
// the handler is told how many went.
//
// After Close nothing more reaches the handler, not even what was posted
// before. The mutex is let go before the event is posted, and nothing is
// locked under it.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foreground_events.h"

namespace platform {

template <typename Item>
class EventInbox {
 public:
  // Runs on the foreground with the items in the order they came.
  using Handler = std::function<void(std::vector<Item>& items, std::size_t dropped)>;

  EventInbox(std::size_t limit, Handler handler) : state_(std::make_shared<State>()) {
    state_->limit = limit;
    state_->handler = std::move(handler);
  }

  // Any thread.
  void Add(Item item) {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->closed) return;
      state_->items.push_back(std::move(item));
      if (state_->items.size() > state_->limit) {
        state_->items.pop_front();
        ++state_->dropped;
      }
      if (state_->posted) return;
      state_->posted = true;
    }
    PostForegroundEvent([state = state_] { Drain(*state); });
  }

  void Close() {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->items.clear();
  }

 private:
  struct State {
    std::mutex mutex;
    std::deque<Item> items;
    std::size_t limit = 0;
    std::size_t dropped = 0;
    bool posted = false;
    bool closed = false;
    Handler handler;
  };

  static void Drain(State& state) {
    std::vector<Item> items;
    std::size_t dropped = 0;
    {
      std::lock_guard lock(state.mutex);
      state.posted = false;
      if (state.closed) return;
      items.assign(std::make_move_iterator(state.items.begin()), std::make_move_iterator(state.items.end()));
      state.items.clear();
      dropped = std::exchange(state.dropped, 0);
    }
    if (!items.empty() || dropped != 0) state.handler(items, dropped);
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
