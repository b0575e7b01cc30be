/*
 * Each namespace reaches a shared service object: speech through the current RecognizerDialogs
 * registry, share and card scanning through their shared instances; the seams only forward and
 * report whether anything took the call.
 */
#include "testing/ServicesSeam.h"

#include "services/RecognizerDialogs.h"

namespace jqtest::speech {
namespace {

std::shared_ptr<plat::speech::RecognizerDialog> listening() {
  return plat::speech::RecognizerDialogs::current()->listening();
}

}  // namespace

std::shared_ptr<plat::speech::RecognizerDialog> current() {
  return plat::speech::RecognizerDialogs::current()->newest();
}

bool deliver(const plat::speech::OrderedPieces& pieces) {
  // Results and endings go only to the listening dialog, not to the newest one that current
  // returns.
  const auto dialog = listening();
  return dialog && dialog->deliverResults({pieces});
}

bool end(int code, const std::string& description) {
  const auto dialog = listening();
  // The code and the description go together as one error value.
  return dialog && dialog->end({code, description});
}

}  // namespace jqtest::speech

namespace jqtest::share {

std::shared_ptr<plat::share::Service> service() { return plat::share::Service::shared(); }

bool finish(int responseCode) { return service()->finishShare(responseCode); }

}  // namespace jqtest::share

namespace jqtest::cardscan {

void setAnswer(std::optional<std::string> json) { plat::cardscan::Recognizer::shared()->setAnswer(std::move(json)); }

std::vector<plat::cardscan::Recognizer::Call> calls() { return plat::cardscan::Recognizer::shared()->calls(); }

}  // namespace jqtest::cardscan
