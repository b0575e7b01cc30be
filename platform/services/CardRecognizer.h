// CardRecognizer: the cloud business-card recognition service of one client (an AppContext
// singleton), as a stand-in: it records each request and answers what a test or a script gave
// it. A request blocks until the answer is in, so the main thread may not make one.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Bytes.h"

namespace plat::cardscan {

class Recognizer {
 public:
  // One request as it reached the service, with the thread that made it.
  struct Call {
    std::string lang;
    Bytes image;
    std::string apiKey;
    std::thread::id thread;
    std::string threadName;
  };

  // The current context's service.
  [[nodiscard]] static std::shared_ptr<Recognizer> shared();

  // The card's fields as JSON text, read from `image` in language `lang`; nullopt when the
  // service has no answer. On the main thread it refuses: nullopt, logged, nothing sent.
  // Any thread.
  [[nodiscard]] std::optional<std::string> cardLanguage(const std::string& lang, const Bytes& image,
                                                        const std::string& apiKey);

  [[nodiscard]] std::vector<Call> calls() const;

  // The outside side: what the service answers from now on (none at first).
  void setAnswer(std::optional<std::string> json);

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> answer_;
  std::vector<Call> calls_;
};

}  // namespace plat::cardscan
