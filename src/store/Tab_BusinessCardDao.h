// Tab_BusinessCardDao: the chat store's table tab_BusinessCard: the user's own card and the
// cards received from others. Each operation runs one statement on a connection of its own,
// with every value bound. Writes answer false when the statement failed (logged); reads answer
// an empty list or 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/ChatStoreQuery.h"
#include "store/Tab_BusinessCardModel.h"

namespace jq {

class Tab_BusinessCardDao {
 public:
  // The signed-in account's chat store, found anew at every statement.
  Tab_BusinessCardDao() = default;
  // The store at `filePath`.
  explicit Tab_BusinessCardDao(std::string filePath) : filePath_(std::move(filePath)) {}
  ~Tab_BusinessCardDao();
  Tab_BusinessCardDao(const Tab_BusinessCardDao&) = delete;
  Tab_BusinessCardDao& operator=(const Tab_BusinessCardDao&) = delete;

  // A new card takes getTopOne() + 1 as its cid; a card replacing a known one is stored after
  // delCardByTel with its mobileTel.
  [[nodiscard]] bool addBusinessCard(const Tab_BusinessCardModel& card) const;
  // The highest card number.
  [[nodiscard]] int32_t getTopOne() const;
  [[nodiscard]] bool delCardByTel(const std::string& mobileTel) const;
  [[nodiscard]] bool delCardByCid(int32_t cid) const;
  [[nodiscard]] std::vector<Tab_BusinessCardModel> getBusinessCardByCid(int32_t cid) const;
  [[nodiscard]] std::vector<Tab_BusinessCardModel> getBusinessCardByJqid(int32_t jqid) const;
  [[nodiscard]] std::vector<Tab_BusinessCardModel> getBusinessCardByTel(
      const std::string& mobileTel) const;

 private:
  [[nodiscard]] std::vector<Tab_BusinessCardModel> getCards(const std::string& sql,
                                                            const SqlValue& key) const;

  std::optional<std::string> filePath_;
};

}  // namespace jq
