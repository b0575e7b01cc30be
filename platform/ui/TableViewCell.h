// TableViewCell: one row of a table: a content view holding an image and one or two labels laid
// out by the cell's style, an accessory at the right, a background, a selection look and a
// separator line the table turns on or off. Tables keep cells by reuse identifier for the rows
// that scroll in next.
#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace plat::ui {

// standard: one label; subtitle: a smaller grey line under it; value1: a grey value at the
// right; value2: a small blue title column before the value.
enum class TableViewCellStyle { standard, subtitle, value1, value2 };
enum class AccessoryType { none, disclosureIndicator, detailDisclosureButton, checkmark };
enum class SelectionStyle { none, blue, gray };
// What swiping or editing a row offers; remove is the delete button.
enum class EditingStyle { none, remove };
enum class SeparatorStyle { none, singleLine };

class TableViewCell : public View {
 protected:
  struct Token {};

 public:
  static constexpr double kDefaultHeight = 44;
  static constexpr double kMargin = 15;

  [[nodiscard]] static std::shared_ptr<TableViewCell> make(TableViewCellStyle style, std::string reuseIdentifier);
  TableViewCell(TableViewCellStyle style, std::string reuseIdentifier, Token token);

  [[nodiscard]] TableViewCellStyle style() const noexcept { return style_; }
  [[nodiscard]] const std::string& reuseIdentifier() const noexcept { return reuseIdentifier_; }
  // Holds what the row shows; custom cells add their subviews here.
  [[nodiscard]] const std::shared_ptr<View>& contentView() const noexcept { return contentView_; }
  [[nodiscard]] const std::shared_ptr<Label>& textLabel() const noexcept { return textLabel_; }
  // Hidden in the standard style, which shows no detail.
  [[nodiscard]] const std::shared_ptr<Label>& detailTextLabel() const noexcept { return detailTextLabel_; }
  // Takes no room until it has an image.
  [[nodiscard]] const std::shared_ptr<ImageView>& imageView() const noexcept { return imageView_; }

  [[nodiscard]] AccessoryType accessoryType() const noexcept { return accessoryType_; }
  void setAccessoryType(AccessoryType type);
  // Shown in place of the accessory type when set.
  [[nodiscard]] const std::shared_ptr<View>& accessoryView() const noexcept { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);
  [[nodiscard]] const std::shared_ptr<View>& backgroundView() const noexcept { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  [[nodiscard]] SelectionStyle selectionStyle() const noexcept { return selectionStyle_; }
  void setSelectionStyle(SelectionStyle style) noexcept;
  [[nodiscard]] bool isSelected() const noexcept { return selected_; }
  virtual void setSelected(bool selected, bool animated);
  [[nodiscard]] bool isHighlighted() const noexcept { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated);
  // Set by the table that shows the cell.
  void setSeparatorStyle(SeparatorStyle style) noexcept;
  [[nodiscard]] bool showsSeparator() const noexcept { return !separator_->isHidden(); }

  // Called when a table hands the cell out again: it is neither selected nor highlighted.
  virtual void prepareForReuse();

  void layoutSubviews() override;
  void drawRect(Rect rect, DrawContext& context) const override;

 protected:
  // Makes a T (this class or a subclass, whose constructor takes a Token last) with its
  // standard subviews in place.
  template <class T, class... Args>
  [[nodiscard]] static std::shared_ptr<T> makeCell(Args&&... args) {
    auto cell = std::make_shared<T>(std::forward<Args>(args)..., Token{});
    cell->assemble();
    return cell;
  }

 private:
  void assemble();
  void updateSelectionLook() noexcept;
  // The part of the width the accessory takes at the right.
  [[nodiscard]] double accessoryWidth() const noexcept;
  void layoutLabels(Rect content);

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> selectionView_;
  std::shared_ptr<View> separator_;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> backgroundView_;
  AccessoryType accessoryType_ = AccessoryType::none;
  SelectionStyle selectionStyle_ = SelectionStyle::blue;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace plat::ui
