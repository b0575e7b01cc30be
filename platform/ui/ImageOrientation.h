// ImageOrientation: how a photo's pixels are turned relative to how it should be seen, as a
// camera records it with the picture; the phone's values.
#pragma once

namespace plat::ui {

enum class ImageOrientation { up, down, left, right, upMirrored, downMirrored, leftMirrored, rightMirrored };

}  // namespace plat::ui
