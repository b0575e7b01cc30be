// AudioSession: how the client's sound is routed and shared with other audio (one per
// AppContext): the category, and the route override to the loudspeaker through the present
// call and the older status-code one. Every call is journaled; tests can make the next call of
// an operation fail with a status. Thread-safe.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class AppContext;

class AudioSession {
 public:
  enum class Category { SoloAmbient, Ambient, Playback, PlayAndRecord };
  // Where output goes when it is overridden: the loudspeaker, or the route's own (none).
  enum class Port { None, Speaker };

  struct Call {
    std::string op;   // "setCategory", "overrideOutputAudioPort", "setRouteOverride"
    std::string arg;  // "PlayAndRecord", "speaker", "none", ...
    int status;       // 0 when it succeeded
    double at;        // on the context's clock
    bool operator==(const Call&) const = default;
  };

  // The current context's session.
  [[nodiscard]] static std::shared_ptr<AudioSession> shared();

  AudioSession();
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

  [[nodiscard]] bool setCategory(Category category);
  Category category() const;
  [[nodiscard]] bool overrideOutputAudioPort(Port port);
  // The older call: 0, or the status of the failure.
  [[nodiscard]] int setRouteOverride(Port port);
  // Both override calls set this one route.
  Port routeOverride() const;

  std::vector<Call> journal() const;
  // Test side: the next call of `op` fails with `status` (not 0) and changes nothing.
  void failNext(const std::string& op, int status);

 private:
  // Journals the call; the failure status planned for it, else 0.
  int record(const std::string& op, const std::string& arg);

  AppContext& context_;
  mutable std::mutex mutex_;
  Category category_ = Category::SoloAmbient;
  Port route_ = Port::None;
  std::vector<Call> journal_;
  std::map<std::string, int> failures_;
};

}  // namespace plat
