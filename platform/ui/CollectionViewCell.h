// CollectionViewCell: one item of a collection view: a content view that subclasses fill, an
// optional background, and the selected and highlighted states. The collection makes cells
// from the factory registered for an identifier and hands them out again once they scroll off.
#pragma once

#include <memory>
#include <string>

#include "ui/View.h"

namespace plat::ui {

class CollectionViewCell : public View {
 protected:
  struct Token {};

 public:
  [[nodiscard]] static std::shared_ptr<CollectionViewCell> make();
  explicit CollectionViewCell(Token token);

  // The identifier the cell was dequeued under; set by the collection view.
  [[nodiscard]] const std::string& reuseIdentifier() const noexcept { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  [[nodiscard]] const std::shared_ptr<View>& contentView() const noexcept { return contentView_; }
  [[nodiscard]] const std::shared_ptr<View>& backgroundView() const noexcept { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  [[nodiscard]] bool isSelected() const noexcept { return selected_; }
  virtual void setSelected(bool selected) { selected_ = selected; }
  [[nodiscard]] bool isHighlighted() const noexcept { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  // Called when the collection hands the cell out again: neither selected nor highlighted.
  virtual void prepareForReuse();

  void layoutSubviews() override;

 protected:
  // Makes a T (this class or a subclass, whose constructor takes a Token last) with its content
  // view in place.
  template <class T, class... Args>
  [[nodiscard]] static std::shared_ptr<T> makeCell(Args&&... args) {
    auto cell = std::make_shared<T>(std::forward<Args>(args)..., Token{});
    cell->addSubview(cell->contentView_);
    return cell;
  }

 private:
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace plat::ui
