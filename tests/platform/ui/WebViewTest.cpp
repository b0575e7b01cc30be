/*
 * Checks WebView's request bookkeeping and its calls to the delegate. A Recorder delegate logs
 * each should-start, start, finish and fail call, and the jqtest helpers finishLoad, failLoad and
 * clickLink drive a load in progress to its end or start a link. Each Fixture is a fresh 320x480
 * view with the recorder set as delegate, so the log compared at the end of a test holds that
 * test's calls in order. evaluateJavaScript answers only a document.title script, and only once a
 * load has finished.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/FacilitySeam.h"
#include "testing/TestContext.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

namespace plat::ui {
namespace {

// Writes down every call, and refuses requests to addresses starting with `refused`.
class Recorder : public WebViewDelegate {
 public:
  // Logs "link " for a clicked link and "ask " for anything else, followed by the URL.
  bool shouldStartLoad(WebView& /*webView*/, const URLRequest& request, WebViewNavigationType type) override {
    log.push_back(std::string(type == WebViewNavigationType::linkClicked ? "link " : "ask ") + request.url);
    // rfind(refused, 0) returns 0 only when the URL starts with refused, so this is a prefix test;
    // an empty refused allows every URL.
    return refused.empty() || request.url.rfind(refused, 0) != 0;
  }
  void didStartLoad(WebView& /*webView*/) override { log.push_back("start"); }
  // Logs the title the finished page answers, so the finish entry shows what evaluateJavaScript
  // returned at that moment.
  void didFinishLoad(WebView& webView) override { log.push_back("finish " + webView.evaluateJavaScript("document.title")); }
  void didFailLoad(WebView& /*webView*/, const std::string& error) override { log.push_back("fail " + error); }

  std::string refused;
  std::vector<std::string> log;
};

struct Fixture {
  std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect{{0, 0}, {320, 480}});
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  // The delegate is set before any load, so the first request is already asked about.
  Fixture() { web->setDelegate(recorder); }
};

TEST(WebViewTest, RecordsRequestsAndTellsTheDelegateHowTheyEnd) {
  Fixture f;
  // lastRequest stays empty until a request is made.
  EXPECT_EQ(f.web->lastRequest(), std::nullopt);
  f.web->setScalesPageToFit(true);
  f.web->loadRequest({"http://127.0.0.1/page?id=1,2", "GET"});
  EXPECT_TRUE(f.web->isLoading());
  EXPECT_EQ(f.web->lastRequest(), (URLRequest{"http://127.0.0.1/page?id=1,2", "GET"}));
  EXPECT_TRUE(f.web->scalesPageToFit());
  // finishLoad returns true because a load was in progress; the title is trimmed and "&amp;"
  // decoded, giving the log entry "finish 通知 & 公告".
  EXPECT_TRUE(jqtest::finishLoad(*f.web, "<html><head><TITLE> 通知 &amp; 公告 </TITLE></head></html>"));
  EXPECT_FALSE(f.web->isLoading());
  // Nothing is in progress any more.
  EXPECT_FALSE(jqtest::finishLoad(*f.web));
  EXPECT_FALSE(jqtest::failLoad(*f.web));

  // loadURL goes through the same ask and start steps as loadRequest.
  f.web->loadURL("file:///docs/a.pdf");
  EXPECT_EQ(f.web->loadedURL(), "file:///docs/a.pdf");
  // The failure text reaches didFailLoad unchanged.
  EXPECT_TRUE(jqtest::failLoad(*f.web, "timed out"));
  EXPECT_EQ(f.recorder->log, (std::vector<std::string>{"ask http://127.0.0.1/page?id=1,2", "start", "finish 通知 & 公告",
                                                       "ask file:///docs/a.pdf", "start", "fail timed out"}));
}

TEST(WebViewTest, ALinkLoadsOnlyWhenTheDelegateAllows) {
  Fixture f;
  f.recorder->refused = "tel:";
  // An HTML string load is not asked about: the log begins with "start", not an ask entry.
  f.web->loadHTMLString("<title>Home</title><a href='tel:123'>call</a>", "file:///Documents/");
  ASSERT_TRUE(jqtest::finishLoad(*f.web));
  // clickLink returns false when the delegate refuses the link; the refused link starts nothing
  // and records no request.
  EXPECT_FALSE(jqtest::clickLink(*f.web, "tel:123"));
  EXPECT_FALSE(f.web->isLoading());
  EXPECT_EQ(f.web->lastRequest(), std::nullopt);
  // The allowed link starts a load, which is why "start" follows it in the log.
  EXPECT_TRUE(jqtest::clickLink(*f.web, "http://127.0.0.1/next"));
  EXPECT_EQ(f.web->loadedURL(), "http://127.0.0.1/next");
  // A refused load from code is not recorded either.
  f.web->loadURL("tel:456");
  // The refused load keeps the previous loadedURL.
  EXPECT_EQ(f.web->loadedURL(), "http://127.0.0.1/next");
  EXPECT_EQ(f.recorder->log, (std::vector<std::string>{"start", "finish Home", "link tel:123", "link http://127.0.0.1/next",
                                                       "start", "ask tel:456"}));
}

TEST(WebViewTest, RecordsDataLoadsWithTheirTypeAndBase) {
  Fixture f;
  const std::string text = "plain words";
  // The bytes, MIME type, encoding name and base URL are recorded exactly as given, as one data
  // load.
  f.web->loadData(asBytes(text), "text/plain", "GBK", "file:///home/Documents/");
  ASSERT_EQ(f.web->loads().size(), 1U);
  const WebViewLoad& load = f.web->loads().front();
  EXPECT_EQ(load.kind, WebViewLoad::Kind::data);
  EXPECT_EQ(load.data, Bytes(text.begin(), text.end()));
  EXPECT_EQ(load.mimeType, "text/plain");
  EXPECT_EQ(load.textEncodingName, "GBK");
  EXPECT_EQ(load.baseURL, "file:///home/Documents/");
  ASSERT_TRUE(jqtest::finishLoad(*f.web));
  // The plain text has no title element, so the answer is empty.
  EXPECT_EQ(f.web->evaluateJavaScript("document.title"), "");
}

TEST(WebViewTest, AnswersOnlyTheTitleOfAFinishedPage) {
  struct Case {
    const char* what;
    const char* html;
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"title", "<title>A</title>", "document.title", "A"},
      {"statement form", "<title>A</title>", " document.title; ", "A"},
      {"attributes on the element", "<title lang=zh>B</title>", "document.title", "B"},
      {"no title", "<p>x</p>", "document.title", ""},
      {"unclosed title", "<title>never", "document.title", ""},
      {"other scripts", "<title>A</title>", "document.body.innerHTML", ""},
  };
  // Before finishLoad every script gives empty text. After it, spaces around the script and a
  // trailing semicolon are accepted and attributes on the title tag are skipped, while a missing
  // or unclosed title, or any other script, gives empty text.
  for (const Case& c : cases) {
    Fixture f;
    // loadURL starts a load that stays in progress until finishLoad supplies the HTML.
    f.web->loadURL("http://127.0.0.1/");
    EXPECT_EQ(f.web->evaluateJavaScript(c.script), "") << c.what << ": not finished yet";
    ASSERT_TRUE(jqtest::finishLoad(*f.web, c.html));
    EXPECT_EQ(f.web->evaluateJavaScript(c.script), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace plat::ui
