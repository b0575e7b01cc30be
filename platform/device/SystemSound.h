// SystemSound: the short sounds and the vibration the client asks the system for (one per
// AppContext). Sounds are made from resource files; every sound played is logged with its time
// on the clock, and tests can make the system refuse to make sounds. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class AppContext;

class SystemSound {
 public:
  using SoundId = uint32_t;
  // The system's own sounds have numbers up to this one, which vibrates.
  static constexpr SoundId kVibrate = 4095;

  enum class Kind { Alert, System };
  struct Played {
    std::string sound;  // the resource file ("message.wav") or the system sound's number
    Kind kind;
    double at;  // on the context's clock
    bool operator==(const Played&) const = default;
  };

  // The current context's sounds.
  [[nodiscard]] static std::shared_ptr<SystemSound> shared();

  SystemSound();
  SystemSound(const SystemSound&) = delete;
  SystemSound& operator=(const SystemSound&) = delete;

  // A sound from the resource file `resource`.`type`; nullopt when the resources have no such
  // file or the system refuses (a test made it fail).
  [[nodiscard]] std::optional<SoundId> create(const std::string& resource, const std::string& type);
  // Both are logged with their kind. Ids neither made here nor the system's own (1 to 4095)
  // play nothing.
  void playAlert(SoundId id);
  void playSystem(SoundId id);

  std::vector<Played> log() const;
  // Test side: while failing, create() answers nullopt.
  void setFailing(bool failing);

 private:
  void play(SoundId id, Kind kind);

  AppContext& context_;
  mutable std::mutex mutex_;
  std::map<SoundId, std::string> sounds_;
  SoundId nextId_ = kVibrate + 1;
  bool failing_ = false;
  std::vector<Played> log_;
};

}  // namespace plat
