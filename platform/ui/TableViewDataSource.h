// TableViewDataSource: what a table asks its owner for: the counts, the cell of each row it is
// about to show, header titles, the section index, and whether and how rows are deleted. The
// counts and cells are required; the rest default to what the phone assumes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/TableViewCell.h"

namespace plat::ui {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  [[nodiscard]] virtual int numberOfSections(TableView& /*table*/) { return 1; }
  [[nodiscard]] virtual int numberOfRows(TableView& table, int section) = 0;
  [[nodiscard]] virtual std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath indexPath) = 0;
  [[nodiscard]] virtual std::optional<std::string> titleForHeader(TableView& /*table*/, int /*section*/) {
    return std::nullopt;
  }
  [[nodiscard]] virtual bool canEditRow(TableView& /*table*/, IndexPath /*indexPath*/) { return true; }
  virtual void commitEditingStyle(TableView& /*table*/, EditingStyle /*style*/, IndexPath /*indexPath*/) {}
  // The titles of the index at the table's right edge; none shows no index.
  [[nodiscard]] virtual std::vector<std::string> sectionIndexTitles(TableView& /*table*/) { return {}; }
  // The section a touched index title scrolls to; one out of range leaves the table where it is.
  [[nodiscard]] virtual int sectionForSectionIndexTitle(TableView& /*table*/, const std::string& /*title*/,
                                                        int index) {
    return index;
  }
};

}  // namespace plat::ui
