/*
 * Gives a cell a content view and an optional background view, both sized to the cell's bounds at
 * layout, and clears selection and highlight when the cell is reused.
 */
#include "ui/CollectionViewCell.h"

#include <utility>

namespace plat::ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::make() { return makeCell<CollectionViewCell>(); }

CollectionViewCell::CollectionViewCell(Token) : View({}), contentView_(View::make({})) {}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 keeps the background behind the content view.
  if (backgroundView_) insertSubviewAt(backgroundView_, 0);
  setNeedsLayout();
}

void CollectionViewCell::prepareForReuse() {
  setSelected(false);
  setHighlighted(false);
}

void CollectionViewCell::layoutSubviews() {
  contentView_->setFrame(bounds());
  if (backgroundView_) backgroundView_->setFrame(bounds());
}

}  // namespace plat::ui
