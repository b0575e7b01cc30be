/*
 * Sound ids are handed out from a counter above the system's own numbers, and every play is
 * appended to a log stamped with the clock time. create and play do their file check or clock read
 * before taking mutex_, then change the shared maps under it.
 */
#include "device/SystemSound.h"

#include <filesystem>
#include <system_error>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/Sandbox.h"

namespace plat {

std::shared_ptr<SystemSound> SystemSound::shared() { return AppContext::current().singleton<SystemSound>(); }

SystemSound::SystemSound() : context_(AppContext::current()) {}

std::optional<SystemSound::SoundId> SystemSound::create(const std::string& resource,
                                                        const std::string& type) {
  // An empty type makes the resource the whole file name: "beep" with "" gives "beep", with "wav"
  // gives "beep.wav".
  const std::string file = type.empty() ? resource : resource + "." + type;
  std::error_code error;
  // The error_code overload makes an unreadable path count as missing instead of throwing.
  const bool exists = std::filesystem::is_regular_file(context_.sandbox().resourcePath() / file, error);
  std::lock_guard lock(mutex_);
  if (failing_ || !exists) return std::nullopt;
  sounds_.emplace(nextId_, file);
  // The counter starts at kVibrate + 1 (4096), so made ids never clash with system numbers.
  return nextId_++;
}

void SystemSound::playAlert(SoundId id) { play(id, Kind::Alert); }

void SystemSound::playSystem(SoundId id) { play(id, Kind::System); }

std::vector<SystemSound::Played> SystemSound::log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void SystemSound::setFailing(bool failing) {
  std::lock_guard lock(mutex_);
  failing_ = failing;
}

void SystemSound::play(SoundId id, Kind kind) {
  const double now = context_.clock().now();
  std::lock_guard lock(mutex_);
  if (const auto made = sounds_.find(id); made != sounds_.end()) {
    log_.push_back({made->second, kind, now});
  } else if (id <= kVibrate && id != 0) {
    log_.push_back({std::to_string(id), kind, now});
  }
}

}  // namespace plat
