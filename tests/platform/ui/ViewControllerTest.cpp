/*
 * Checks the view-controller layer: appearance callbacks, lazy view loading at the screen size,
 * navigation-stack and presentation bookkeeping, per-context key windows and screen metrics.
 * LoggingController writes every callback into a log that all controllers of one Scene share, so
 * the order across controllers can be compared. Each Scene builds a fresh TestContext, a
 * navigation stack rooted at A and a window holding it, so cases share no state. The table-driven
 * test runs setUp, clears the log, then runs act, so only the callbacks caused by the action are
 * compared. Completion handlers are checked across one pass of the main run loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/TestContext.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/View.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

using Log = std::vector<std::string>;

// Writes each life-cycle callback it gets to a log shared by the controllers of one test.
class LoggingController : public ViewController {
 public:
  // The log is shared by pointer, so every controller built with it appends to one ordered
  // sequence.
  LoggingController(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}

 protected:
  // Each override records "<name>.<event>", for example "B.viewDidLoad" when B loads its view; the
  // animated flag is ignored, so animated and plain transitions log alike.
  void viewDidLoad() override { note("viewDidLoad"); }
  void viewWillAppear(bool /*animated*/) override { note("willAppear"); }
  void viewDidAppear(bool /*animated*/) override { note("didAppear"); }
  void viewWillDisappear(bool /*animated*/) override { note("willDisappear"); }
  void viewDidDisappear(bool /*animated*/) override { note("didDisappear"); }

 private:
  // The log has no size limit; only the tests clear it.
  void note(const std::string& event) { log_->push_back(name_ + "." + event); }

  std::string name_;
  std::shared_ptr<Log> log_;
};

// A window showing a navigation stack rooted at `a`; `b`, `c` and `modal` wait to be used.
struct Scene {
  // Members are built in declaration order, so the context exists before the controllers, the
  // navigation controller and the window use Screen::main(), and it is destroyed after them.
  jqtest::TestContext ctx;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<ViewController> a = std::make_shared<LoggingController>("A", log);
  std::shared_ptr<ViewController> b = std::make_shared<LoggingController>("B", log);
  std::shared_ptr<ViewController> c = std::make_shared<LoggingController>("C", log);
  std::shared_ptr<ViewController> modal = std::make_shared<LoggingController>("M", log);
  // A is the root and only entry of the stack; b, c and modal are not attached to anything yet.
  std::shared_ptr<NavigationController> nav = NavigationController::make(a);
  std::shared_ptr<Window> window = Window::make(Screen::main()->bounds());

  // When visible is false the window is never made key and visible, which the off-screen cases
  // use: a push there logs only B.viewDidLoad and no appearance callbacks.
  explicit Scene(bool visible) {
    window->setRootViewController(nav);
    if (visible) window->makeKeyAndVisible();
  }
};

// One row of the appearance table: setUp runs before the log is cleared and act after it, and
// expected lists, in order, the callbacks that act alone must produce.
struct AppearanceCase {
  const char* name;
  bool visible;
  std::function<void(Scene&)> setUp;
  std::function<void(Scene&)> act;
  Log expected;
};

