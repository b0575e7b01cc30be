/*
 * Tracks the current AppContext's dictation dialogs. made_ holds weak references in creation
 * order, so keeping the list never keeps a dialog alive. listening_ holds the listening dialog
 * strongly until stopListening. RecognizerDialog drives add, startListening and stopListening, and
 * readers only ever receive dialogs that are still alive.
 */
#include "services/RecognizerDialogs.h"

#include "foundation/AppContext.h"
#include "services/RecognizerDialog.h"

namespace plat::speech {

std::shared_ptr<RecognizerDialogs> RecognizerDialogs::current() {
  return AppContext::current().singleton<RecognizerDialogs>();
}

std::shared_ptr<RecognizerDialog> RecognizerDialogs::newest() const {
  for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
    if (auto dialog = made->lock()) return dialog;
  }
  return nullptr;
}

std::vector<std::shared_ptr<RecognizerDialog>> RecognizerDialogs::made() const {
  std::vector<std::shared_ptr<RecognizerDialog>> alive;
  for (const auto& made : made_) {
    if (auto dialog = made.lock()) alive.push_back(std::move(dialog));
  }
  return alive;
}

void RecognizerDialogs::add(const std::shared_ptr<RecognizerDialog>& dialog) {
  // Expired entries are pruned on each add, so the list does not grow with dead dialogs.
  std::erase_if(made_, [](const std::weak_ptr<RecognizerDialog>& made) { return made.expired(); });
  made_.push_back(dialog);
}

void RecognizerDialogs::startListening(std::shared_ptr<RecognizerDialog> dialog) {
  listening_ = std::move(dialog);
}

void RecognizerDialogs::stopListening(const RecognizerDialog& dialog) {
  // Compared by address, so a stop from a dialog that no longer holds the screen leaves the newer
  // listener in place.
  if (listening_.get() == &dialog) listening_.reset();
}

}  // namespace plat::speech
