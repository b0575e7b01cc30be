/*
 * Keeps the shown alerts and action sheets in two lists, each in the order shown and holding an
 * entry at most once. Entries are removed by address, so a caller holding only a reference can
 * drop its own entry.
 */
#include "ui/ShownAlerts.h"

#include <algorithm>

#include "foundation/AppContext.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"

namespace plat::ui {
namespace {

template <class T>
void addOnce(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

template <class T>
void erase(std::vector<std::shared_ptr<T>>& list, const T& item) {
  // Matches by address rather than by shared pointer; erasing an item that is not in the list does
  // nothing.
  std::erase_if(list, [&](const std::shared_ptr<T>& shown) { return shown.get() == &item; });
}

}  // namespace

std::shared_ptr<ShownAlerts> ShownAlerts::current() { return AppContext::current().singleton<ShownAlerts>(); }

void ShownAlerts::add(std::shared_ptr<AlertView> alert) { addOnce(alerts_, std::move(alert)); }
void ShownAlerts::add(std::shared_ptr<ActionSheet> sheet) { addOnce(sheets_, std::move(sheet)); }
void ShownAlerts::remove(const AlertView& alert) { erase(alerts_, alert); }
void ShownAlerts::remove(const ActionSheet& sheet) { erase(sheets_, sheet); }

}  // namespace plat::ui
