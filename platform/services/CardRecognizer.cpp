/*
 * Serves card recognition for the current AppContext. Each request made off the main thread is
 * logged under the mutex along with the thread that made it, then answered with whatever setAnswer
 * last stored. calls() hands back a copy of that log.
 */
#include "services/CardRecognizer.h"

#include "foundation/AppContext.h"
#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "foundation/Thread.h"

namespace plat::cardscan {

std::shared_ptr<Recognizer> Recognizer::shared() { return AppContext::current().singleton<Recognizer>(); }

std::optional<std::string> Recognizer::cardLanguage(const std::string& lang, const Bytes& image,
                                                    const std::string& apiKey) {
  // This check comes before the lock, so a refused call leaves no entry in calls_.
  if (RunLoop::isMainThread()) {
    systemLog("cardscan: cardLanguage blocks until the service answers; refused on the main thread");
    return std::nullopt;
  }
  std::lock_guard lock(mutex_);
  calls_.push_back({lang, image, apiKey, std::this_thread::get_id(), Thread::currentName()});
  // The answer is copied out while the lock is held, so a concurrent setAnswer cannot tear it. It
  // is nullopt until setAnswer supplies a value.
  return answer_;
}

std::vector<Recognizer::Call> Recognizer::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void Recognizer::setAnswer(std::optional<std::string> json) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(json);
}

}  // namespace plat::cardscan
