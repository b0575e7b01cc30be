// RecognizerDialogDelegate: what the speech-recognition service's dictation dialog tells its
// owner: the pieces of text it recognised, and the end of the dictation.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plat::speech {

class RecognizerDialog;

// One result in the service's order: recognised pieces of text, each with its score.
using OrderedPieces = std::vector<std::pair<std::string, std::string>>;

// Code 0 is a dictation that ended normally.
struct Error {
  int code = 0;
  std::string description;
  friend bool operator==(const Error&, const Error&) = default;
};

class RecognizerDialogDelegate {
 public:
  virtual ~RecognizerDialogDelegate() = default;
  // The first element's pieces are the recognised text, in order.
  virtual void onResult(RecognizerDialog& /*dialog*/, const std::vector<OrderedPieces>& /*results*/) {}
  virtual void onEnd(RecognizerDialog& /*dialog*/, const Error& /*error*/) {}
};

}  // namespace plat::speech
