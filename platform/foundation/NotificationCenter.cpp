/*
 * Keeps observers as shared entries in a Registry that the centre owns; each Observer reaches it
 * only through a weak_ptr, so an Observer that outlives the centre finds nothing to remove. post
 * copies the matching entries under the mutex and calls them after releasing it, which lets
 * callbacks add or remove observers. The per-entry removed flag stops the call to an entry that
 * was removed after the copy was taken.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "foundation/AppContext.h"

namespace plat {

struct NotificationCenter::Registry {
  struct Entry {
    uint64_t id;
    std::string name;
    const void* object;
    Callback callback;
    std::atomic<bool> removed{false};
  };

  void remove(uint64_t id) {
    // Declared before the lock so that, when this is the last reference, the entry and its
    // callback are destroyed after the mutex is released.
    std::shared_ptr<Entry> entry;  // a delivery in progress may still hold it
    std::lock_guard lock(mutex);
    auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
    if (found == entries.end()) return;
    entry = std::move(*found);
    entry->removed = true;
    entries.erase(found);
  }

  std::mutex mutex;
  std::vector<std::shared_ptr<Entry>> entries;
  uint64_t nextId = 1;
};

NotificationCenter::Observer::Observer(Observer&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

NotificationCenter::Observer& NotificationCenter::Observer::operator=(Observer&& other) noexcept {
  if (this != &other) {
    reset();
    registry_ = std::move(other.registry_);
    // Zeroing the source's id makes it inactive, so its destructor removes nothing.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void NotificationCenter::Observer::reset() {
  if (id_ == 0) return;
  if (std::shared_ptr<Registry> registry = registry_.lock()) registry->remove(id_);
  registry_.reset();
  id_ = 0;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() { return AppContext::current().notificationCenter(); }

NotificationCenter::Observer NotificationCenter::addObserver(std::string name, Callback callback,
                                                             const void* object) {
  auto entry = std::make_shared<Registry::Entry>();
  entry->name = std::move(name);
  entry->object = object;
  entry->callback = std::move(callback);
  std::lock_guard lock(registry_->mutex);
  // Ids start at 1 because an id of 0 marks an inactive Observer.
  entry->id = registry_->nextId++;
  registry_->entries.push_back(entry);
  return Observer(registry_, entry->id);
}

void NotificationCenter::post(std::string name, const void* object, nlohmann::ordered_json userInfo) {
  const Notification notification{std::move(name), object, std::move(userInfo)};
  std::vector<std::shared_ptr<Registry::Entry>> matching;
  {
    std::lock_guard lock(registry_->mutex);
    for (const auto& entry : registry_->entries) {
      // An empty registered name matches every notification, and a null registered object matches
      // any sender.
      if (!entry->name.empty() && entry->name != notification.name) continue;
      if (entry->object && entry->object != object) continue;
      matching.push_back(entry);
    }
  }
  for (const auto& entry : matching) {
    // The flag is checked just before each call, so removing a later entry from inside an earlier
    // callback prevents that later call in this same post.
    if (!entry->removed) entry->callback(notification);
  }
}

}  // namespace plat
