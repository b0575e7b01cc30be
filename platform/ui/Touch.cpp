/*
 * Converts the touch's stored root point into any view's coordinates when asked.
 */
#include "ui/Touch.h"

#include "ui/View.h"

namespace plat::ui {

Point Touch::locationIn(const View* view) const { return view ? view->convertPointFrom(inRoot_, nullptr) : inRoot_; }

}  // namespace plat::ui
