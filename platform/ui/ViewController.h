// ViewController: owns one screen's view, loaded on first use, and hears when that view comes and
// goes (the appearance callbacks). Containers, the window and modal presentation drive those
// callbacks through begin/endAppearanceTransition, so an override need not call the base.
// Make controllers with std::make_shared: containers and presentations hand out shared pointers.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plat::ui {

class NavigationController;
class View;

class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController() = default;
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // Loads the view on first use: loadView, then viewDidLoad.
  [[nodiscard]] std::shared_ptr<View> view();
  bool isViewLoaded() const noexcept { return view_ != nullptr; }

  const std::string& title() const noexcept { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // The stack this controller is on; null when none.
  [[nodiscard]] std::shared_ptr<NavigationController> navigationController() const {
    return navigationController_.lock();
  }

  // A controller on a navigation stack presents through its navigation controller, as the phone
  // does, so presentingViewController() may be that container.
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what the receiver presented, else the receiver itself; nothing happens (and the
  // completion does not run) when there is neither.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  [[nodiscard]] std::shared_ptr<ViewController> presentedViewController() const;
  [[nodiscard]] std::shared_ptr<ViewController> presentingViewController() const {
    return presenting_.lock();
  }

  // Sends viewWill{Appear,Disappear}, then endAppearanceTransition the matching did-callback;
  // a container passes both on to the child it shows.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // Between the did-appear and the will-disappear callbacks.
  bool isAppeared() const noexcept { return appearance_ == Appearance::Appeared; }

 protected:
  // Makes the view; by default a plain view the size of the screen. Overrides call setView.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // The child a container shows, which shares its appearance callbacks.
  [[nodiscard]] virtual std::shared_ptr<ViewController> appearanceChild() const { return nullptr; }
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

 private:
  friend class NavigationController;
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  // The controller that presents on the receiver's behalf: its navigation controller, if any.
  [[nodiscard]] std::shared_ptr<ViewController> presentationHost();
  void dismissPresented(bool animated, std::function<void()> completion);

  std::shared_ptr<View> view_;
  std::string title_;
  std::weak_ptr<NavigationController> navigationController_;
  std::weak_ptr<ViewController> presenting_;
  std::shared_ptr<ViewController> presented_;
  Appearance appearance_ = Appearance::Disappeared;
  bool transitionAnimated_ = false;
};

}  // namespace plat::ui
