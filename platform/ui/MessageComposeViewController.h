// MessageComposeViewController: the system's text-message composer, filled in by the client and
// presented modally; the person sends or cancels (tests play that, see FacilitySeam).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/MessageComposeViewControllerDelegate.h"
#include "ui/TaskViewController.h"

namespace plat::ui {

class MessageComposeViewController : public TaskViewController {
 public:
  // Whether this device can send text messages; DeviceCapabilities::current() sets it.
  [[nodiscard]] static bool canSendText();

  // None differs from an empty list, as on the phone.
  [[nodiscard]] const std::optional<std::vector<std::string>>& recipients() const noexcept { return recipients_; }
  void setRecipients(std::optional<std::vector<std::string>> recipients) { recipients_ = std::move(recipients); }
  [[nodiscard]] const std::string& body() const noexcept { return body_; }
  void setBody(std::string body) { body_ = std::move(body); }
  [[nodiscard]] std::shared_ptr<MessageComposeViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // The person ends the composer: the delegate hears the result on the main run loop. False when
  // the composer is not presented or already finished.
  [[nodiscard]] bool finish(MessageComposeResult result);

 private:
  std::optional<std::vector<std::string>> recipients_;
  std::string body_;
  std::weak_ptr<MessageComposeViewControllerDelegate> delegate_;
};

}  // namespace plat::ui
