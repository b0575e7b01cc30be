// MailComposeViewControllerDelegate: how a mail composer tells its owner the person
// is done with it. The owner dismisses the composer.
#pragma once

namespace plat::ui {

class MailComposeViewController;

// The phone's values.
enum class MailComposeResult { cancelled = 0, saved = 1, sent = 2, failed = 3 };

class MailComposeViewControllerDelegate {
 public:
  virtual ~MailComposeViewControllerDelegate() = default;
  virtual void didFinish(MailComposeViewController& composer, MailComposeResult result) = 0;
};

}  // namespace plat::ui
