#include "foundation/AppContext.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/SystemLog.h"
#include "foundation/UserDefaults.h"

namespace plat {
namespace {

thread_local AppContext* tCurrent = nullptr;

// How long a context going away waits for its detached threads before it says so.
constexpr std::chrono::seconds kThreadWait(10);

std::filesystem::path resourcesOr(std::filesystem::path resources) {
  return resources.empty() ? std::filesystem::path(JQ_RESOURCES_DIR) : std::move(resources);
}

}  // namespace

AppContext::AppContext(Options options)
    : clock_(options.clock ? std::move(options.clock) : Clock::real()),
      sandbox_(std::make_unique<Sandbox>(std::move(options.home), resourcesOr(std::move(options.resources)))),
      userDefaults_(std::make_unique<UserDefaults>(sandbox_->preferencesFile())),
      notificationCenter_(std::make_unique<NotificationCenter>()),
      mainRunLoop_(std::make_unique<RunLoop>(clock_, this)) {}

AppContext::~AppContext() {
  // Singletons may reach for their context while they go.
  Scope scope(*this);
  waitForThreads();
  for (;;) {
    std::shared_ptr<void> newest;  // released outside the lock
    {
      std::lock_guard lock(singletonMutex_);
      if (singletons_.empty()) break;
      newest = std::move(singletons_.back().second);
      singletons_.pop_back();
    }
  }
}

AppContext& AppContext::current() {
  if (!tCurrent) {
    systemLog("AppContext: this thread has no current context");
    std::abort();
  }
  return *tCurrent;
}

AppContext* AppContext::currentOrNull() noexcept { return tCurrent; }

AppContext::Scope::Scope(AppContext& context) noexcept : previous_(tCurrent) { tCurrent = &context; }

AppContext::Scope::~Scope() { tCurrent = previous_; }

std::shared_ptr<void> AppContext::findOrMake(std::type_index type,
                                             const std::function<std::shared_ptr<void>()>& make) {
  std::lock_guard lock(singletonMutex_);
  for (const auto& [made, instance] : singletons_) {
    if (made == type) return instance;
  }
  Scope scope(*this);
  // A constructor that makes further singletons puts them first, so they outlive it.
  std::shared_ptr<void> instance = make();
  singletons_.emplace_back(type, instance);
  return instance;
}

void AppContext::threadStarted() {
  std::lock_guard lock(threadMutex_);
  ++runningThreads_;
}

void AppContext::threadEnded() {
  std::lock_guard lock(threadMutex_);
  --runningThreads_;
  threadsEnded_.notify_all();
}

void AppContext::waitForThreads() {
  // A running thread still reaches for this context when it ends, so the context outlives it;
  // a slow one (a name lookup without answer) is logged once and still awaited.
  const auto deadline = std::chrono::steady_clock::now() + kThreadWait;
  bool told = false;
  std::unique_lock lock(threadMutex_);
  while (runningThreads_ > 0) {
    if (!told && std::chrono::steady_clock::now() >= deadline) {
      systemLog("AppContext: still waiting for " + std::to_string(runningThreads_) +
                " of its threads to end");
      told = true;
    }
    if (mainRunLoop_->isCurrentThread()) {
      // A thread may be waiting for the main loop to run something for it.
      lock.unlock();
      mainRunLoop_->runOnce(0);
      lock.lock();
    }
    threadsEnded_.wait_for(lock, std::chrono::milliseconds(5));
  }
}

}  // namespace plat
