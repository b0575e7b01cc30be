#include "foundation/Thread.h"

#include <pthread.h>

#include <optional>
#include <utility>

#include "foundation/AppContext.h"

namespace plat {
namespace {

thread_local std::string tName;

// The new thread's side: its name, the inherited context, the body.
void runBody(AppContext* context, std::string name, std::function<void()> body) {
  tName = std::move(name);
  // The system keeps at most 15 characters of a thread's name.
  pthread_setname_np(pthread_self(), tName.substr(0, 15).c_str());
  std::optional<AppContext::Scope> scope;
  if (context) scope.emplace(*context);
  body();
}

}  // namespace

void Thread::detach(std::string name, std::function<void()> body) {
  AppContext* context = AppContext::currentOrNull();
  if (context) context->threadStarted();
  try {
    std::thread([context, name = std::move(name), body = std::move(body)]() mutable {
      // The body and everything it holds are gone before the context may end.
      runBody(context, std::move(name), std::exchange(body, nullptr));
      if (context) context->threadEnded();
    }).detach();
  } catch (...) {
    if (context) context->threadEnded();
    throw;
  }
}

Thread::Thread(std::string name, std::function<void()> body)
    : thread_(
          [context = AppContext::currentOrNull(), name = std::move(name), body = std::move(body)]() mutable {
            runBody(context, std::move(name), std::exchange(body, nullptr));
          }) {}

Thread::~Thread() {
  if (thread_.joinable()) thread_.join();
}

Thread& Thread::operator=(Thread&& other) noexcept {
  if (this != &other) {
    if (thread_.joinable()) thread_.join();
    thread_ = std::move(other.thread_);
  }
  return *this;
}

void Thread::join() {
  if (thread_.joinable()) thread_.join();
}

const std::string& Thread::currentName() noexcept { return tName; }

}  // namespace plat
