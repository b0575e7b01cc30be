// DirectoryDesk: the test server's answers about the staff directory (packets 87): department
// and member edits one at a time or in batches (each answered with the result and the new
// version, and pushed as 16 or 21 to the organisation's other logged-in members), the
// department list, a department's members, the organisations of an account, syncs since a
// date in department pages then member pages, and the people search ({"search": text} against
// names and phone numbers). Runs on the server thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/server/Courier.h"
#include "testing/server/DirectoryBook.h"
#include "testing/server/EnterpriseService.h"
#include "testing/server/FieldReader.h"
#include "testing/server/Roster.h"

namespace jqtest {

class DirectoryDesk : public EnterpriseService {
 public:
  static constexpr size_t kRowsPerPage = 100;

  // All three outlive the desk.
  DirectoryDesk(Courier& courier, const Roster& roster, DirectoryBook& book)
      : courier_(courier), roster_(roster), book_(book) {}

  // At most this many records in one sync page (at most 127 whatever is set).
  void setRowsPerPage(size_t rows) { rowsPerPage_ = rows; }

  bool handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) override;

 private:
  void editDepartment(int32_t jqid, const Destination& from, FieldReader& in);
  void editMember(int32_t jqid, const Destination& from, FieldReader& in);
  void editMembers(int32_t jqid, const Destination& from, FieldReader& in);
  void editDepartments(int32_t jqid, const Destination& from, FieldReader& in);
  void answerMembers(int32_t jqid, const Destination& from, FieldReader& in);
  void answerCompanies(int32_t jqid, const Destination& from, FieldReader& in);
  void answerSync(int32_t jqid, const Destination& from, FieldReader& in);
  void answerSearch(int32_t jqid, const Destination& from, FieldReader& in);
  // Sends `packet` to every logged-in member but `editor`.
  void pushToOthers(int32_t editor, const plat::Bytes& packet);

  Courier& courier_;
  const Roster& roster_;
  DirectoryBook& book_;
  size_t rowsPerPage_ = kRowsPerPage;
};

}  // namespace jqtest
