// AppContext: everything one running client owns: its home folder, user defaults,
// notification centre, main run loop, clock and its process-wide singletons. A process
// normally holds one; a test may hold two clients, each with its own home, on one clock.
// AppContext::current() is the context of the running thread; threads started through
// plat::Thread inherit it, and a run loop makes its own context current while it runs.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace plat {

class Clock;
class NotificationCenter;
class RunLoop;
class Sandbox;
class UserDefaults;

class AppContext {
 public:
  struct Options {
    std::filesystem::path home;       // Documents, Library and tmp live under it
    std::filesystem::path resources;  // the bundle's resources; empty: the project's resources/
    std::shared_ptr<Clock> clock;     // empty: the real clock
  };

  explicit AppContext(Options options);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // The calling thread's context; ends the process with a message when it has none.
  static AppContext& current();
  static AppContext* currentOrNull() noexcept;

  // Makes a context the calling thread's current one while the scope lives.
  class Scope {
   public:
    explicit Scope(AppContext& context) noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AppContext* previous_;
  };

  Clock& clock() noexcept { return *clock_; }
  std::shared_ptr<Clock> sharedClock() const noexcept { return clock_; }
  const Sandbox& sandbox() const noexcept { return *sandbox_; }
  UserDefaults& userDefaults() noexcept { return *userDefaults_; }
  NotificationCenter& notificationCenter() noexcept { return *notificationCenter_; }
  RunLoop& mainRunLoop() noexcept { return *mainRunLoop_; }

  // The client's one instance of T, made with T's default constructor on first use (with
  // this context current). Singletons go away with the context, newest first.
  template <class T>
  std::shared_ptr<T> singleton() {
    return std::static_pointer_cast<T>(
        findOrMake(typeid(T), [] { return std::static_pointer_cast<void>(std::make_shared<T>()); }));
  }

 private:
  std::shared_ptr<void> findOrMake(std::type_index type,
                                   const std::function<std::shared_ptr<void>()>& make);

  std::shared_ptr<Clock> clock_;
  std::unique_ptr<Sandbox> sandbox_;
  std::unique_ptr<UserDefaults> userDefaults_;
  std::unique_ptr<NotificationCenter> notificationCenter_;
  std::unique_ptr<RunLoop> mainRunLoop_;

  std::recursive_mutex singletonMutex_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> singletons_;

  // Detached threads that inherited this context; it waits for them before going away.
  friend class Thread;
  void threadStarted();
  void threadEnded();
  void waitForThreads();
  std::mutex threadMutex_;
  std::condition_variable threadsEnded_;
  int runningThreads_ = 0;
};

}  // namespace plat
