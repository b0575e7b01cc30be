// Classtype: the object store's class types 0 to 28. Each names its table class, record class
// and table (the record's init names its logical-key column); entry() answers nullptr for any
// other number. A type whose record class is not part of the client yet keeps its names but
// makes no records (make is empty).
#pragma once

#include <functional>
#include <memory>

#include "store/DBModel.h"

namespace jq {

struct ClasstypeEntry {
  int classtype;
  const char* tableClass;
  const char* recordClass;
  const char* tableName;
  // A new record of the record class, as its init leaves it.
  std::function<std::shared_ptr<DBModel>()> make;
};

class Classtype {
 public:
  static constexpr int kCount = 29;

  [[nodiscard]] static const ClasstypeEntry* entry(int classtype);
};

}  // namespace jq
