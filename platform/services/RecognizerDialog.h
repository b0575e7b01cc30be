// RecognizerDialog: the speech-recognition service's dictation dialog, as a stand-in: it records
// how it was made and set up and what it was asked to do, and hears the service's side (results,
// the end) from tests or a script. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/RecognizerDialogDelegate.h"
#include "ui/Geometry.h"

namespace plat::speech {

class RecognizerDialog : public std::enable_shared_from_this<RecognizerDialog> {
  // Only make() builds dialogs: the context's list of dialogs needs them shared.
  struct Token {};

 public:
  enum class Call { Start, Cancel };

  // A dialog shown at `origin`, set up by `initParams` ("appid=<the service's application id>").
  [[nodiscard]] static std::shared_ptr<RecognizerDialog> make(ui::Point origin, std::string initParams);
  RecognizerDialog(ui::Point origin, std::string initParams, Token token);

  void setParameter(std::string key, std::string value);
  void setDelegate(std::weak_ptr<RecognizerDialogDelegate> delegate) { delegate_ = std::move(delegate); }
  // Shows the dialog and listens until the service ends the dictation or cancel() closes it.
  // While it listens the context keeps it alive, as a dialog on screen is.
  void start();
  // Closes the dialog without a word to the delegate.
  void cancel();

  [[nodiscard]] ui::Point origin() const noexcept { return origin_; }
  [[nodiscard]] const std::string& initParams() const noexcept { return initParams_; }
  // Every setParameter call, in order.
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& parameters() const noexcept {
    return parameters_;
  }
  // The value last set for `key`.
  [[nodiscard]] std::optional<std::string> parameter(const std::string& key) const;
  [[nodiscard]] std::shared_ptr<RecognizerDialogDelegate> delegate() const { return delegate_.lock(); }
  [[nodiscard]] const std::vector<Call>& calls() const noexcept { return calls_; }
  [[nodiscard]] bool isListening() const noexcept { return listening_; }

  // The service's side. A result reaches the delegate only while the dialog listens; the end
  // also closes it. False, with nothing told, when it does not listen.
  [[nodiscard]] bool deliverResults(const std::vector<OrderedPieces>& results);
  [[nodiscard]] bool end(const Error& error);

 private:
  void close();

  const ui::Point origin_;
  const std::string initParams_;
  std::vector<std::pair<std::string, std::string>> parameters_;
  std::weak_ptr<RecognizerDialogDelegate> delegate_;
  std::vector<Call> calls_;
  bool listening_ = false;
};

}  // namespace plat::speech
