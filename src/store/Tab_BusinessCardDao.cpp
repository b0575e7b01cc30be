/*
 * Reads and writes business-card rows in tab_BusinessCard of the store at filePath_. Each method
 * builds a fresh ChatStoreQuery for that file and passes the values as bound parameters. The
 * lookups share getCards, which turns each result row into a Tab_BusinessCardModel through
 * readCard, so every SELECT must list the same twenty columns in the same order. Failures are
 * logged, and the methods answer false, 0 or an empty list.
 */
#include "store/Tab_BusinessCardDao.h"

#include "foundation/SystemLog.h"
#include "store/ChatStoreQuery.h"

namespace jq {
namespace {

// The text ends in "WHERE ", which callers complete with a condition on one parameter. readCard
// reads these columns by position 0 to 19.
constexpr const char* kSelect =
    "SELECT cid,name,sex,duty,company,address,mobileTel,phoneNum,email,caption,profession,web,"
    "twoCode,fax,brithday,nickName,location,imgName ,state,jqid FROM tab_BusinessCard WHERE ";

// The 64-bit column value is narrowed to 32 bits.
int32_t intColumn(const SqliteStatement& row, int column) {
  return static_cast<int32_t>(row.columnInt64(column));
}

// A NULL text column becomes "".
std::string textColumn(const SqliteStatement& row, int column) {
  return row.columnText(column).value_or("");
}

// These indexes must stay in step with the column lists in kSelect and in getBusinessCardByTel.
Tab_BusinessCardModel readCard(const SqliteStatement& row) {
  Tab_BusinessCardModel card;
  card.cid = intColumn(row, 0);
  card.name = textColumn(row, 1);
  card.sex = intColumn(row, 2);
  card.duty = textColumn(row, 3);
  card.company = textColumn(row, 4);
  card.address = textColumn(row, 5);
  card.mobileTel = textColumn(row, 6);
  card.phoneNum = textColumn(row, 7);
  card.email = textColumn(row, 8);
  card.caption = textColumn(row, 9);
  card.profession = textColumn(row, 10);
  card.web = textColumn(row, 11);
  card.twoCode = textColumn(row, 12);
  card.fax = textColumn(row, 13);
  card.brithday = textColumn(row, 14);
  card.nickName = textColumn(row, 15);
  card.location = textColumn(row, 16);
  card.imgName = textColumn(row, 17);
  card.state = intColumn(row, 18);
  card.jqid = intColumn(row, 19);
  return card;
}

}  // namespace

Tab_BusinessCardDao::~Tab_BusinessCardDao() { plat::systemLog("[Tab_BusinessCardDao] dealloc"); }

bool Tab_BusinessCardDao::addBusinessCard(const Tab_BusinessCardModel& card) const {
  const std::string sql =
      "INSERT INTO tab_BusinessCard (cid,name,sex,duty,company,address,mobileTel,phoneNum,email,"
      "caption,profession,web,twoCode,fax,brithday,nickName,location,imgName,state,jqid) VALUES "
      "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  plat::systemLog("addBusinessCard sql=" + sql);
  // The values follow the column order of the INSERT. Numbers are passed as int64_t, texts as they
  // are.
  const auto outcome = ChatStoreQuery(filePath_).exec(
      sql, {int64_t{card.cid}, card.name, int64_t{card.sex}, card.duty, card.company, card.address,
            card.mobileTel, card.phoneNum, card.email, card.caption, card.profession, card.web,
            card.twoCode, card.fax, card.brithday, card.nickName, card.location, card.imgName,
            int64_t{card.state}, int64_t{card.jqid}});
  if (!outcome.ok) {
    plat::systemLog("Tab_BusinessCardDao addBusinessCard 操作失败 " + outcome.message);
  }
  return outcome.ok;
}

// The highest cid, or 0 when the table is empty or the query fails; the caller cannot tell these
// apart.
int32_t Tab_BusinessCardDao::getTopOne() const {
  int32_t cid = 0;
  const auto outcome = ChatStoreQuery(filePath_).query(
      "SELECT cid from tab_BusinessCard ORDER BY cid DESC LIMIT 1", {},
      [&](const SqliteStatement& row) { cid = intColumn(row, 0); });
  return outcome.ok ? cid : 0;
}

// Removes every card with this mobile number, not just one.
bool Tab_BusinessCardDao::delCardByTel(const std::string& mobileTel) const {
  const auto outcome =
      ChatStoreQuery(filePath_).exec("DELETE FROM tab_BusinessCard WHERE mobileTel=?", {mobileTel});
  if (!outcome.ok) plat::systemLog("Tab_BusinessCardDao delCardByTel 操作失败 " + outcome.message);
  return outcome.ok;
}

bool Tab_BusinessCardDao::delCardByCid(int32_t cid) const {
  const auto outcome =
      ChatStoreQuery(filePath_).exec("DELETE FROM tab_BusinessCard WHERE cid=?", {int64_t{cid}});
  if (!outcome.ok) plat::systemLog("Tab_BusinessCardDao delCardByCid 操作失败 " + outcome.message);
  return outcome.ok;
}

std::vector<Tab_BusinessCardModel> Tab_BusinessCardDao::getBusinessCardByCid(int32_t cid) const {
  return getCards(std::string(kSelect) + "cid=?", int64_t{cid});
}

std::vector<Tab_BusinessCardModel> Tab_BusinessCardDao::getBusinessCardByJqid(int32_t jqid) const {
  return getCards(std::string(kSelect) + "jqid=?", int64_t{jqid});
}

std::vector<Tab_BusinessCardModel> Tab_BusinessCardDao::getBusinessCardByTel(
    const std::string& mobileTel) const {
  // This is its own SQL text, but it lists the same columns in the same order as kSelect, so
  // readCard applies to it.
  const std::string sql =
      "SELECT cid,name,sex,duty,company,address,mobileTel,phoneNum,email,caption,profession,web,"
      "twoCode,fax,brithday,nickName,location,imgName ,state ,jqid FROM tab_BusinessCard WHERE "
      "mobileTel=?";
  plat::systemLog("[Tab_BusinessCardDao]getBusinessCardByTel SQL=" + sql);
  return getCards(sql, mobileTel);
}

std::vector<Tab_BusinessCardModel> Tab_BusinessCardDao::getCards(const std::string& sql,
                                                                 const SqlValue& key) const {
  std::vector<Tab_BusinessCardModel> cards;
  const auto outcome = ChatStoreQuery(filePath_).query(
      sql, {key}, [&](const SqliteStatement& row) { cards.push_back(readCard(row)); });
  // On failure, any rows collected before the error are dropped. A query that matches nothing also
  // answers an empty list.
  return outcome.ok ? cards : std::vector<Tab_BusinessCardModel>();
}

}  // namespace jq
