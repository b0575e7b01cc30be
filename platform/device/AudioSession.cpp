/*
 * Keeps the audio category and output route behind one mutex. Each setter first calls record(),
 * which journals the call with the context's clock time and takes any planned failure status for
 * that operation. Only a zero status lets the setter change state.
 */
#include "device/AudioSession.h"

#include "foundation/AppContext.h"
#include "foundation/Clock.h"

namespace plat {
namespace {

std::string nameOf(AudioSession::Category category) {
  switch (category) {
    case AudioSession::Category::SoloAmbient:
      return "SoloAmbient";
    case AudioSession::Category::Ambient:
      return "Ambient";
    case AudioSession::Category::Playback:
      return "Playback";
    case AudioSession::Category::PlayAndRecord:
      return "PlayAndRecord";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

std::string nameOf(AudioSession::Port port) {
  // Any port other than Speaker is journaled as "none".
  return port == AudioSession::Port::Speaker ? "speaker" : "none";
}

}  // namespace

std::shared_ptr<AudioSession> AudioSession::shared() {
  return AppContext::current().singleton<AudioSession>();
}

AudioSession::AudioSession() : context_(AppContext::current()) {}

bool AudioSession::setCategory(Category category) {
  std::lock_guard lock(mutex_);
  // A failed call is still journaled but leaves the category unchanged.
  if (record("setCategory", nameOf(category)) != 0) return false;
  category_ = category;
  return true;
}

AudioSession::Category AudioSession::category() const {
  std::lock_guard lock(mutex_);
  return category_;
}

bool AudioSession::overrideOutputAudioPort(Port port) {
  std::lock_guard lock(mutex_);
  if (record("overrideOutputAudioPort", nameOf(port)) != 0) return false;
  route_ = port;
  return true;
}

int AudioSession::setRouteOverride(Port port) {
  std::lock_guard lock(mutex_);
  const int status = record("setRouteOverride", nameOf(port));
  if (status == 0) route_ = port;
  return status;
}

AudioSession::Port AudioSession::routeOverride() const {
  std::lock_guard lock(mutex_);
  return route_;
}

std::vector<AudioSession::Call> AudioSession::journal() const {
  std::lock_guard lock(mutex_);
  return journal_;
}

void AudioSession::failNext(const std::string& op, int status) {
  std::lock_guard lock(mutex_);
  // At most one planned failure per operation; a second call replaces the first's status.
  failures_[op] = status;
}

// Runs with the caller's lock held, so the journal and the failure map need no lock of their own.
int AudioSession::record(const std::string& op, const std::string& arg) {
  int status = 0;
  if (const auto planned = failures_.find(op); planned != failures_.end()) {
    status = planned->second;
    // Erased once used, so only the next call fails and later ones succeed.
    failures_.erase(planned);
  }
  journal_.push_back({op, arg, status, context_.clock().now()});
  return status;
}

}  // namespace plat
