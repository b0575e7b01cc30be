// Pasteboard: the general pasteboard of one client (an AppContext singleton), which copy
// writes and paste reads; it holds text only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plat::ui {

class Pasteboard {
 public:
  // The current context's pasteboard.
  [[nodiscard]] static std::shared_ptr<Pasteboard> general();

  // Nothing until something is copied.
  [[nodiscard]] const std::optional<std::string>& string() const noexcept { return string_; }
  void setString(std::string text) { string_ = std::move(text); }

 private:
  std::optional<std::string> string_;
};

}  // namespace plat::ui
