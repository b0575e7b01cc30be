// ShownAlerts: the alerts and action sheets on screen in one client (an AppContext singleton),
// oldest first. It keeps them alive while shown, as the phone does for an alert nobody holds.
#pragma once

#include <memory>
#include <vector>

namespace plat::ui {

class AlertView;
class ActionSheet;

class ShownAlerts {
 public:
  // The current context's list.
  [[nodiscard]] static std::shared_ptr<ShownAlerts> current();

  [[nodiscard]] const std::vector<std::shared_ptr<AlertView>>& alerts() const noexcept { return alerts_; }
  [[nodiscard]] const std::vector<std::shared_ptr<ActionSheet>>& sheets() const noexcept { return sheets_; }

  void add(std::shared_ptr<AlertView> alert);
  void add(std::shared_ptr<ActionSheet> sheet);
  void remove(const AlertView& alert);
  void remove(const ActionSheet& sheet);

 private:
  std::vector<std::shared_ptr<AlertView>> alerts_;
  std::vector<std::shared_ptr<ActionSheet>> sheets_;
};

}  // namespace plat::ui
