// RecognizerDialogs: the dictation dialogs of one client (an AppContext singleton): the ones
// made, and the one listening, which it keeps alive as the screen keeps a shown dialog.
#pragma once

#include <memory>
#include <vector>

namespace plat::speech {

class RecognizerDialog;

class RecognizerDialogs {
 public:
  // The current context's list.
  [[nodiscard]] static std::shared_ptr<RecognizerDialogs> current();

  // The newest dialog made that is still alive; null when none.
  [[nodiscard]] std::shared_ptr<RecognizerDialog> newest() const;
  // The dialogs made and still alive, oldest first.
  [[nodiscard]] std::vector<std::shared_ptr<RecognizerDialog>> made() const;
  // The dialog listening now; null when none.
  [[nodiscard]] std::shared_ptr<RecognizerDialog> listening() const { return listening_; }

 private:
  friend class RecognizerDialog;
  void add(const std::shared_ptr<RecognizerDialog>& dialog);
  // A newly started dialog takes the screen from the one before.
  void startListening(std::shared_ptr<RecognizerDialog> dialog);
  void stopListening(const RecognizerDialog& dialog);

  std::vector<std::weak_ptr<RecognizerDialog>> made_;
  std::shared_ptr<RecognizerDialog> listening_;
};

}  // namespace plat::speech
