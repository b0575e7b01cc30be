#include "services/RecognizerDialog.h"

#include <algorithm>

#include "services/RecognizerDialogs.h"

namespace plat::speech {

std::shared_ptr<RecognizerDialog> RecognizerDialog::make(ui::Point origin, std::string initParams) {
  auto dialog = std::make_shared<RecognizerDialog>(origin, std::move(initParams), Token{});
  RecognizerDialogs::current()->add(dialog);
  return dialog;
}

RecognizerDialog::RecognizerDialog(ui::Point origin, std::string initParams, Token /*token*/)
    : origin_(origin), initParams_(std::move(initParams)) {}

void RecognizerDialog::setParameter(std::string key, std::string value) {
  parameters_.emplace_back(std::move(key), std::move(value));
}

std::optional<std::string> RecognizerDialog::parameter(const std::string& key) const {
  const auto found = std::find_if(parameters_.rbegin(), parameters_.rend(),
                                  [&](const auto& parameter) { return parameter.first == key; });
  if (found == parameters_.rend()) return std::nullopt;
  return found->second;
}

void RecognizerDialog::start() {
  calls_.push_back(Call::Start);
  const auto dialogs = RecognizerDialogs::current();
  // One dialog is on screen at a time: the one before closes.
  if (const auto previous = dialogs->listening(); previous && previous.get() != this) previous->close();
  listening_ = true;
  dialogs->startListening(shared_from_this());
}

void RecognizerDialog::cancel() {
  calls_.push_back(Call::Cancel);
  close();
}

bool RecognizerDialog::deliverResults(const std::vector<OrderedPieces>& results) {
  if (!listening_) return false;
  if (const auto listener = delegate_.lock()) listener->onResult(*this, results);
  return true;
}

bool RecognizerDialog::end(const Error& error) {
  if (!listening_) return false;
  // Kept for the delegate's call, though the context lets go of it on close.
  const auto self = shared_from_this();
  close();
  if (const auto listener = delegate_.lock()) listener->onEnd(*this, error);
  return true;
}

void RecognizerDialog::close() {
  if (!listening_) return;
  listening_ = false;
  // The context may hold the last reference: the dialog outlives this call.
  const auto self = shared_from_this();
  RecognizerDialogs::current()->stopListening(*this);
}

}  // namespace plat::speech
