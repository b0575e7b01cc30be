/*
 * Runs the header as a state machine fed by its scroll view's callbacks. Dragging moves it between
 * idle and pulled, and letting go while pulled calls beginRefreshing, which grows the scroll
 * view's top inset by kHeight and runs the refresh function; endRefreshing takes the inset back.
 * setState keeps the label text and the spinner in step with the state.
 */
#include "ui/RefreshHeader.h"

#include <utility>

namespace plat::ui {

std::shared_ptr<RefreshHeader> RefreshHeader::addHeader(ScrollView& scroll, std::function<void()> refresh) {
  auto header = std::make_shared<RefreshHeader>(scroll.bounds().width(), std::move(refresh), Token{});
  header->addSubview(header->label_);
  header->addSubview(header->spinner_);
  scroll.addSubview(header);
  // This registration is what routes scroll and drag callbacks to the header.
  scroll.addObserver(header);
  return header;
}

// At y = -kHeight the header lies just above content offset 0, so it shows only when the content
// is pulled down.
RefreshHeader::RefreshHeader(double width, std::function<void()> refresh, Token)
    : View({{0, -kHeight}, {width, kHeight}}),
      refresh_(std::move(refresh)),
      label_(std::make_shared<Label>(Rect{{0, 0}, {width, kHeight}})),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::gray)) {
  setAutoresizingMask(kAutoresizingFlexibleWidth);
  label_->setAutoresizingMask(kAutoresizingFlexibleWidth);
  label_->setTextAlignment(TextAlignment::center);
  label_->setFont(Font::system(14));
  label_->setTextColor(Color::gray());
  label_->setText(kIdleText);
  // The spinner sits left of the centred text: at width 320 its centre is (100, 27).
  spinner_->setCenter({width / 2 - 60, kHeight / 2});
}

std::shared_ptr<ScrollView> RefreshHeader::scrollView() const {
  return std::dynamic_pointer_cast<ScrollView>(superview());
}

void RefreshHeader::setState(State state) {
  state_ = state;
  switch (state) {
    case State::idle:
      label_->setText(kIdleText);
      spinner_->stopAnimating();
      break;
    case State::pulled:
      label_->setText(kPulledText);
      break;
    case State::refreshing:
      label_->setText(kRefreshingText);
      spinner_->startAnimating();
      break;
  }
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scroll) {
  if (isRefreshing() || !scroll.isDragging()) return;
  // How far the content sits below its resting top: with inset top 0, offset y -60 gives 60 > 54,
  // so pulled, while -40 gives idle.
  const double pulled = -(scroll.contentOffset().y + scroll.contentInset().top);
  setState(pulled > kHeight ? State::pulled : State::idle);
}

void RefreshHeader::scrollViewDidEndDragging(ScrollView&, bool) {
  // Releasing short of the threshold does nothing; the inset grown in beginRefreshing is what the
  // scroll view then clamps the resting offset to.
  if (state_ == State::pulled) beginRefreshing();
}

void RefreshHeader::beginRefreshing() {
  if (isRefreshing()) return;
  setState(State::refreshing);
  if (const auto scroll = scrollView()) {
    EdgeInsets inset = scroll->contentInset();
    // The header's strip becomes part of the scroll range, so the content rests with the header
    // showing.
    inset.top += kHeight;
    scroll->setContentInset(inset);
    // Pulled further, the content bounces back to the header once let go.
    if (scroll->contentOffset().y > -inset.top) scroll->setContentOffset({scroll->contentOffset().x, -inset.top});
  }
  // Last: the function may end the refresh at once.
  if (refresh_) refresh_();
}

void RefreshHeader::endRefreshing() {
  if (!isRefreshing()) return;
  setState(State::idle);
  const auto scroll = scrollView();
  if (!scroll) return;
  EdgeInsets inset = scroll->contentInset();
  inset.top -= kHeight;
  scroll->setContentInset(inset);
  // Content still showing the strip goes back to the new top: offset -54 with the inset back to 0
  // moves to 0.
  if (scroll->contentOffset().y < -inset.top) scroll->setContentOffset({scroll->contentOffset().x, -inset.top});
}

}  // namespace plat::ui
