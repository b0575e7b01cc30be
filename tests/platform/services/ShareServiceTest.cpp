/*
 * Tests the recording share service reached through the seam. Each test takes its context's
 * service and checks that configure, showAllPlatforms, handleOpenURL, setTargetURL and
 * presentShareSheet are recorded. It also checks that finish reports a code to the delegate of the
 * newest unfinished sheet, once. Sheets keep their host and delegate weakly. A second client
 * context gets a separate service with its own sheets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ShareService.h"
#include "testing/ServicesSeam.h"
#include "testing/TestContext.h"
#include "ui/ViewController.h"

namespace plat::share {
namespace {

// Collects every response code it is told, so a test sees how many finishes reached it and with
// which codes.
class Finished : public ServiceDelegate {
 public:
  void onShareFinished(const Response& response) override { codes.push_back(response.responseCode); }
  std::vector<int> codes;
};

class ShareServiceTest : public ::testing::Test {
 protected:
  void presentInvitation(const std::shared_ptr<Finished>& delegate) {
    // Every sheet gets the same key, text, image name and three targets; only the delegate differs
    // between calls.
    service->presentShareSheet(host, "52b05023789a5de8eb0e6e3f", "邀请你加入", "icon", {"sms", "wechat", "qq"},
                               delegate);
  }

  jqtest::TestContext t;
  // t is declared before this member, so the test context already exists when the service is
  // fetched.
  std::shared_ptr<Service> service = jqtest::share::service();
  std::shared_ptr<ui::ViewController> host = std::make_shared<ui::ViewController>();
};

TEST_F(ShareServiceTest, RecordsItsSetUp) {
  service->configure("52b05023789a5de8eb0e6e3f",
                     {{"wechat", "wx-app", "wx-key", "http://127.0.0.1/wx"}, {"qq", "qq-app", "qq-key", ""}});
  service->showAllPlatforms();

  ASSERT_EQ(service->configurations().size(), 1u);
  EXPECT_EQ(service->configurations()[0].appKey, "52b05023789a5de8eb0e6e3f");
  EXPECT_EQ(service->configurations()[0].platforms,
            (std::vector<PlatformConfig>{{"wechat", "wx-app", "wx-key", "http://127.0.0.1/wx"},
                                         {"qq", "qq-app", "qq-key", ""}}));
  EXPECT_EQ(service->showAllPlatformsCount(), 1);
}

TEST_F(ShareServiceTest, OpenedURLsAreRecordedAndAnsweredAsSet) {
  // handleOpenURL returns false until an answer is set, but the URL is recorded either way.
  EXPECT_FALSE(service->handleOpenURL("wx-app://oauth?code=1"));
  service->setOpenURLAnswer(true);
  EXPECT_TRUE(service->handleOpenURL("qq-app://response"));
  // Both URLs are kept in call order, whatever answer each got.
  EXPECT_EQ(service->openedURLs(), (std::vector<std::string>{"wx-app://oauth?code=1", "qq-app://response"}));
}

TEST_F(ShareServiceTest, RecordsTheSheetAndTheTargetURLs) {
  const auto delegate = std::make_shared<Finished>();
  service->setTargetURL("wechat", "http://127.0.0.1/dl");
  service->setTargetURL("qq", "http://127.0.0.1/dl?qq");
  presentInvitation(delegate);

  ASSERT_EQ(service->sheets().size(), 1u);
  const ShareSheet& sheet = service->sheets()[0];
  // host and delegate are weak references, and lock() returns the original objects while the test
  // still holds them.
  EXPECT_EQ(sheet.host.lock(), host);
  EXPECT_EQ(sheet.appKey, "52b05023789a5de8eb0e6e3f");
  EXPECT_EQ(sheet.text, "邀请你加入");
  EXPECT_EQ(sheet.imageName, "icon");
  EXPECT_EQ(sheet.targets, (std::vector<std::string>{"sms", "wechat", "qq"}));
  EXPECT_EQ(sheet.delegate.lock(), delegate);
  EXPECT_FALSE(sheet.finished);
  // Target URLs are kept as pairs in call order.
  EXPECT_EQ(service->targetURLs(), (std::vector<std::pair<std::string, std::string>>{
                                       {"wechat", "http://127.0.0.1/dl"}, {"qq", "http://127.0.0.1/dl?qq"}}));
}

TEST_F(ShareServiceTest, FinishingTellsTheNewestOpenSheetsDelegateOnce) {
  const auto first = std::make_shared<Finished>();
  const auto second = std::make_shared<Finished>();
  presentInvitation(first);
  presentInvitation(second);

  // 200 goes to the newest open sheet (second), then 510 goes to first, and a third finish finds
  // no open sheet and returns false.
  ASSERT_TRUE(jqtest::share::finish(200));
  ASSERT_TRUE(jqtest::share::finish(510));
  EXPECT_FALSE(jqtest::share::finish(200));

  EXPECT_EQ(second->codes, std::vector<int>{200});
  EXPECT_EQ(first->codes, std::vector<int>{510});
  EXPECT_TRUE(service->sheets()[0].finished);
  EXPECT_TRUE(service->sheets()[1].finished);
}

TEST_F(ShareServiceTest, ASheetWhoseDelegateWentAwayFinishesQuietly) {
  // The temporary delegate is destroyed after this statement, so only the sheet's weak reference
  // to it is left.
  presentInvitation(std::make_shared<Finished>());
  // finish still returns true; the sheet closes with no delegate to tell.
  EXPECT_TRUE(jqtest::share::finish(200));
}

TEST_F(ShareServiceTest, EachClientHasItsOwnService) {
  presentInvitation(std::make_shared<Finished>());
  AppContext& other = t.makeContext("other");
  AppContext::Scope scope(other);
  // The other context gets a different service with no sheets, so finish there has nothing to
  // finish.
  EXPECT_NE(jqtest::share::service(), service);
  EXPECT_TRUE(jqtest::share::service()->sheets().empty());
  EXPECT_FALSE(jqtest::share::finish(200));
}

}  // namespace
}  // namespace plat::share
