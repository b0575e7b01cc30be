// RefreshHeader: the pull-to-refresh header above a scroll view's content. Pulled down past its
// own height it offers to refresh, and let go there it starts refreshing: it stays in view
// (the scroll view's top inset grows by its height) and runs the refresh function once, until
// endRefreshing puts things back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/View.h"

namespace plat::ui {

class RefreshHeader : public View, public ScrollViewDelegate {
  // Only addHeader() builds headers: the scroll view needs them shared.
  struct Token {};

 public:
  static constexpr double kHeight = 54;
  static constexpr const char* kIdleText = "下拉刷新";
  static constexpr const char* kPulledText = "松开后刷新";
  static constexpr const char* kRefreshingText = "正在刷新...";

  enum class State { idle, pulled, refreshing };

  // Puts a header above `scroll`'s content, kept by the scroll view as a subview.
  static std::shared_ptr<RefreshHeader> addHeader(ScrollView& scroll, std::function<void()> refresh);
  RefreshHeader(double width, std::function<void()> refresh, Token token);

  [[nodiscard]] State state() const noexcept { return state_; }
  [[nodiscard]] bool isRefreshing() const noexcept { return state_ == State::refreshing; }
  [[nodiscard]] const std::string& text() const noexcept { return label_->text(); }
  // Shows the header and runs the refresh function; nothing while already refreshing.
  void beginRefreshing();
  void endRefreshing();

  void scrollViewDidScroll(ScrollView& scroll) override;
  void scrollViewDidEndDragging(ScrollView& scroll, bool willDecelerate) override;

 private:
  void setState(State state);
  [[nodiscard]] std::shared_ptr<ScrollView> scrollView() const;

  std::function<void()> refresh_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  State state_ = State::idle;
};

}  // namespace plat::ui
