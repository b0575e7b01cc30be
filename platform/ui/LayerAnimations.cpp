/*
 * Keeps each layer animation in a map by key, paired with a timer that erases the entry once its
 * repeats run out. remove and removeAll invalidate those timers before dropping entries, and the
 * destructor runs removeAll, so no timer fires into a set that is gone.
 */
#include "ui/LayerAnimations.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat::ui {

LayerAnimations::~LayerAnimations() { removeAll(); }

void LayerAnimations::add(Animation animation, const std::string& key) {
  // Dropping an old entry first invalidates its timer, so that timer cannot later erase the
  // animation that replaces it.
  remove(key);
  std::shared_ptr<Timer> end;
  if (std::isfinite(animation.repeatCount)) {
    // A repeat count below one still plays once: duration 2 with repeatCount 0.5 ends after 2
    // seconds, and with repeatCount 3 after 6.
    const double length = animation.duration * std::max(1.0, animation.repeatCount);
    // The set invalidates its timers before it goes, so `this` outlives every firing.
    end = Timer::scheduled(length, false, [this, key](Timer&) { entries_.erase(key); });
  }
  entries_.insert_or_assign(key, Entry{std::move(animation), std::move(end)});
}

void LayerAnimations::remove(const std::string& key) {
  const auto at = entries_.find(key);
  if (at == entries_.end()) return;
  if (at->second.end) at->second.end->invalidate();
  entries_.erase(at);
}

void LayerAnimations::removeAll() {
  for (auto& [key, entry] : entries_) {
    if (entry.end) entry.end->invalidate();
  }
  entries_.clear();
}

std::optional<Animation> LayerAnimations::forKey(const std::string& key) const {
  const auto at = entries_.find(key);
  if (at == entries_.end()) return std::nullopt;
  return at->second.animation;
}

std::vector<std::string> LayerAnimations::keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : entries_) keys.push_back(key);
  return keys;
}

}  // namespace plat::ui
