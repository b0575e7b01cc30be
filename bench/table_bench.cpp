// Scrolling a table of 100, 1,000 and 10,000 rows from top to bottom one screen at a time,
// laying it out at each step. Each iteration is one screen; the counters give the cells the
// data source was asked for and made per screen, which should stay near the rows in view
// whatever the row count. Prints how the time per screen at 10,000 rows compares with 100.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RunTimesReporter.h"
#include "ui/TableView.h"

namespace {

using plat::ui::IndexPath;
using plat::ui::TableView;
using plat::ui::TableViewCell;

constexpr double kScreenHeight = 480;

class Contacts : public plat::ui::TableViewDataSource {
 public:
  explicit Contacts(int rows) {
    names_.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) names_.push_back("Contact number " + std::to_string(i));
  }

  int numberOfRows(TableView&, int) override { return static_cast<int>(names_.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath at) override {
    ++requested;
    auto cell = table.dequeueReusableCell("contact");
    if (!cell) {
      ++made;
      cell = TableViewCell::make(plat::ui::TableViewCellStyle::standard, "contact");
    }
    cell->textLabel()->setText(names_[static_cast<std::size_t>(at.row)]);
    return cell;
  }

  double requested = 0;
  double made = 0;

 private:
  std::vector<std::string> names_;
};

void scrollByScreens(benchmark::State& state) {
  const auto contacts = std::make_shared<Contacts>(static_cast<int>(state.range(0)));
  const auto table = TableView::make({{0, 0}, {320, kScreenHeight}});
  table->setDataSource(contacts);
  table->layoutIfNeeded();
  const double bottom = table->maximumContentOffset().y;
  contacts->requested = 0;
  double y = 0;
  for (auto _ : state) {
    // Back to the top once the bottom was shown.
    y = y >= bottom ? 0 : std::min(y + kScreenHeight, bottom);
    table->setContentOffset({0, y});
    table->layoutIfNeeded();
  }
  state.counters["cells_asked_per_screen"] = benchmark::Counter(contacts->requested, benchmark::Counter::kAvgIterations);
  state.counters["cells_made"] = contacts->made;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("table_scroll_screen", &scrollByScreens)->Arg(100)->Arg(1000)->Arg(10000);
  benchmark::Initialize(&argc, argv);
  RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto r = reporter.ratio("table_scroll_screen/10000", "table_scroll_screen/100")) {
    std::printf("time per screen, 10,000 rows / 100 rows: %.2f\n", *r);
  }
  benchmark::Shutdown();
  return 0;
}
