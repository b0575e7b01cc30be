/*
 * Models the client's application object: its life-cycle state, URL opening, push registration and
 * local notifications that fire on main run loop timers. Life-cycle calls go through move(), which
 * sets the state, tells the delegate, then posts the named notification. Each scheduled
 * notification has its own id and timer, and timer callbacks look the entry up by id. Fired
 * notifications go through deliverFired(), which records every one but tells the delegate only
 * while active.
 */
#include "app/Application.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Timer.h"

namespace plat {

std::shared_ptr<Application> Application::shared() { return AppContext::current().singleton<Application>(); }

Application::Application() : context_(AppContext::current()) {}

Application::~Application() {
  // Stops every pending timer so none calls back into a destroyed application.
  for (const auto& entry : scheduled_) entry.timer->invalidate();
}

bool Application::openURL(const std::string& url) {
  if (!canOpenURL(url)) return false;
  openedURLs_.push_back(url);
  return true;
}

bool Application::canOpenURL(const std::string& url) const {
  // Without a scheme nothing knows what to open it with.
  const size_t colon = url.find(':');
  // The scheme needs at least one character: "tel:123" has its colon at 3 and passes, while ":x"
  // has it at 0 and fails.
  return canOpenURLs_ && colon != std::string::npos && colon > 0;
}

void Application::registerUserNotificationSettings(unsigned types) {
  registrationCalls_.push_back({RegistrationCall::Kind::UserNotificationSettings, types});
  // Later calls of either types setter overwrite the enabled types; the journal keeps every call.
  enabledTypes_ = types;
}

void Application::registerForRemoteNotifications() {
  registrationCalls_.push_back({RegistrationCall::Kind::RemoteNotifications, 0});
}

void Application::registerForRemoteNotificationTypes(unsigned types) {
  registrationCalls_.push_back({RegistrationCall::Kind::RemoteNotificationTypes, types});
  enabledTypes_ = types;
}

void Application::scheduleLocalNotification(LocalNotification notification) {
  // Ids only grow, so an id never comes back after its entry is removed; the null timer is filled
  // in by startTimer.
  scheduled_.push_back({nextScheduledId_++, std::move(notification), nullptr});
  startTimer(scheduled_.back());
}

std::vector<LocalNotification> Application::scheduledLocalNotifications() const {
  std::vector<LocalNotification> notifications;
  notifications.reserve(scheduled_.size());
  for (const auto& entry : scheduled_) notifications.push_back(entry.notification);
  return notifications;
}

void Application::cancelLocalNotification(const LocalNotification& notification) {
  // Removes every equal entry, not just the first, and stops each one's timer.
  std::erase_if(scheduled_, [&](const Scheduled& entry) {
    if (entry.notification != notification) return false;
    entry.timer->invalidate();
    return true;
  });
}

void Application::cancelAllLocalNotifications() {
  for (const auto& entry : scheduled_) entry.timer->invalidate();
  scheduled_.clear();
}

void Application::launch(const std::shared_ptr<AppDelegate>& delegate,
                         const nlohmann::ordered_json& options) {
  setDelegate(delegate);
  // A null delegate still launches; only the callback is skipped.
  if (delegate) delegate->didFinishLaunching(options);
  // The state starts Inactive, so a first launch moves straight to Active.
  becomeActive();
}

void Application::resignActive() {
  if (state_ == State::Active) {
    move(State::Inactive, &AppDelegate::willResignActive, kApplicationWillResignActiveNotification);
  }
}

void Application::enterBackground() {
  // Going through resignActive first means an active application passes Active, Inactive,
  // Background, each with its own callback and notification.
  resignActive();
  if (state_ == State::Inactive) {
    move(State::Background, &AppDelegate::didEnterBackground, kApplicationDidEnterBackgroundNotification);
  }
}

void Application::enterForeground() {
  if (state_ == State::Background) {
    move(State::Inactive, &AppDelegate::willEnterForeground, kApplicationWillEnterForegroundNotification);
  }
}

void Application::becomeActive() {
  // From the background this first moves to Inactive, so the check below then succeeds.
  enterForeground();
  if (state_ == State::Inactive) {
    move(State::Active, &AppDelegate::didBecomeActive, kApplicationDidBecomeActiveNotification);
  }
}

void Application::terminate() {
  if (const auto listener = delegate()) listener->willTerminate();
  context_.notificationCenter().post(kApplicationWillTerminateNotification, this);
  // Stopping the main run loop ends ApplicationMain's run().
  context_.mainRunLoop().stop();
}

void Application::deliverDeviceToken(const Bytes& token) {
  registered_ = true;
  if (const auto listener = delegate()) listener->didRegisterForRemoteNotifications(token);
}

void Application::failRegistration(const std::string& errorDescription) {
  registered_ = false;
  if (const auto listener = delegate()) listener->didFailToRegisterForRemoteNotifications(errorDescription);
}

void Application::deliverRemoteNotification(const nlohmann::ordered_json& userInfo) {
  if (const auto listener = delegate()) listener->didReceiveRemoteNotification(userInfo);
}

void Application::fireLocalNotification(const LocalNotification& notification) {
  // Only the first equal scheduled entry is used up; an unscheduled one is delivered without
  // touching the schedule.
  const auto found = std::find_if(scheduled_.begin(), scheduled_.end(),
                                  [&](const Scheduled& entry) { return entry.notification == notification; });
  if (found != scheduled_.end()) {
    fireScheduled(found->id);
  } else {
    deliverFired(notification);
  }
}

bool Application::receiveURL(const std::string& url, const std::string& sourceApplication,
                             const nlohmann::ordered_json& annotation) {
  const auto listener = delegate();
  return listener && listener->openURL(url, sourceApplication, annotation);
}

void Application::move(State to, void (AppDelegate::*tell)(), const char* notificationName) {
  // The state is set before the delegate hears, so the callback already reads the new state.
  state_ = to;
  if (const auto listener = delegate()) ((*listener).*tell)();
  context_.notificationCenter().post(notificationName, this);
}

void Application::startTimer(Scheduled& entry) {
  // A date already past gives delay 0, so the timer fires at once.
  const double delay = std::max(0.0, entry.notification.fireDate - context_.clock().now());
  // The lambda captures the id, not the entry, because push_back can move the vector's elements
  // and leave a reference to them dangling.
  entry.timer = Timer::scheduled(
      delay, false, [this, id = entry.id](Timer&) { fireScheduled(id); }, context_.mainRunLoop(),
      RunLoop::Mode::Common);
}

void Application::fireScheduled(uint64_t id) {
  const auto found = findScheduled(id);
  if (found == scheduled_.end()) return;
  // A copy, because the entry is then moved on or erased, and the delegate must get the date it
  // fired for.
  const LocalNotification notification = found->notification;
  found->timer->invalidate();
  const double interval = notification.repeatSeconds();
  if (interval > 0) {
    // The next date still ahead; repeats missed meanwhile are not made up.
    const double now = context_.clock().now();
    // With fireDate 100, interval 60 and now 250: (250 − 100) / 60 = 2.5, floored to 2, so the
    // next date is 100 + 3 × 60 = 280, the first one after now. A fire before its date gives a
    // negative count, clamped to 0, so the date moves by one interval.
    const double missed = std::max(0.0, std::floor((now - notification.fireDate) / interval));
    found->notification.fireDate = notification.fireDate + (missed + 1) * interval;
    startTimer(*found);
  } else {
    scheduled_.erase(found);
  }
  // Delivery comes after rescheduling, so a delegate that reads the schedule sees the next date.
  deliverFired(notification);
}

void Application::deliverFired(const LocalNotification& notification) {
  // Recorded whatever the state; firedLocalNotifications() lists them all.
  fired_.push_back(notification);
  if (state_ != State::Active) return;
  if (const auto listener = delegate()) listener->didReceiveLocalNotification(notification);
}

std::vector<Application::Scheduled>::iterator Application::findScheduled(uint64_t id) {
  return std::find_if(scheduled_.begin(), scheduled_.end(),
                      [id](const Scheduled& entry) { return entry.id == id; });
}

}  // namespace plat
