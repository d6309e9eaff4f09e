#pragma once
// A line link whose session reports what it learns through an inbox to the
// foreground: what the chat and the cluster have in common. Start builds
// the session around the report function, so the session never knows of
// threads. Foreground only (its routines); the session runs on the link's
// thread.
#include <chrono>
#include <memory>

#include "platform/net/event_inbox.h"
#include "platform/net/line_link.h"

namespace platform {

template <typename Session, typename Event>
class ReportingLink {
 public:
  using Handler = typename EventInbox<Event>::Handler;
  using Report = std::function<void(Event)>;

  // A link running before is stopped first (and waited for).
  template <typename MakeSession>
  void Start(LineLinkSettings settings, std::size_t inboxLimit, Handler handler, MakeSession makeSession) {
    (void)Stop(std::chrono::milliseconds(0));
    link_.reset();
    inbox_ = std::make_shared<EventInbox<Event>>(inboxLimit, std::move(handler));
    std::unique_ptr<Session> session = makeSession(Report([inbox = inbox_](Event event) { inbox->Add(std::move(event)); }));
    session_ = session.get();
    link_ = std::make_unique<LineLink>(std::move(settings), std::move(session));
    link_->Start();
  }

  // Nothing the session reports afterwards reaches the handler. Waits at
  // most wait; true when no thread of the link runs any more.
  bool Stop(std::chrono::milliseconds wait) {
    if (inbox_) inbox_->Close();
    if (link_ == nullptr || !link_->Stop(wait)) return link_ == nullptr;
    link_.reset();  // joined: nothing of it is left
    session_ = nullptr;
    return true;
  }
  bool ThreadJoined() const { return link_ == nullptr || !link_->ThreadRunning(); }
  // Started and not stopped.
  bool Started() const { return link_ != nullptr; }
  // A command for the session on the link's thread; false while not connected.
  template <typename Command>
  bool Submit(Command command) {
    if (!link_) return false;
    Session* session = session_;  // owned by the link, which runs the command
    return link_->Submit([session, command](LineWriter& out) { command(*session, out); });
  }

 private:
  std::shared_ptr<EventInbox<Event>> inbox_;
  Session* session_ = nullptr;
  std::unique_ptr<LineLink> link_;
};

}  // namespace platform
