// ServicesSeam: how tests play the outside services of the current client: a person talking
// into the dictation dialog, a person finishing a share sheet, the card-recognition service
// answering, and what each service was asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/CardRecognizer.h"
#include "services/RecognizerDialog.h"
#include "services/ShareService.h"

namespace jqtest::speech {

// The newest dictation dialog made; null when none.
[[nodiscard]] std::shared_ptr<plat::speech::RecognizerDialog> current();
// The listening dialog recognises `pieces` (the result list's first element), or ends with
// `code` and `description`. False, with nothing told, when no dialog listens.
[[nodiscard]] bool deliver(const plat::speech::OrderedPieces& pieces);
[[nodiscard]] bool end(int code, const std::string& description);

}  // namespace jqtest::speech

namespace jqtest::share {

[[nodiscard]] std::shared_ptr<plat::share::Service> service();
// The user finishes the newest open share sheet; false when none is open.
[[nodiscard]] bool finish(int responseCode);

}  // namespace jqtest::share

namespace jqtest::cardscan {

// What the recognition service answers from now on; nullopt: no answer.
void setAnswer(std::optional<std::string> json);
// The requests that reached it, oldest first.
[[nodiscard]] std::vector<plat::cardscan::Recognizer::Call> calls();

}  // namespace jqtest::cardscan