// In every visible case the leaving controller's willDisappear comes first, a newly loaded view
// gets viewDidLoad before willAppear, and the leaving controller's didDisappear comes before the
// arriving one's didAppear.
TEST(ViewControllerTest, AppearanceCallbacksRunInThePlatformOrder) {
  // Setup for cases that start from the plain Scene.
  const auto none = [](Scene&) {};
  const std::vector<AppearanceCase> cases = {
      {"push", true, none, [](Scene& s) { s.nav->pushViewController(s.b, true); },
       {"A.willDisappear", "B.viewDidLoad", "B.willAppear", "A.didDisappear", "B.didAppear"}},
      {"pop", true, [](Scene& s) { s.nav->pushViewController(s.b, false); },
       [](Scene& s) { (void)s.nav->popViewControllerAnimated(true); },
       {"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}},
      {"pop to root skips the middle", true,
       [](Scene& s) {
         s.nav->pushViewController(s.b, false);
         s.nav->pushViewController(s.c, false);
       },
       [](Scene& s) { (void)s.nav->popToRootViewControllerAnimated(true); },
       {"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}},
      {"present from a stacked controller", true, none,
       [](Scene& s) { s.a->presentViewController(s.modal, true); },
       {"A.willDisappear", "M.viewDidLoad", "M.willAppear", "A.didDisappear", "M.didAppear"}},
      {"dismiss", true, [](Scene& s) { s.a->presentViewController(s.modal, false); },
       [](Scene& s) { s.modal->dismissViewControllerAnimated(true); },
       {"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}},
      {"replace the window's root", true, none, [](Scene& s) { s.window->setRootViewController(s.b); },
       {"A.willDisappear", "B.viewDidLoad", "B.willAppear", "A.didDisappear", "B.didAppear"}},
      {"window shown", false, none, [](Scene& s) { s.window->makeKeyAndVisible(); },
       {"A.willAppear", "A.didAppear"}},
      {"push off screen", false, none, [](Scene& s) { s.nav->pushViewController(s.b, true); },
       {"B.viewDidLoad"}},
  };
  for (const auto& test : cases) {
    // Names the failing case in gtest output, since every case shares this one test body.
    SCOPED_TRACE(test.name);
    // A fresh Scene per case keeps stacks, presentations and logs from carrying over between
    // cases.
    Scene scene(test.visible);
    test.setUp(scene);
    // Drops callbacks caused by construction and setUp, for example the pop case's unanimated push
    // of B, which would otherwise come before the expected entries.
    scene.log->clear();
    test.act(scene);
    EXPECT_EQ(*scene.log, test.expected);
  }
}

// The view is made on the first view() call, not at construction, and takes its frame from the
// screen size set just before: origin zero, size Screen::kShort. A second call returns the same
// pointer, and the log holds a single viewDidLoad.
TEST(ViewControllerTest, ViewLoadsOnceOnFirstUseAtTheScreenSize) {
  jqtest::TestContext ctx;
  Screen::main()->setSize(Screen::kShort);
  auto log = std::make_shared<Log>();
  auto controller = std::make_shared<LoggingController>("A", log);
  EXPECT_FALSE(controller->isViewLoaded());

  const auto first = controller->view();
  EXPECT_TRUE(controller->isViewLoaded());
  EXPECT_EQ(controller->view(), first);
  EXPECT_EQ(first->frame(), (Rect{{0, 0}, Screen::kShort}));
  EXPECT_EQ(*log, Log{"A.viewDidLoad"});
}

TEST(ViewControllerTest, StackAndShownViewFollowPushAndPop) {
  Scene s(true);
  s.nav->pushViewController(s.b, true);
  s.nav->pushViewController(s.c, true);
  // viewControllers lists the stack from the bottom, root first, so topViewController is its last
  // entry.
  EXPECT_EQ(s.nav->viewControllers(), (std::vector{s.a, s.b, s.c}));
  EXPECT_EQ(s.nav->topViewController(), s.c);
  EXPECT_EQ(s.c->navigationController(), s.nav);
  // Only the top controller's view is a subview of the container, and it fills the container's
  // bounds.
  EXPECT_EQ(s.nav->view()->subviews(), std::vector{s.c->view()});
  EXPECT_EQ(s.c->view()->frame(), s.nav->view()->bounds());

  // popToViewController returns the removed controllers in stack order and detaches them, so c no
  // longer has a navigationController.
  EXPECT_EQ(s.nav->popToViewController(*s.a, true), (std::vector{s.b, s.c}));
  EXPECT_EQ(s.nav->viewControllers(), std::vector{s.a});
  EXPECT_EQ(s.c->navigationController(), nullptr);
  EXPECT_EQ(s.nav->view()->subviews(), std::vector{s.a->view()});
  // The root stays: nothing to pop.
  EXPECT_EQ(s.nav->popViewControllerAnimated(true), nullptr);
  EXPECT_TRUE(s.nav->popToRootViewControllerAnimated(true).empty());
}

// Completions passed to present and dismiss do not run inside the call; runOnce(0) runs one pass
// of the main run loop and returns true here because a completion was waiting.
TEST(ViewControllerTest, PresentationCompletionsRunOnTheNextPass) {
  Scene s(true);
  bool presented = false;
  s.a->presentViewController(s.modal, true, [&] { presented = true; });
  EXPECT_FALSE(presented);
  // Presented through the stack's container, and visible to the controller that asked.
  EXPECT_EQ(s.modal->presentingViewController(), s.nav);
  EXPECT_EQ(s.a->presentedViewController(), s.modal);
  // The modal's view goes into the window itself, not into the navigation container's view.
  EXPECT_EQ(s.modal->view()->superview(), s.window);
  EXPECT_TRUE(s.ctx.mainRunLoop().runOnce(0));
  EXPECT_TRUE(presented);

  bool dismissed = false;
  // a made the request, so a can dismiss; the links and the modal's superview are already cleared
  // when the call returns, before its completion runs.
  s.a->dismissViewControllerAnimated(true, [&] { dismissed = true; });
  EXPECT_FALSE(dismissed);
  EXPECT_EQ(s.nav->presentedViewController(), nullptr);
  EXPECT_EQ(s.modal->presentingViewController(), nullptr);
  EXPECT_EQ(s.modal->view()->superview(), nullptr);
  EXPECT_TRUE(s.ctx.mainRunLoop().runOnce(0));
  EXPECT_TRUE(dismissed);
}

// b is not in the stack and presented nothing, so the call queues no completion (runOnce reports
// no work) and logs no callbacks.
TEST(ViewControllerTest, DismissingWhatWasNotPresentedDoesNothing) {
  Scene s(true);
  s.log->clear();
  bool ran = false;
  s.b->dismissViewControllerAnimated(true, [&] { ran = true; });
  EXPECT_FALSE(s.ctx.mainRunLoop().runOnce(0));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(s.log->empty());
}

// Window::keyWindow is looked up in the current AppContext: a window made key in the default
// context is not the key window inside a scope for the context named other.
TEST(ViewControllerTest, KeyWindowIsPerClientAndRecordsTransitions) {
  jqtest::TestContext ctx;
  // makeContext adds a second client context, entered below through AppContext::Scope.
  auto& other = ctx.makeContext("other");
  EXPECT_EQ(Window::keyWindow(), nullptr);

  auto window = Window::make(Screen::main()->bounds());
  window->makeKeyAndVisible();
  EXPECT_EQ(Window::keyWindow(), window);
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_EQ(Screen::main()->windows(), std::vector{window});
  {
    // other is the current context only until the closing brace.
    AppContext::Scope scope(other);
    EXPECT_EQ(Window::keyWindow(), nullptr);
  }

  // addTransition records the transition, and transitions() gives back exactly what was added.
  const Transition slide{TransitionType::Push, TransitionSubtype::FromRight, 0.15};
  window->addTransition(slide);
  EXPECT_EQ(window->transitions(), std::vector{slide});
}

struct ScreenCase {
  Size size;
  Size pixels;
  Rect applicationFrame;
};

// The expected rows match twice as many pixels as points and an application frame that starts 20
// points down, for example 1136 pixels is 568 points, and 568 - 20 = 548.
TEST(ViewControllerTest, ScreenSizesFollowTheSetSize) {
  jqtest::TestContext ctx;
  const std::vector<ScreenCase> cases = {
      {Screen::kTall, {640, 1136}, {{0, 20}, {320, 548}}},
      {Screen::kShort, {640, 960}, {{0, 20}, {320, 460}}},
  };
  for (const auto& test : cases) {
    Screen::main()->setSize(test.size);
    EXPECT_EQ(Screen::main()->currentModeSize(), test.pixels);
    EXPECT_EQ(Screen::main()->applicationFrame(), test.applicationFrame);
  }
}

}  // namespace
}  // namespace plat::ui
