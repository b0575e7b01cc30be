/*
 * Both ways out hand a delegate notification to TaskViewController's endTask and return its
 * result. finishPicking first rejects an empty choice or one larger than the maximum.
 */
#include "ui/AlbumPicker.h"

#include <utility>

namespace plat::ui {

bool AlbumPicker::finishPicking(std::vector<AlbumAsset> assets) {
  if (assets.empty() || assets.size() > maximum_) return false;
  return endTask([this, assets = std::move(assets)] {
    if (auto listener = delegate()) listener->didFinishPicking(*this, assets);
  });
}

bool AlbumPicker::cancel() {
  return endTask([this] {
    if (auto listener = delegate()) listener->didCancel(*this);
  });
}

}  // namespace plat::ui
