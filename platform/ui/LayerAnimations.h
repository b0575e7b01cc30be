// LayerAnimations: a layer's animations by key. Each is dropped from the set when its last
// repeat ends on the main run loop's clock.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Timer.h"
#include "ui/Animation.h"

namespace plat::ui {

class LayerAnimations {
 public:
  LayerAnimations() = default;
  ~LayerAnimations();
  LayerAnimations(const LayerAnimations&) = delete;
  LayerAnimations& operator=(const LayerAnimations&) = delete;

  // An animation under a key already in use replaces it.
  void add(Animation animation, const std::string& key);
  void remove(const std::string& key);
  void removeAll();
  [[nodiscard]] std::optional<Animation> forKey(const std::string& key) const;
  // Sorted.
  [[nodiscard]] std::vector<std::string> keys() const;

 private:
  struct Entry {
    Animation animation;
    // Null for an animation that repeats forever.
    std::shared_ptr<Timer> end;
  };

  std::map<std::string, Entry> entries_;
};

}  // namespace plat::ui
