// Thread: a named thread that inherits the starting thread's AppContext (threads a client
// starts belong to that client). Detached ones run on their own; joinable ones are joined when
// their Thread object goes.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace plat {

class Thread {
 public:
  // Starts `body` on a detached thread. Its context waits for it before going away.
  static void detach(std::string name, std::function<void()> body);

  Thread() noexcept = default;
  // Starts `body` on a joinable thread.
  Thread(std::string name, std::function<void()> body);
  ~Thread();
  Thread(Thread&& other) noexcept = default;
  // Joins the thread this object held before taking over `other`'s.
  Thread& operator=(Thread&& other) noexcept;

  bool joinable() const noexcept { return thread_.joinable(); }
  void join();

  // The name the calling thread was started with; empty for threads not started here.
  static const std::string& currentName() noexcept;

 private:
  std::thread thread_;
};

}  // namespace plat
