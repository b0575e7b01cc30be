#pragma once

namespace plat::ui {

// How text that does not fit on one line is wrapped or cut.
enum class LineBreakMode { wordWrap, charWrap, tailTruncation };

}  // namespace plat::ui
