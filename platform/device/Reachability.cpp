/*
 * Tracks network reachability and tells watchers when it changes. startNotifier stores a shared
 * callback under a new id and returns a Notifier, whose reset removes that id through a weak owner
 * pointer. setNetwork records a changed status and posts the fan-out to the main run loop, where
 * each callback runs outside the lock and a notification centre post follows.
 */
#include "device/Reachability.h"

#include <algorithm>
#include <utility>

#include "foundation/AppContext.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "net/NetAddress.h"

namespace plat {
namespace {

Reachability::Status machineStatus() {
  const auto interfaces = net::listInterfaces();
  // Any interface that is up counts as WiFi; no interface up gives None.
  const bool up =
      std::any_of(interfaces.begin(), interfaces.end(), [](const net::Interface& i) { return i.up; });
  return up ? Reachability::Status::WiFi : Reachability::Status::None;
}

}  // namespace

Reachability::Notifier::Notifier(Notifier&& other) noexcept
    : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {}

Reachability::Notifier& Reachability::Notifier::operator=(Notifier&& other) noexcept {
  if (this != &other) {
    // The notifier's own registration is dropped before it takes the other's.
    reset();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Reachability::Notifier::reset() {
  // When the owner is gone or the id is 0 there is nothing to remove, and the fields are still
  // cleared.
  if (const auto owner = owner_.lock(); owner && id_ != 0) owner->remove(id_);
  owner_.reset();
  id_ = 0;
}

std::shared_ptr<Reachability> Reachability::shared() {
  return AppContext::current().singleton<Reachability>();
}

Reachability::Reachability() : context_(AppContext::current()), status_(machineStatus()) {}

Reachability::Status Reachability::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

Reachability::Notifier Reachability::startNotifier(const std::string& host, Callback callback) {
  std::lock_guard lock(mutex_);
  const uint64_t id = nextId_++;
  watchers_.emplace(id, std::make_shared<Callback>(std::move(callback)));
  // Hosts are appended on every start, duplicates included, and are not dropped by remove().
  watchedHosts_.push_back(host);
  return Notifier(weak_from_this(), id);
}

std::vector<std::string> Reachability::watchedHosts() const {
  std::lock_guard lock(mutex_);
  return watchedHosts_;
}

void Reachability::setNetwork(Status status) {
  {
    std::lock_guard lock(mutex_);
    // Setting the same status posts nothing, so watchers hear only real changes.
    if (status_ == status) return;
    status_ = status;
  }
  // The weak pointer keeps a queued fan-out from touching a destroyed Reachability.
  context_.mainRunLoop().post([weak = weak_from_this(), status] {
    if (const auto self = weak.lock()) self->notifyWatchers(status);
  });
}

void Reachability::remove(uint64_t id) {
  // Declared before the lock, so it is destroyed after the lock is released; a callback whose
  // destruction re-enters this object cannot deadlock.
  std::shared_ptr<Callback> removed;  // released outside the lock
  std::lock_guard lock(mutex_);
  if (const auto found = watchers_.find(id); found != watchers_.end()) {
    removed = std::move(found->second);
    watchers_.erase(found);
  }
}

void Reachability::notifyWatchers(Status status) {
  // Copying the ids first lets callbacks add or remove watchers while the loop runs.
  std::vector<uint64_t> ids;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, callback] : watchers_) ids.push_back(id);
  }
  for (const uint64_t id : ids) {
    std::shared_ptr<Callback> callback;
    {
      std::lock_guard lock(mutex_);
      const auto found = watchers_.find(id);
      // A watcher removed by an earlier callback is skipped.
      if (found == watchers_.end()) continue;
      // The shared copy keeps the callback alive while it runs without the lock, even if it
      // removes itself.
      callback = found->second;
    }
    (*callback)(status);
  }
  // Posted once, after every watcher has been called.
  context_.notificationCenter().post(kReachabilityChangedNotification, this);
}

}  // namespace plat
