/*
 * Ties libcurl's multi socket interface to the run loop. curl says through onSocket which
 * descriptors to watch and through onTimer when it next needs time; the class mirrors these as the
 * fd sources in sockets_ and a timer descriptor. When either is ready, act hands the event to
 * curl_multi_socket_action and then drains curl's finished messages, calling each handle's Done
 * from running_. running_ lists the handles whose completion is still owed; remove and
 * reapFinished both erase from it before detaching a handle.
 */
#include "http/CurlMulti.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>
#include <utility>

#include "http/EasyHandle.h"

namespace plat::http {

CurlMulti::CurlMulti(RunLoop& loop) : loop_(loop) {
  EasyHandle::initLibrary();
  multi_.reset(curl_multi_init());
  if (!multi_) throw std::bad_alloc();
  // CLOCK_MONOTONIC, so curl's waits are not moved by wall-clock changes.
  timerFd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timerFd_ < 0) throw std::system_error(errno, std::generic_category(), "timerfd_create");
  timerSource_ = loop_.addFdSource(
      timerFd_, RunLoop::Read,
      [this](int fd, unsigned) {
        uint64_t expirations = 0;
        // Reading empties the descriptor so it stops reporting readable. EAGAIN means no
        // expiration is pending, so curl is not called; any other read error still lets curl check
        // its time-outs.
        if (::read(fd, &expirations, sizeof expirations) < 0 && errno == EAGAIN) return;
        act(CURL_SOCKET_TIMEOUT, 0);
      },
      RunLoop::Mode::Common);
  curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
  curl_multi_setopt(multi_.get(), CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_.get(), CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
  curl_multi_setopt(multi_.get(), CURLMOPT_TIMERDATA, this);
}

CurlMulti::~CurlMulti() {
  // Handles are detached before the multi is cleaned up, and their Done objects are dropped
  // uncalled.
  for (const auto& entry : running_) curl_multi_remove_handle(multi_.get(), entry.first);
  running_.clear();
  // Closing its cached connections, curl may still report sockets to forget.
  multi_.reset();
  // Only after reset is sockets_ final, so the sources still left in it are removed now.
  for (const auto& entry : sockets_) loop_.removeSource(entry.second);
  loop_.removeSource(timerSource_);
  ::close(timerFd_);
}

bool CurlMulti::add(CURL* easy, Done done) {
  if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) return false;
  // Recorded only once curl has accepted the handle, so a refused handle never gets a completion.
  running_[easy] = std::move(done);
  return true;
}

void CurlMulti::remove(CURL* easy) {
  // Handles that are not in running_, because they were never added or were already reaped, are
  // not passed to curl.
  if (running_.erase(easy) == 0) return;
  curl_multi_remove_handle(multi_.get(), easy);
}

int CurlMulti::onSocket(CURL*, curl_socket_t fd, int what, void* self, void*) {
  static_cast<CurlMulti*>(self)->watch(fd, what);
  return 0;
}

int CurlMulti::onTimer(CURLM*, long timeoutMs, void* self) {
  static_cast<CurlMulti*>(self)->armTimer(timeoutMs);
  return 0;
}

// CURL_POLL_REMOVE for an unknown fd is ignored. A new fd gets a source in the loop's common
// modes. A known one has its events replaced by clearing both and enabling the new set, so IN
// followed by OUT leaves only Write.
void CurlMulti::watch(curl_socket_t fd, int what) {
  const auto found = sockets_.find(fd);
  if (what == CURL_POLL_REMOVE) {
    if (found == sockets_.end()) return;
    loop_.removeSource(found->second);
    sockets_.erase(found);
    return;
  }
  const unsigned events = ((what & CURL_POLL_IN) != 0 ? RunLoop::Read : 0u) |
                          ((what & CURL_POLL_OUT) != 0 ? RunLoop::Write : 0u);
  if (found == sockets_.end()) {
    sockets_[fd] = loop_.addFdSource(
        fd, events,
        [this](int ready, unsigned bits) {
          act(ready, ((bits & RunLoop::Read) != 0 ? CURL_CSELECT_IN : 0) |
                         ((bits & RunLoop::Write) != 0 ? CURL_CSELECT_OUT : 0));
        },
        RunLoop::Mode::Common);
    return;
  }
  loop_.disableEvents(found->second, RunLoop::Read | RunLoop::Write);
  loop_.enableEvents(found->second, events);
}

// A negative timeout from curl means no timer: spec stays zero, which disarms the descriptor. 2500
// ms gives 2 s and 500000000 ns; 0 ms gives 0 s and 1 ns.
void CurlMulti::armTimer(long timeoutMs) {
  itimerspec spec{};
  if (timeoutMs >= 0) {
    // A zero time disarms a timer descriptor; "now" is the shortest wait instead.
    const long nanoseconds = timeoutMs == 0 ? 1 : timeoutMs % 1000 * 1000000;
    spec.it_value.tv_sec = timeoutMs / 1000;
    spec.it_value.tv_nsec = nanoseconds;
  }
  ::timerfd_settime(timerFd_, 0, &spec, nullptr);
}

// running, curl's count of active transfers, is not used; completions come only from reapFinished.
void CurlMulti::act(curl_socket_t fd, int readiness) {
  int running = 0;
  curl_multi_socket_action(multi_.get(), fd, readiness, &running);
  reapFinished();
}

void CurlMulti::reapFinished() {
  int left = 0;
  // Loops until curl has no message left, skipping messages other than DONE and handles already
  // gone from running_.
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    const auto found = running_.find(easy);
    if (found == running_.end()) continue;
    // The entry is erased before the call, so a re-entrant remove of this handle finds nothing and
    // does not detach it twice.
    Done done = std::move(found->second);
    running_.erase(found);
    curl_multi_remove_handle(multi_.get(), easy);
    // Last: the completion may add and remove handles, or free this one.
    done(result);
  }
}

}  // namespace plat::http
