// NotificationCenter: the named notifications of one client (the phone's notification centre).
// Posting is synchronous on the posting thread; observers are called in registration order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace plat {

struct Notification {
  std::string name;
  const void* object = nullptr;  // the sender, compared by address only
  nlohmann::ordered_json userInfo;
};

class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

 private:
  struct Registry;

 public:
  // Keeps an observer registered while it lives (move-only). Destroying it, or reset(),
  // removes the observer; from then on no further call of it starts. Outliving the centre is
  // harmless.
  class Observer {
   public:
    Observer() noexcept = default;
    ~Observer() { reset(); }
    Observer(Observer&& other) noexcept;
    Observer& operator=(Observer&& other) noexcept;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    void reset();
    bool isActive() const noexcept { return id_ != 0; }

   private:
    friend class NotificationCenter;
    Observer(std::weak_ptr<Registry> registry, uint64_t id) noexcept
        : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    uint64_t id_ = 0;
  };

  NotificationCenter();
  ~NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // The current context's centre.
  static NotificationCenter& defaultCenter();

  // `callback` gets notifications called `name` (every notification when empty) whose sender
  // is `object` (any sender when null). Any thread.
  [[nodiscard]] Observer addObserver(std::string name, Callback callback, const void* object = nullptr);

  // Calls the observers registered when the post starts that are still registered when their
  // turn comes. Observers may add and remove observers, themselves included. Any thread.
  void post(std::string name, const void* object = nullptr, nlohmann::ordered_json userInfo = {});

 private:
  std::shared_ptr<Registry> registry_;
};

}  // namespace plat
