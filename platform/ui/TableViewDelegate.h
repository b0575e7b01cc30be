// TableViewDelegate: what a table tells its owner (a row was selected or is about to be shown,
// and every scroll event) and the look it asks for: row, header and footer heights and views,
// and what a swipe offers. Every call is optional; no answer (nullopt, null) means the table's
// own default.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/TableViewCell.h"

namespace plat::ui {

class TableView;
class View;

class TableViewDelegate : public ScrollViewDelegate {
 public:
  [[nodiscard]] virtual std::optional<double> heightForRow(TableView& /*table*/, IndexPath /*indexPath*/) {
    return std::nullopt;
  }
  [[nodiscard]] virtual std::optional<double> heightForHeader(TableView& /*table*/, int /*section*/) {
    return std::nullopt;
  }
  [[nodiscard]] virtual std::optional<double> heightForFooter(TableView& /*table*/, int /*section*/) {
    return std::nullopt;
  }
  [[nodiscard]] virtual std::shared_ptr<View> viewForHeader(TableView& /*table*/, int /*section*/) { return nullptr; }
  [[nodiscard]] virtual std::shared_ptr<View> viewForFooter(TableView& /*table*/, int /*section*/) { return nullptr; }
  virtual void didSelectRow(TableView& /*table*/, IndexPath /*indexPath*/) {}
  virtual void willDisplayCell(TableView& /*table*/, TableViewCell& /*cell*/, IndexPath /*indexPath*/) {}
  [[nodiscard]] virtual EditingStyle editingStyleForRow(TableView& /*table*/, IndexPath /*indexPath*/) {
    return EditingStyle::remove;
  }
  [[nodiscard]] virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView& /*table*/,
                                                                                    IndexPath /*indexPath*/) {
    return std::nullopt;
  }
};

}  // namespace plat::ui
