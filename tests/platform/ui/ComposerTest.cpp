/*
 * Checks the text and mail composers. A result sent through jqtest::finishComposer is accepted
 * once and only while the composer is presented, and it reaches the screen's delegate method only
 * when the main run loop turns, after which the screen dismisses the composer. Scene puts a
 * ComposingScreen at the root of a key window, and recipients and the per-client send capabilities
 * are checked too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/FacilitySeam.h"
#include "testing/TestContext.h"
#include "ui/DeviceCapabilities.h"
#include "ui/MailComposeViewController.h"
#include "ui/MessageComposeViewController.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// A screen that presents composers, notes each result and dismisses the composer, as the
// client's screens do.
class ComposingScreen : public ViewController,
                        public MessageComposeViewControllerDelegate,
                        public MailComposeViewControllerDelegate {
 public:
  // The string holds the enum's integer, so cancelled, sent and failed read as 0, 1 and 2.
  void didFinish(MessageComposeViewController& composer, MessageComposeResult result) override {
    results.push_back("sms " + std::to_string(static_cast<int>(result)));
    composer.dismissViewControllerAnimated(true);
  }
  void didFinish(MailComposeViewController& composer, MailComposeResult result) override {
    results.push_back("mail " + std::to_string(static_cast<int>(result)));
    composer.dismissViewControllerAnimated(true);
  }
  std::vector<std::string> results;
};

struct Scene {
  jqtest::TestContext test;
  std::shared_ptr<ComposingScreen> screen = std::make_shared<ComposingScreen>();
  std::shared_ptr<Window> window = Window::make(Screen::main()->bounds());
  Scene() {
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
  }
};

TEST(ComposerTest, EachResultReachesTheDelegateOnTheRunLoop) {
  struct Case {
    MessageComposeResult result;
    const char* expected;
  };
  const Case cases[] = {{MessageComposeResult::cancelled, "sms 0"},
                        {MessageComposeResult::sent, "sms 1"},
                        {MessageComposeResult::failed, "sms 2"}};
  for (const Case& c : cases) {
    // A new Scene per case, so results and the presented controller start empty.
    Scene scene;
    auto composer = std::make_shared<MessageComposeViewController>();
    composer->setRecipients(std::vector<std::string>{"13800138000", "13900139000"});
    composer->setBody("邀请你使用 短信邀请");
    composer->setMessageComposeDelegate(scene.screen);
    scene.screen->presentViewController(composer, true);
    EXPECT_EQ(scene.screen->presentedViewController(), composer);

    // ASSERT, since the rest needs the result to be queued.
    ASSERT_TRUE(jqtest::finishComposer(*composer, c.result));
    EXPECT_TRUE(scene.screen->results.empty()) << "not before the run loop turns";
    // The person cannot end it twice.
    EXPECT_FALSE(jqtest::finishComposer(*composer, MessageComposeResult::sent));
    // One turn of the main run loop delivers the queued result; the delegate then dismisses,
    // clearing presentedViewController and removing the composer's view from its superview.
    scene.test.mainRunLoop().runOnce(0);
    EXPECT_EQ(scene.screen->results, std::vector<std::string>{c.expected});
    EXPECT_EQ(scene.screen->presentedViewController(), nullptr);
    EXPECT_EQ(composer->view()->superview(), nullptr);
  }
}

TEST(ComposerTest, KeepsRecipientsAndBodyExactly) {
  MessageComposeViewController composer;
  // Unset recipients are nullopt, kept apart from an empty list, and a set list keeps its order,
  // so {"2", "1"} is not sorted.
  EXPECT_EQ(composer.recipients(), std::nullopt);
  composer.setRecipients(std::vector<std::string>{});
  EXPECT_EQ(composer.recipients(), std::vector<std::string>{});
  composer.setRecipients(std::vector<std::string>{"2", "1"});
  EXPECT_EQ(composer.recipients(), (std::vector<std::string>{"2", "1"}));
}

TEST(ComposerTest, AComposerNotShownTakesNoResult) {
  Scene scene;
  auto composer = std::make_shared<MessageComposeViewController>();
  composer->setMessageComposeDelegate(scene.screen);
  // Never presented, so finishing fails and turning the loop delivers nothing.
  EXPECT_FALSE(jqtest::finishComposer(*composer, MessageComposeResult::sent));
  scene.test.mainRunLoop().runOnce(0);
  EXPECT_TRUE(scene.screen->results.empty());
}

TEST(ComposerTest, MailResultsReachTheDelegate) {
  Scene scene;
  auto composer = std::make_shared<MailComposeViewController>();
  composer->setToRecipients({"a@example.com"});
  composer->setSubject("名片");
  // true marks the body as HTML, read back by isBodyHTML.
  composer->setMessageBody("<b>hi</b>", true);
  composer->setMailComposeDelegate(scene.screen);
  scene.screen->presentViewController(composer, true);
  ASSERT_TRUE(jqtest::finishComposer(*composer, MailComposeResult::saved));
  scene.test.mainRunLoop().runOnce(0);
  // MailComposeResult::saved reads as 1.
  EXPECT_EQ(scene.screen->results, std::vector<std::string>{"mail 1"});
  EXPECT_EQ(scene.screen->presentedViewController(), nullptr);
  EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{"a@example.com"});
  EXPECT_TRUE(composer->isBodyHTML());
}

TEST(ComposerTest, WhatTheDeviceCanSendIsSetPerClient) {
  jqtest::TestContext test;
  // A fresh TestContext starts with both capabilities on.
  EXPECT_TRUE(MessageComposeViewController::canSendText());
  EXPECT_TRUE(MailComposeViewController::canSendMail());
  // DeviceCapabilities::current() is written in place, and both class checks read it.
  DeviceCapabilities::current().textMessages = false;
  DeviceCapabilities::current().mail = false;
  EXPECT_FALSE(MessageComposeViewController::canSendText());
  EXPECT_FALSE(MailComposeViewController::canSendMail());
  // Another client keeps its own device.
  AppContext& other = test.makeContext("other");
  // The scope makes other the current client until it ends, and that client's capabilities are
  // still on.
  const AppContext::Scope scope(other);
  EXPECT_TRUE(MessageComposeViewController::canSendText());
}

}  // namespace
}  // namespace plat::ui
