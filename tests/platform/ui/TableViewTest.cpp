/*
 * Tests TableView with a Rows data source and a Looks delegate in a 320 by 480 TableFixture. Rows
 * holds section texts and counts how often cells are asked for and how many are made. Looks
 * supplies header heights, an optional row height, the editing style and delete title, and logs
 * selections. Tests set the model, let the table lay out or drive it through jqtest helpers, then
 * check frames against sums of header heights and 44-point rows. They also check lazy cell
 * requests and reuse, and how the table rejects updates that disagree with the model, with the
 * exact message. Other cases cover the section index, scrolling to a row and a grouped snapshot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/KeptSnapshot.h"
#include "testing/ScrollSeam.h"
#include "testing/TestContext.h"
#include "testing/UiSeam.h"
#include "ui/Bitmap.h"
#include "ui/InconsistencyError.h"
#include "ui/Snapshot.h"
#include "ui/TableView.h"

namespace plat::ui {
namespace {

// Rows of texts by section, handed out through dequeue; counts what the table asks for.
struct Rows : TableViewDataSource {
  std::vector<std::vector<std::string>> sections;
  std::vector<std::optional<std::string>> titles;
  std::vector<std::string> indexTitles;
  std::map<std::string, int> sectionOfIndexTitle;
  bool editable = true;
  int requested = 0;
  int created = 0;
  std::vector<IndexPath> committed;

  int numberOfSections(TableView&) override { return static_cast<int>(sections.size()); }
  int numberOfRows(TableView&, int section) override {
    return static_cast<int>(sections[static_cast<std::size_t>(section)].size());
  }
  // A cell is dequeued before one is made, so created counts only new cells while requested counts
  // every call. The texts are set on every call because a reused cell still holds its last row's
  // text.
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath at) override {
    ++requested;
    auto cell = table.dequeueReusableCell("row");
    if (!cell) {
      ++created;
      cell = TableViewCell::make(TableViewCellStyle::subtitle, "row");
    }
    const std::string& text = sections[static_cast<std::size_t>(at.section)][static_cast<std::size_t>(at.row)];
    cell->textLabel()->setText(text);
    cell->detailTextLabel()->setText("detail " + text);
    return cell;
  }
  std::optional<std::string> titleForHeader(TableView&, int section) override {
    // Sections past the end of titles get no header title.
    return static_cast<std::size_t>(section) < titles.size() ? titles[static_cast<std::size_t>(section)]
                                                              : std::nullopt;
  }
  bool canEditRow(TableView&, IndexPath) override { return editable; }
  // The row is erased from the model before deleteRows. The table checks the new row count against
  // the model, so the other order would fail as an inconsistent update.
  void commitEditingStyle(TableView& table, EditingStyle, IndexPath at) override {
    committed.push_back(at);
    auto& rows = sections[static_cast<std::size_t>(at.section)];
    rows.erase(rows.begin() + at.row);
    table.deleteRows({at}, RowAnimation::fade);
  }
  std::vector<std::string> sectionIndexTitles(TableView&) override { return indexTitles; }
  int sectionForSectionIndexTitle(TableView&, const std::string& title, int) override {
    const auto at = sectionOfIndexTitle.find(title);
    // An index title with no mapping answers -1.
    return at == sectionOfIndexTitle.end() ? -1 : at->second;
  }

  static std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
    return texts;
  }
};

struct Looks : TableViewDelegate {
  std::map<int, double> headerHeights;
  std::optional<double> rowHeight;
  EditingStyle editingStyle = EditingStyle::remove;
  std::optional<std::string> deleteTitle;
  std::vector<IndexPath> selected;

  // Empty leaves the height to the table; every row here is measured at 44 points in that case.
  std::optional<double> heightForRow(TableView&, IndexPath) override { return rowHeight; }
  std::optional<double> heightForHeader(TableView&, int section) override {
    const auto at = headerHeights.find(section);
    return at == headerHeights.end() ? std::nullopt : std::optional<double>(at->second);
  }
  void didSelectRow(TableView&, IndexPath at) override { selected.push_back(at); }
  EditingStyle editingStyleForRow(TableView&, IndexPath) override { return editingStyle; }
  std::optional<std::string> titleForDeleteConfirmationButton(TableView&, IndexPath) override { return deleteTitle; }
};

struct TableFixture {
  jqtest::TestContext test;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
  std::shared_ptr<Looks> looks = std::make_shared<Looks>();
  std::shared_ptr<TableView> table;

  explicit TableFixture(TableViewStyle style = TableViewStyle::plain) {
    table = TableView::make({{0, 0}, {320, 480}}, style);
    table->setDataSource(rows);
    table->setDelegate(looks);
  }
};

TEST(TableViewTest, ShowsTapsAndPlacesRowsOfTwoSections) {
  TableFixture f;
  f.rows->sections = {Rows::numbered("a", 3), Rows::numbered("b", 4)};
  f.looks->headerHeights = {{0, 30}, {1, 50}};

  const auto cell = jqtest::cellAt(*f.table, {1, 2});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->textLabel()->text(), "b2");
  EXPECT_EQ(cell->detailTextLabel()->text(), "detail b2");
  // Header of 30, three rows, header of 50, two rows.
  const double rowTop = 30 + 3 * 44 + 50 + 2 * 44;
  EXPECT_EQ(cell->frame(), (Rect{{0, rowTop}, {320, 44}}));
  // Header 1 starts after header 0 and its three rows: 30 + 132 = 162.
  EXPECT_EQ(f.table->rectForHeader(1), (Rect{{0, 30 + 3 * 44}, {320, 50}}));

  ASSERT_TRUE(jqtest::tapRow(*f.table, {1, 2}));
  EXPECT_EQ(f.looks->selected, (std::vector<IndexPath>{{1, 2}}));
  EXPECT_EQ(f.table->indexPathForSelectedRow(), (IndexPath{1, 2}));
  EXPECT_TRUE(cell->isSelected());

  // Other header heights move the rows with them.
  f.looks->headerHeights = {{0, 0}, {1, 10}};
  f.table->reloadData();
  // 0 + 132 + 10 + 88 = 230. Reloading also drops the selection.
  EXPECT_EQ(jqtest::cellAt(*f.table, {1, 2})->frame().minY(), 3 * 44 + 10 + 2 * 44);
  EXPECT_FALSE(f.table->indexPathForSelectedRow());
}

TEST(TableViewTest, RowsOutsideTheTableAreNeitherShownNorTapped) {
  TableFixture f;
  f.rows->sections = {Rows::numbered("a", 2)};
  // A row past a section's end and a section past the last get no cell, and a tap on such a row
  // reports failure.
  EXPECT_FALSE(jqtest::cellAt(*f.table, {0, 2}));
  EXPECT_FALSE(jqtest::cellAt(*f.table, {1, 0}));
  EXPECT_FALSE(jqtest::tapRow(*f.table, {0, 5}));
  EXPECT_TRUE(f.looks->selected.empty());
  EXPECT_THROW(static_cast<void>(f.table->rectForRow({0, 2})), std::out_of_range);
}

TEST(TableViewTest, AskesOnlyForTheRowsInViewAndReusesTheirCells) {
  TableFixture f;
  f.rows->sections = {Rows::numbered("r", 1000)};
  f.table->layoutIfNeeded();
  // 480 points of 44-point rows.
  EXPECT_EQ(f.rows->requested, 11);
  const double bottom = f.table->maximumContentOffset().y;
  // Steps through the content a screen at a time, with the last step clamped to the bottom offset.
  for (double y = 0; y < bottom + 480; y += 480) {
    f.table->setContentOffset({0, std::min(y, bottom)});
    f.table->layoutIfNeeded();
  }
  EXPECT_GE(f.rows->requested, 1000);
  // At most 12 cells are ever made for 1000 rows, so cells are recycled as rows leave the view.
  EXPECT_LE(f.rows->created, 12);
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 999})->textLabel()->text(), "r999");
  // Row 0 has long scrolled away and holds no cell.
  EXPECT_FALSE(f.table->cellForRowAtIndexPath({0, 0}));
}

TEST(TableViewTest, AReusedCellComesBackUnselected) {
  TableFixture f;
  f.rows->sections = {Rows::numbered("r", 100)};
  f.table->selectRow({0, 1}, false, ScrollPosition::none);
  const auto first = f.table->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(first && first->isSelected());
  f.table->setContentOffset({0, 44 * 20});
  f.table->layoutIfNeeded();
  // The cell that showed the selected row was recycled for rows further down, so it must come back
  // with its selection cleared.
  for (const auto& at : f.table->indexPathsForVisibleRows()) {
    EXPECT_FALSE(f.table->cellForRowAtIndexPath(at)->isSelected()) << at.row;
  }
  // The selection belongs to the index path, not the cell, so row 1 shows as selected again when
  // it comes back into view.
  EXPECT_EQ(f.table->indexPathForSelectedRow(), (IndexPath{0, 1}));
  EXPECT_TRUE(jqtest::cellAt(*f.table, {0, 1})->isSelected());
}

TEST(TableViewTest, AnUpdateTheDataSourceDoesNotMatchFailsLoudly) {
  struct Case {
    const char* what;
    // Changes the data source's rows (or not) and tells the table.
    void (*update)(Rows&, TableView&);
    const char* message;
  };
  // Each message gives the counts the check works from. In the first case section 0 had 3 rows, 1
  // was deleted, so 2 were expected, but the model still returns 3.
  const Case cases[] = {
      {"a delete the model did not make",
       [](Rows&, TableView& t) { t.deleteRows({{0, 1}}, RowAnimation::fade); },
       "invalid number of rows in section 0: 3 after the update, 2 expected (3 before, 0 inserted, 1 deleted)"},
      {"an insert the model did not make",
       [](Rows&, TableView& t) { t.insertRows({{1, 0}}, RowAnimation::fade); },
       "invalid number of rows in section 1: 2 after the update, 3 expected (2 before, 1 inserted, 0 deleted)"},
      {"a delete of a row that does not exist",
       [](Rows& r, TableView& t) {
         // Section 0 really shrinks to 2 rows, but row 7 was never there, so the update names that
         // row.
         r.sections[0].pop_back();
         t.deleteRows({{0, 7}}, RowAnimation::fade);
       },
       "invalid update: no row 7 of section 0 to delete or reload"},
      {"a section delete the model did not make",
       [](Rows&, TableView& t) { t.deleteSections({1}, RowAnimation::fade); },
       "invalid update: 2 sections after the update, 1 expected (2 before, 0 inserted, 1 deleted)"},
      {"a reload while the count changed",
       [](Rows& r, TableView& t) {
         // A reload implies an unchanged count, so the added row makes 3 against 2 expected.
         r.sections[1].push_back("new");
         t.reloadRows({{1, 0}}, RowAnimation::none);
       },
       "invalid number of rows in section 1: 3 after the update, 2 expected (2 before, 0 inserted, 0 deleted)"},
  };
  for (const Case& c : cases) {
    TableFixture f;
    f.rows->sections = {Rows::numbered("a", 3), Rows::numbered("b", 2)};
    f.table->layoutIfNeeded();
    try {
      c.update(*f.rows, *f.table);
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const InconsistencyError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
    // The table keeps what it showed before the failed update, and a later update works.
    EXPECT_EQ(f.table->numberOfRows(0), 3) << c.what;
    f.rows->sections = {Rows::numbered("a", 3), Rows::numbered("b", 2)};
    EXPECT_NO_THROW(f.table->reloadRows({{0, 0}}, RowAnimation::none)) << c.what;
  }
}

TEST(TableViewTest, AMatchingUpdateMovesTheShownCellsAndTheSelection) {
  TableFixture f;
  f.rows->sections = {Rows::numbered("a", 5), Rows::numbered("b", 2)};
  f.table->selectRow({0, 3}, false, ScrollPosition::none);
  const auto third = f.table->cellForRowAtIndexPath({0, 3});
  const int asked = f.rows->requested;

  f.rows->sections[0].erase(f.rows->sections[0].begin() + 1);
  f.rows->sections[1].insert(f.rows->sections[1].begin(), "b-new");
  f.table->beginUpdates();
  f.table->deleteRows({{0, 1}}, RowAnimation::left);
  f.table->insertRows({{1, 0}}, RowAnimation::right);
  f.table->endUpdates();

  EXPECT_EQ(f.table->numberOfRows(0), 4);
  EXPECT_EQ(f.table->numberOfRows(1), 3);
  // Deleting row 1 shifts the selected row 3 up to 2, and the very same cell object moves with it
  // to y 88.
  EXPECT_EQ(f.table->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 2}), third);
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 2})->frame().minY(), 2 * 44);
  EXPECT_EQ(f.table->cellForRowAtIndexPath({1, 0})->textLabel()->text(), "b-new");
  // Every row was in view: only the inserted one is asked for.
  EXPECT_EQ(f.rows->requested - asked, 1);
}

TEST(TableViewTest, HeaderAndFooterViewsAndTheInsetMoveTheRows) {
  TableFixture f(TableViewStyle::grouped);
  f.rows->sections = {Rows::numbered("a", 2), Rows::numbered("b", 2)};
  f.rows->titles = {"First", std::nullopt};
  f.table->setTableHeaderView(View::make({{0, 0}, {320, 100}}));
  f.table->setTableFooterView(View::make({{0, 0}, {320, 60}}));
  f.table->setContentInset({.top = 40});

  // Grouped: a titled header of 38, an untitled one of 10, footers of 10.
  EXPECT_EQ(f.table->rectForRow({0, 0}).minY(), 100 + 38);
  // 100 for the header view, 38 for the titled header, 88 for two rows, 10 for a footer and 10 for
  // the untitled header: 246.
  EXPECT_EQ(f.table->rectForRow({1, 0}).minY(), 100 + 38 + 88 + 10 + 10);
  // Section 1's two rows, its footer, then the 60-point footer view close the content.
  EXPECT_EQ(f.table->contentSize().height, 100 + 38 + 88 + 10 + 10 + 88 + 10 + 60);
  const auto header = f.table->headerViewForSection(0);
  ASSERT_TRUE(header);
  EXPECT_EQ(jqtest::find(*header, {.text = "First"}).size(), 1U);
  EXPECT_FALSE(f.table->headerViewForSection(1));

  // The inset lets the content rest 40 points down from the top.
  EXPECT_EQ(f.table->minimumContentOffset().y, -40);
  ASSERT_TRUE(jqtest::drag(*f.table, {{0, -10}, {0, -90}}, jqtest::Release::none()));
  // The offset stays at the inset's limit of -40 after a drag with no release.
  EXPECT_EQ(f.table->contentOffset().y, -40);

  // Without the header view every row moves up 100 points, to 38.
  f.table->setTableHeaderView(nullptr);
  EXPECT_EQ(f.table->rectForRow({0, 0}).minY(), 38);
}

TEST(TableViewTest, SwipeToDeleteOffersWhatTheOwnerAllows) {
  struct Case {
    bool editable;
    EditingStyle style;
    std::optional<std::string> title;
    std::string offered;
  };
  // With no title of its own, the table offers its default title. A style of none, or a row the
  // data source will not edit, offers nothing, which shows here as an empty string.
  const Case cases[] = {
      {true, EditingStyle::remove, std::nullopt, "删除"},
      {true, EditingStyle::remove, "退出群组", "退出群组"},
      {true, EditingStyle::none, "退出群组", ""},
      {false, EditingStyle::remove, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    TableFixture f;
    f.rows->sections = {Rows::numbered("a", 3)};
    f.rows->editable = c.editable;
    f.looks->editingStyle = c.style;
    f.looks->deleteTitle = c.title;
    EXPECT_EQ(jqtest::swipeToDelete(*f.table, {0, 1}), c.offered) << c.offered;
    const bool deleted = !c.offered.empty();
    EXPECT_EQ(f.rows->committed.size(), deleted ? 1U : 0U) << c.offered;
    EXPECT_EQ(f.table->numberOfRows(0), deleted ? 2 : 3) << c.offered;
    // After a delete, the old row 2 ("a2") has moved up to row 1.
    EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), deleted ? "a2" : "a1") << c.offered;
  }
}

TEST(TableViewTest, TheSectionIndexScrollsOnlyToSectionsThatExist) {
  TableFixture f;
  f.rows->sections = {Rows::numbered("a", 20), Rows::numbered("b", 20), Rows::numbered("c", 20)};
  f.rows->titles = {"A", "B", "C"};
  f.rows->indexTitles = {"A", "B", "Z"};
  f.rows->sectionOfIndexTitle = {{"A", 0}, {"B", 1}};
  ASSERT_EQ(f.table->sectionIndexTitles(), f.rows->indexTitles);
  f.table->scrollToSectionIndex(1);
  // Index 1 maps to section 1, whose header starts after section 0's 22-point header and 20 rows:
  // 22 + 880 = 902.
  EXPECT_EQ(f.table->contentOffset().y, 22 + 20 * 44);
  f.table->scrollToSectionIndex(2);
  // Index 2 ("Z") maps to -1 and index 7 is past the list, so neither moves the table.
  EXPECT_EQ(f.table->contentOffset().y, 22 + 20 * 44);
  f.table->scrollToSectionIndex(7);
  EXPECT_EQ(f.table->contentOffset().y, 22 + 20 * 44);
}

TEST(TableViewTest, ScrollsARowToEachPosition) {
  struct Case {
    ScrollPosition position;
    int row;
    double offset;
  };
  // Top puts row 20's top, 880, at the top. Middle puts its centre, 902, at 240. Bottom puts its
  // bottom, 924, at 480, giving 444; none acts the same for a row below the view. Top for the last
  // row is clamped to the 2200 - 480 end. None leaves a row already in view where it is.
  const Case cases[] = {
      {ScrollPosition::top, 20, 20 * 44},       {ScrollPosition::middle, 20, 20 * 44 + 22 - 240},
      {ScrollPosition::bottom, 20, 21 * 44 - 480}, {ScrollPosition::none, 20, 21 * 44 - 480},
      {ScrollPosition::top, 49, 50 * 44 - 480},  {ScrollPosition::none, 3, 0},
  };
  for (const Case& c : cases) {
    TableFixture f;
    f.rows->sections = {Rows::numbered("r", 50)};
    f.table->scrollToRow({0, c.row}, c.position, false);
    EXPECT_EQ(f.table->contentOffset().y, c.offset) << c.row;
    EXPECT_TRUE(f.table->cellForRowAtIndexPath({0, c.row})) << c.row;
  }
}

TEST(TableViewTest, SnapshotOfAGroupedTableWithSectionHeaders) {
  TableFixture f(TableViewStyle::grouped);
  f.rows->sections = {{"张三", "李四"}, {"通知", "隐私", "关于"}};
  f.rows->titles = {"联系人", "设置"};
  f.looks->headerHeights = {{0, 48}};
  // The layout pass makes the cells exist so accessories and selection can be set on them; the
  // second pass lays those changes out.
  f.table->layoutIfNeeded();
  f.table->cellForRowAtIndexPath({1, 0})->setAccessoryType(AccessoryType::disclosureIndicator);
  f.table->cellForRowAtIndexPath({1, 1})->setAccessoryType(AccessoryType::checkmark);
  f.table->cellForRowAtIndexPath({0, 1})->setSelected(true, false);
  f.table->layoutIfNeeded();

  const auto path = f.test.home() / "grouped.png";
  ASSERT_TRUE(snapshot(*f.table, path, 1));
  ASSERT_TRUE(jqtest::keepSnapshot({f.table.get()}, "grouped_table"));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  struct Spot {
    const char* what;
    int x;
    int y;
    Color expected;
  };
  // Section 0's header is 48 tall, so its rows begin at 48 and 92. The sample at 48 + 88 + 5 falls
  // below section 0's last row, in the space before section 1.
  const Spot spots[] = {
      {"grouped background above the first header", 160, 5, Color::fromRGB255(239, 239, 244)},
      {"white cell right of its text", 300, 48 + 22, Color::white()},
      {"selected cell in blue", 300, 48 + 44 + 22, Color::fromRGB255(0, 122, 255)},
      {"gap between the sections", 160, 48 + 88 + 5, Color::fromRGB255(239, 239, 244)},
  };
  for (const Spot& s : spots) {
    const Color pixel = image->pixel(s.x, s.y);
    EXPECT_NEAR(pixel.red, s.expected.red, 2.0 / 255) << s.what;
    EXPECT_NEAR(pixel.green, s.expected.green, 2.0 / 255) << s.what;
    EXPECT_NEAR(pixel.blue, s.expected.blue, 2.0 / 255) << s.what;
  }
}

}  // namespace
}  // namespace plat::ui
