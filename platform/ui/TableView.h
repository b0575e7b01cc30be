// TableView: a scroll view of rows in sections, the counts and cells from a weak data source,
// heights, headers and footers from a weak delegate. Rows are laid out from the heights; only
// the rows in view have cells, asked of the data source as they scroll in, and cells scrolling
// out are kept by reuse identifier for dequeueReusableCell. Row and section updates are checked
// against the data source's new counts, as the phone checks them, and a mismatch throws an
// InconsistencyError naming the section and the counts.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

namespace plat::ui {

enum class TableViewStyle { plain, grouped };
// How inserted, deleted or reloaded rows come and go; the stand-in changes them at once.
enum class RowAnimation { none, fade, right, left, top, bottom, middle, automatic };
// Where scrollToRow puts the row; none moves the least that shows it.
enum class ScrollPosition { none, top, middle, bottom };

class TableView : public ScrollView {
 public:
  static constexpr double kDefaultRowHeight = TableViewCell::kDefaultHeight;

  [[nodiscard]] static std::shared_ptr<TableView> make(Rect frame, TableViewStyle style = TableViewStyle::plain);
  TableView(Rect frame, TableViewStyle style, Token token);

  [[nodiscard]] TableViewStyle style() const noexcept { return style_; }
  [[nodiscard]] std::shared_ptr<TableViewDataSource> dataSource() const noexcept { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) noexcept { dataSource_ = std::move(dataSource); }
  [[nodiscard]] std::shared_ptr<TableViewDelegate> delegate() const noexcept { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate) noexcept;

  // Asks the data source and delegate everything again; drops the selection.
  void reloadData();
  // Each of these outside beginUpdates/endUpdates is an update of its own. Rows and sections
  // being deleted or reloaded are numbered as before the update, inserted ones as after it.
  void reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
  void insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
  void deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
  void insertSections(const std::vector<int>& sections, RowAnimation animation);
  void deleteSections(const std::vector<int>& sections, RowAnimation animation);
  // Updates nest; the outermost endUpdates checks the new counts (throwing InconsistencyError,
  // with the table left as before) and moves the shown cells and the selection along.
  void beginUpdates();
  void endUpdates();

  [[nodiscard]] int numberOfSections();
  [[nodiscard]] int numberOfRows(int section);
  // A cell that scrolled out under `identifier`, made ready for reuse; null when there is none.
  [[nodiscard]] std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
  // The cell shown for the row, laying out first when a scroll or update is pending; null when
  // the row is not in view.
  [[nodiscard]] std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);
  [[nodiscard]] std::vector<IndexPath> indexPathsForVisibleRows();
  // A section's header view while it is in view; null otherwise.
  [[nodiscard]] std::shared_ptr<View> headerViewForSection(int section);
  // In content coordinates; throws std::out_of_range for a row or section the table lacks.
  [[nodiscard]] Rect rectForRow(IndexPath indexPath);
  [[nodiscard]] Rect rectForHeader(int section);
  [[nodiscard]] Rect rectForFooter(int section);
  [[nodiscard]] std::optional<IndexPath> indexPathForRowAtPoint(Point point);

  // Selecting from code tells the delegate nothing, as on the phone; a tap does.
  void selectRow(IndexPath indexPath, bool animated, ScrollPosition position);
  void deselectRow(IndexPath indexPath, bool animated);
  [[nodiscard]] std::optional<IndexPath> indexPathForSelectedRow() const noexcept { return selected_; }
  void scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated);

  // Above the first section and below the last; their heights are their frames'.
  [[nodiscard]] const std::shared_ptr<View>& tableHeaderView() const noexcept { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  [[nodiscard]] const std::shared_ptr<View>& tableFooterView() const noexcept { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> view);
  // Fills the table behind the rows, fixed while they scroll.
  [[nodiscard]] const std::shared_ptr<View>& backgroundView() const noexcept { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  [[nodiscard]] SeparatorStyle separatorStyle() const noexcept { return separatorStyle_; }
  void setSeparatorStyle(SeparatorStyle style);
  // For rows whose height the delegate does not give; read at the next reload.
  [[nodiscard]] double rowHeight() const noexcept { return rowHeight_; }
  void setRowHeight(double height) noexcept { rowHeight_ = height; }
  [[nodiscard]] bool isEditing() const noexcept { return editing_; }
  void setEditing(bool editing, bool animated) noexcept;

  [[nodiscard]] std::vector<std::string> sectionIndexTitles();
  // What a touch on the index title at `index` does: scrolls the section the data source names
  // to the top, or nothing when that section does not exist.
  void scrollToSectionIndex(int index);

  // What a swipe on the row offers: the delete button's title, or nothing when the row cannot
  // be edited or its editing style is not delete.
  [[nodiscard]] std::optional<std::string> deleteConfirmationTitle(IndexPath indexPath);
  // The delete button was tapped: the data source commits the deletion.
  void commitDelete(IndexPath indexPath);

  void layoutSubviews() override;

 protected:
  void contentTapped(Point point) override;

 private:
  struct Section {
    double top = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> rowHeights;
    // Where each row starts, and one past the last.
    std::vector<double> rowTops;
  };
  struct Updates {
    int depth = 0;
    std::set<int> insertedSections;
    std::set<int> deletedSections;
    std::set<IndexPath> insertedRows;
    std::set<IndexPath> deletedRows;
    std::set<IndexPath> reloadedRows;
  };

  void loadIfNeeded();
  // Counts and heights from the data source and delegate.
  void loadSections();
  // Section and row positions from the heights, and the content size.
  void placeSections();
  void applyUpdates(const Updates& updates);
  [[nodiscard]] std::shared_ptr<TableViewCell> requestCell(IndexPath indexPath);
  void recycle(const std::shared_ptr<TableViewCell>& cell);
  void recycleAll();
  void tileRows(Rect visible);
  void tileSupplementary(Rect visible, bool headers);
  [[nodiscard]] std::shared_ptr<View> makeSupplementary(int section, bool header);
  void userSelectedRow(IndexPath indexPath);
  [[nodiscard]] const Section& sectionAt(int section);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  bool loaded_ = false;
  std::vector<Section> sections_;
  Updates updates_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
  std::map<int, std::shared_ptr<View>> headers_;
  std::map<int, std::shared_ptr<View>> footers_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
  std::optional<IndexPath> selected_;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  std::shared_ptr<View> backgroundView_;
  SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
  double rowHeight_ = kDefaultRowHeight;
  bool editing_ = false;
};

}  // namespace plat::ui
