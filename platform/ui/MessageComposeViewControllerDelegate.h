// MessageComposeViewControllerDelegate: how a text-message composer tells its owner the person
// is done with it. The owner dismisses the composer.
#pragma once

namespace plat::ui {

class MessageComposeViewController;

// The phone's values.
enum class MessageComposeResult { cancelled = 0, sent = 1, failed = 2 };

class MessageComposeViewControllerDelegate {
 public:
  virtual ~MessageComposeViewControllerDelegate() = default;
  virtual void didFinish(MessageComposeViewController& composer, MessageComposeResult result) = 0;
};

}  // namespace plat::ui
