// MailComposeViewController: the system's mail composer, filled in by the client and presented
// modally; the person sends, saves a draft or cancels (tests play that, see FacilitySeam).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/MailComposeViewControllerDelegate.h"
#include "ui/TaskViewController.h"

namespace plat::ui {

class MailComposeViewController : public TaskViewController {
 public:
  // Whether this device has a mail account; DeviceCapabilities::current() sets it.
  [[nodiscard]] static bool canSendMail();

  [[nodiscard]] const std::vector<std::string>& toRecipients() const noexcept { return toRecipients_; }
  void setToRecipients(std::vector<std::string> recipients) { toRecipients_ = std::move(recipients); }
  [[nodiscard]] const std::string& subject() const noexcept { return subject_; }
  void setSubject(std::string subject) { subject_ = std::move(subject); }
  [[nodiscard]] const std::string& messageBody() const noexcept { return messageBody_; }
  [[nodiscard]] bool isBodyHTML() const noexcept { return bodyIsHTML_; }
  void setMessageBody(std::string body, bool isHTML) {
    messageBody_ = std::move(body);
    bodyIsHTML_ = isHTML;
  }
  [[nodiscard]] std::shared_ptr<MailComposeViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // The person ends the composer: the delegate hears the result on the main run loop. False when
  // the composer is not presented or already finished.
  [[nodiscard]] bool finish(MailComposeResult result);

 private:
  std::vector<std::string> toRecipients_;
  std::string subject_;
  std::string messageBody_;
  bool bodyIsHTML_ = false;
  std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
};

}  // namespace plat::ui
