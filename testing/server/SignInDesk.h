// SignInDesk: the test server's answers to attendance sign-ins (packets 87): a sign-in is
// recorded with a new GUID and the server's time and always counts as in range; the history
// lists a member's records between two dates (the client's day numbers), in pages. Runs on the
// server thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "testing/server/Courier.h"
#include "testing/server/EnterpriseService.h"
#include "testing/server/FieldReader.h"
#include "testing/server/ServerClock.h"

namespace jqtest {

class SignInDesk : public EnterpriseService {
 public:
  static constexpr int8_t kSignIn = 36;
  static constexpr int8_t kHistory = 38;
  static constexpr size_t kRowsPerPage = 100;

  // Both outlive the desk.
  SignInDesk(Courier& courier, const ServerClock& clock) : courier_(courier), clock_(clock) {}

  void setRowsPerPage(size_t rows) { rowsPerPage_ = rows; }

  bool handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) override;

 private:
  struct SignIn {
    int32_t jqid = 0;
    double dayNumber = 0;
    // As the history sends it.
    nlohmann::ordered_json record;
  };

  void signIn(int32_t jqid, const Destination& from, FieldReader& in);
  void history(int32_t jqid, const Destination& from, FieldReader& in);

  Courier& courier_;
  const ServerClock& clock_;
  size_t rowsPerPage_ = kRowsPerPage;
  std::vector<SignIn> signIns_;
};

}  // namespace jqtest
