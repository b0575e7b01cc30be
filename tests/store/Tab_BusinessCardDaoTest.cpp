/*
 * Tests Tab_BusinessCardDao on the chat store from ChatStoreFixture. It covers card numbers (cid)
 * handed out from getTopOne and the replacement of a holder's card by number. It also checks
 * lookups by phone, jqid and cid, exact round trips of every text field, and false or empty
 * answers on a file without the table.
 */
#include "store/Tab_BusinessCardDao.h"

#include <gtest/gtest.h>

#include "tests/store/ChatStoreFixture.h"

namespace jq {
namespace {

class Tab_BusinessCardDaoTest : public ChatStoreFixture {
 protected:
  // Stores a card the way the card services do: the next number, after the holder's old card.
  void storeOwnCard(Tab_BusinessCardModel card) {
    // Deleting the phone's old card first keeps one card per holder; the new card then takes the
    // number after the highest stored.
    ASSERT_TRUE(dao.delCardByTel(card.mobileTel));
    // With no cards getTopOne gives 0, so the first card is numbered 1.
    card.cid = dao.getTopOne() + 1;
    ASSERT_TRUE(dao.addBusinessCard(card));
  }

  Tab_BusinessCardDao dao;
};

TEST_F(Tab_BusinessCardDaoTest, FirstCardGetsNumberOne) {
  EXPECT_EQ(dao.getTopOne(), 0);
  Tab_BusinessCardModel card;
  card.mobileTel = "13800138000";
  storeOwnCard(card);
  EXPECT_EQ(dao.getTopOne(), 1);
}

TEST_F(Tab_BusinessCardDaoTest, StoringTheOwnCardAgainReplacesIt) {
  Tab_BusinessCardModel own;
  own.mobileTel = "138";
  own.name = "Old";
  storeOwnCard(own);
  Tab_BusinessCardModel other;
  other.mobileTel = "139";
  storeOwnCard(other);
  own.name = "New";
  own.jqid = 42;
  // Worked through: "138" got 1 and "139" got 2; storing "138" again deletes cid 1 and takes 2 + 1
  // = 3, so cid 1 is empty and cid 2 still belongs to "139".
  storeOwnCard(own);

  const auto cards = dao.getBusinessCardByTel("138");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].name, "New");
  EXPECT_EQ(cards[0].cid, 3);
  EXPECT_EQ(dao.getBusinessCardByJqid(42).size(), 1u);
  EXPECT_EQ(dao.getBusinessCardByCid(2).at(0).mobileTel, "139");
  EXPECT_TRUE(dao.getBusinessCardByCid(1).empty());
}

TEST_F(Tab_BusinessCardDaoTest, UnknownNumberHasNoCard) {
  EXPECT_TRUE(dao.getBusinessCardByTel("100").empty());
  EXPECT_TRUE(dao.getBusinessCardByCid(9).empty());
}

TEST_F(Tab_BusinessCardDaoTest, EveryFieldComesBackUnchanged) {
  const std::string texts[] = {"", "it's", "'; DROP TABLE tab_BusinessCard; --", "名片"};
  int cid = 0;
  for (const std::string& text : texts) {
    Tab_BusinessCardModel card;
    card.cid = ++cid;
    card.sex = 1;
    card.state = 2;
    card.jqid = 1000 + cid;
    for (std::string* field : {&card.name, &card.duty, &card.company, &card.address,
                               &card.phoneNum, &card.email, &card.caption, &card.profession,
                               &card.web, &card.twoCode, &card.fax, &card.brithday,
                               &card.nickName, &card.location, &card.imgName}) {
      *field = text;
    }
    // The "#" keeps each phone unique and non-empty, so the lookup finds exactly this card even
    // for the empty text.
    card.mobileTel = text + "#";
    ASSERT_TRUE(dao.addBusinessCard(card));
    const auto read = dao.getBusinessCardByTel(card.mobileTel);
    ASSERT_EQ(read.size(), 1u) << text;
    // The whole card is compared through description, including the numeric fields set above.
    EXPECT_EQ(read[0].description(), card.description());
  }
}

TEST_F(Tab_BusinessCardDaoTest, DeletesByNumber) {
  Tab_BusinessCardModel card;
  card.cid = 5;
  ASSERT_TRUE(dao.addBusinessCard(card));
  ASSERT_TRUE(dao.delCardByCid(5));
  EXPECT_TRUE(dao.getBusinessCardByCid(5).empty());
}

TEST_F(Tab_BusinessCardDaoTest, AStoreWithoutTheTableFails) {
  // A fresh file without tab_BusinessCard: writes fail, getTopOne gives 0 and lookups give
  // nothing.
  const Tab_BusinessCardDao bare((ctx.home() / "bare.db").string());
  EXPECT_FALSE(bare.addBusinessCard(Tab_BusinessCardModel()));
  EXPECT_FALSE(bare.delCardByTel("1"));
  EXPECT_EQ(bare.getTopOne(), 0);
  EXPECT_TRUE(bare.getBusinessCardByJqid(0).empty());
}

}  // namespace
}  // namespace jq
