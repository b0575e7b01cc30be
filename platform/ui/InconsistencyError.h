// InconsistencyError: thrown when a table or collection view is told something that contradicts
// what its data source reports, as the phone fails with its internal-inconsistency exception.
// The message names the section and the counts involved.
#pragma once

#include <stdexcept>

namespace plat::ui {

class InconsistencyError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace plat::ui
