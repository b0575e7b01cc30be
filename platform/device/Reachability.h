// Reachability: whether the network can be reached, and how (one per AppContext). It starts
// from the machine's interfaces; tests change it with setNetwork(), and watchers hear of each
// change on the main run loop. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class AppContext;

// Posted on the context's notification centre, with the reachability as sender, on each change.
inline constexpr char kReachabilityChangedNotification[] = "kReachabilityChangedNotification";

class Reachability : public std::enable_shared_from_this<Reachability> {
 public:
  enum class Status { None, WiFi, Cellular };
  using Callback = std::function<void(Status)>;

  // Keeps a watcher registered while it lives (move-only); from its end on, no further call of
  // it starts. Outliving the reachability is harmless.
  class Notifier {
   public:
    Notifier() noexcept = default;
    ~Notifier() { reset(); }
    Notifier(Notifier&& other) noexcept;
    Notifier& operator=(Notifier&& other) noexcept;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    void reset();
    bool isActive() const noexcept { return id_ != 0; }

   private:
    friend class Reachability;
    Notifier(std::weak_ptr<Reachability> owner, uint64_t id) noexcept : owner_(std::move(owner)), id_(id) {}

    std::weak_ptr<Reachability> owner_;
    uint64_t id_ = 0;
  };

  // The current context's reachability.
  [[nodiscard]] static std::shared_ptr<Reachability> shared();

  // Any interface of the machine that is up counts as Wi-Fi, the loopback one included: the
  // servers a test or a local run talks to are on loopback, and they are reachable.
  Reachability();
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  Status status() const;
  bool isWiFiReachable() const { return status() == Status::WiFi; }
  bool isCellularReachable() const { return status() == Status::Cellular; }
  bool isInternetReachable() const { return status() != Status::None; }

  // `callback` gets the new status on the main run loop after every change, while the result
  // lives. `host` is only recorded: every host shares the device's one network.
  [[nodiscard]] Notifier startNotifier(const std::string& host, Callback callback);
  // The hosts of the watchers started so far, in order.
  std::vector<std::string> watchedHosts() const;

  // Test side: the device's network becomes `status`; nothing is told when it stays the same.
  void setNetwork(Status status);

 private:
  void remove(uint64_t id);
  // On the main run loop: the watchers registered now that are still registered at their turn.
  void notifyWatchers(Status status);

  AppContext& context_;
  mutable std::mutex mutex_;
  Status status_;
  std::map<uint64_t, std::shared_ptr<Callback>> watchers_;
  uint64_t nextId_ = 1;
  std::vector<std::string> watchedHosts_;
};

}  // namespace plat
