/*
 * Builds one table row and keeps it laid out and drawn. make goes through makeCell, which
 * constructs the cell with styled but unattached subviews and then calls assemble once a
 * shared_ptr owns the cell. layoutSubviews sizes the background, selection view, separator,
 * content view and any custom accessory view, then passes the content rectangle to layoutLabels
 * for the image and labels. Selection, highlight and selection-style changes all go through
 * updateSelectionLook, and drawRect paints a built-in accessory glyph only when no accessory view
 * is set.
 */
#include "ui/TableViewCell.h"

#include <algorithm>
#include <utility>

#include "ui/DrawContext.h"

namespace plat::ui {
namespace {

constexpr double kStandardAccessoryWidth = 30;
// Between a custom accessory view and the content.
constexpr double kAccessoryGap = 5;
constexpr double kValue2TitleWidth = 67;
constexpr double kLabelGap = 6;
constexpr Color kDetailGray = Color::fromRGB255(142, 142, 147);
constexpr Color kTint = Color::fromRGB255(0, 122, 255);
constexpr Color kChevronGray = Color::fromRGB255(199, 199, 204);
constexpr Color kSeparatorGray = Color::fromRGB255(200, 199, 204);

Font textFont(TableViewCellStyle style) {
  return style == TableViewCellStyle::value2 ? Font::boldSystem(12) : Font::system(17);
}

// subtitle and value2 get smaller detail fonts; standard and value1, and any value outside the
// switch, fall through to 17 points.
Font detailFont(TableViewCellStyle style) {
  switch (style) {
    case TableViewCellStyle::subtitle:
      return Font::system(12);
    case TableViewCellStyle::value2:
      return Font::system(15);
    case TableViewCellStyle::standard:
    case TableViewCellStyle::value1:
      break;
  }
  return Font::system(17);
}

}  // namespace

std::shared_ptr<TableViewCell> TableViewCell::make(TableViewCellStyle style, std::string reuseIdentifier) {
  return makeCell<TableViewCell>(style, std::move(reuseIdentifier));
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier, Token)
    : View({{0, 0}, {320, kDefaultHeight}}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(View::make({})),
      textLabel_(std::make_shared<Label>(Rect{})),
      detailTextLabel_(std::make_shared<Label>(Rect{})),
      imageView_(std::make_shared<ImageView>(Rect{})),
      selectionView_(View::make({})),
      separator_(View::make({})) {
  setBackgroundColor(Color::white());
  textLabel_->setFont(textFont(style));
  detailTextLabel_->setFont(detailFont(style));
  detailTextLabel_->setHidden(style == TableViewCellStyle::standard);
  if (style == TableViewCellStyle::value1 || style == TableViewCellStyle::subtitle) {
    detailTextLabel_->setTextColor(kDetailGray);
  }
  if (style == TableViewCellStyle::value1) detailTextLabel_->setTextAlignment(TextAlignment::right);
  if (style == TableViewCellStyle::value2) {
    textLabel_->setTextColor(kTint);
    textLabel_->setTextAlignment(TextAlignment::right);
  }
  separator_->setBackgroundColor(kSeparatorGray);
  separator_->setHidden(true);
  // Applies the first look, which hides the selection view because the cell starts neither
  // selected nor highlighted.
  updateSelectionLook();
}

// Stacking order from the back: any background view (inserted later at index 0), the selection
// view, the content view with the image below both labels, then the separator on top.
void TableViewCell::assemble() {
  addSubview(selectionView_);
  addSubview(contentView_);
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  contentView_->addSubview(detailTextLabel_);
  addSubview(separator_);
}

void TableViewCell::setAccessoryType(AccessoryType type) {
  accessoryType_ = type;
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  // Placed below the separator so the line still draws over it; the previous view is detached
  // first, and a null view just removes it.
  if (accessoryView_) insertSubviewBelow(accessoryView_, *separator_);
  setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) insertSubviewAt(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectionStyle(SelectionStyle style) noexcept {
  selectionStyle_ = style;
  updateSelectionLook();
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  updateSelectionLook();
}

void TableViewCell::updateSelectionLook() noexcept {
  // blue uses the tint colour; gray and none use the fixed colour here, although none keeps the
  // view hidden anyway.
  selectionView_->setBackgroundColor(selectionStyle_ == SelectionStyle::blue ? kTint
                                                                             : Color::fromRGB255(217, 217, 217));
  selectionView_->setHidden(selectionStyle_ == SelectionStyle::none || !(selected_ || highlighted_));
}

void TableViewCell::setSeparatorStyle(SeparatorStyle style) noexcept {
  separator_->setHidden(style == SeparatorStyle::none);
}

void TableViewCell::prepareForReuse() {
  // Goes through the virtual setters so subclasses that override them also see the reset.
  setSelected(false, false);
  setHighlighted(false, false);
}

double TableViewCell::accessoryWidth() const noexcept {
  // A custom view takes its own width plus the margin and the gap, e.g. 24 + 15 + 5 = 44; any
  // built-in type takes a fixed 30.
  if (accessoryView_) return accessoryView_->bounds().width() + kMargin + kAccessoryGap;
  return accessoryType_ == AccessoryType::none ? 0 : kStandardAccessoryWidth;
}

void TableViewCell::layoutSubviews() {
  const Rect all = bounds();
  if (backgroundView_) backgroundView_->setFrame(all);
  selectionView_->setFrame(all);
  // A half-point line along the bottom edge from the left margin; widths are clamped at zero for
  // very narrow cells.
  separator_->setFrame({{kMargin, all.height() - 0.5}, {std::max(0.0, all.width() - kMargin), 0.5}});
  // The content spans the full height and all the width left of the accessory, e.g. 320 - 30 = 290
  // with a disclosure indicator.
  const Rect content{{0, 0}, {std::max(0.0, all.width() - accessoryWidth()), all.height()}};
  contentView_->setFrame(content);
  if (accessoryView_) {
    const Size size = accessoryView_->bounds().size;
    // Keeps the accessory view's own size, right-aligned inside the margin and centred vertically:
    // a 24x24 view in a 320x44 cell lands at (281, 10).
    accessoryView_->setFrame({{all.width() - kMargin - size.width, (all.height() - size.height) / 2}, size});
  }
  layoutLabels(content);
}

void TableViewCell::layoutLabels(Rect content) {
  double left = kMargin;
  const double right = content.width() - kMargin;
  if (const auto& image = imageView_->image()) {
    const Size natural = image->size();
    // Scaled down to the content height at most, keeping the aspect ratio: a 60x60 image in a
    // 44-tall row becomes 44x44 and the labels start at 15 + 44 + 15 = 74; a zero-height image
    // gets zero width.
    const double height = std::min(natural.height, content.height());
    const double width = natural.height > 0 ? natural.width * height / natural.height : 0;
    imageView_->setFrame({{kMargin, (content.height() - height) / 2}, {width, height}});
    left = kMargin + width + kMargin;
  } else {
    imageView_->setFrame({});
  }
  const double width = std::max(0.0, right - left);
  const double height = content.height();
  switch (style_) {
    case TableViewCellStyle::standard:
      textLabel_->setFrame({{left, 0}, {width, height}});
      break;
    case TableViewCellStyle::subtitle: {
      const double top = textLabel_->font().lineHeight();
      const double bottom = detailTextLabel_->font().lineHeight();
      const double y = (height - top - bottom) / 2;
      textLabel_->setFrame({{left, y}, {width, top}});
      detailTextLabel_->setFrame({{left, y + top}, {width, bottom}});
      break;
    }
    case TableViewCellStyle::value1: {
      // The title takes its fitted width, capped at the space there is; the value fills the rest
      // after a 6-point gap, right-aligned as set in the constructor.
      const double titleWidth = std::min(width, textLabel_->sizeThatFits({width, height}).width);
      textLabel_->setFrame({{left, 0}, {titleWidth, height}});
      const double valueLeft = left + titleWidth + kLabelGap;
      detailTextLabel_->setFrame({{valueLeft, 0}, {std::max(0.0, right - valueLeft), height}});
      break;
    }
    case TableViewCellStyle::value2: {
      // A fixed 67-wide title column, whatever its text, with the value after the gap.
      textLabel_->setFrame({{left, 0}, {kValue2TitleWidth, height}});
      const double valueLeft = left + kValue2TitleWidth + kLabelGap;
      detailTextLabel_->setFrame({{valueLeft, 0}, {std::max(0.0, right - valueLeft), height}});
      break;
    }
  }
}

void TableViewCell::drawRect(Rect rect, DrawContext& context) const {
  // A custom accessory view draws itself, so no glyph is painted.
  if (accessoryView_) return;
  const double cy = rect.midY();
  switch (accessoryType_) {
    case AccessoryType::none:
      break;
    case AccessoryType::disclosureIndicator: {
      // Each glyph is centred vertically in rect and measured in from its right edge minus the
      // margin; the detail button's 22-point circle spans 15 to 37 points from that edge.
      const double cx = rect.maxX() - kMargin - 4;
      context.strokeLine({cx - 4, cy - 7}, {cx + 3, cy}, kChevronGray, 2);
      context.strokeLine({cx + 3, cy}, {cx - 4, cy + 7}, kChevronGray, 2);
      break;
    }
    case AccessoryType::checkmark: {
      const double cx = rect.maxX() - kMargin - 7;
      context.strokeLine({cx - 7, cy}, {cx - 2, cy + 5}, kTint, 2);
      context.strokeLine({cx - 2, cy + 5}, {cx + 7, cy - 6}, kTint, 2);
      break;
    }
    case AccessoryType::detailDisclosureButton: {
      const double cx = rect.maxX() - kMargin - 11;
      context.fillRoundedRect({{cx - 11, cy - 11}, {22, 22}}, 11, kTint);
      context.strokeLine({cx - 2, cy - 5}, {cx + 3, cy}, Color::white(), 2);
      context.strokeLine({cx + 3, cy}, {cx - 2, cy + 5}, Color::white(), 2);
      break;
    }
  }
}

}  // namespace plat::ui
