// WebView: a page shown in a screen. It fetches and renders nothing: it records every load it is
// given and keeps the HTML of the page it shows, and tests end each load (see FacilitySeam) the
// way the network would. A request load asks the delegate first, as the phone does for any load.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Bytes.h"
#include "ui/URLRequest.h"
#include "ui/View.h"
#include "ui/WebViewDelegate.h"
#include "ui/WebViewLoad.h"

namespace plat::ui {

class WebView : public View {
 public:
  explicit WebView(Rect frame);

  [[nodiscard]] std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // A load the delegate refuses is neither recorded nor started.
  void loadRequest(const URLRequest& request);
  void loadURL(const std::string& url) { loadRequest({url}); }
  void loadData(ByteView data, std::string mimeType, std::string textEncodingName, std::string baseURL);
  void loadHTMLString(std::string_view html, std::string baseURL);

  // Every load given, oldest first.
  [[nodiscard]] const std::vector<WebViewLoad>& loads() const noexcept { return loads_; }
  // The latest request load; none before the first.
  [[nodiscard]] std::optional<URLRequest> lastRequest() const;
  // The URL of the latest request load, else empty.
  [[nodiscard]] std::string loadedURL() const;
  [[nodiscard]] bool isLoading() const noexcept { return loading_; }

  [[nodiscard]] bool scalesPageToFit() const noexcept { return scalesPageToFit_; }
  void setScalesPageToFit(bool scales) noexcept { scalesPageToFit_ = scales; }
  [[nodiscard]] bool javaScriptEnabled() const noexcept { return javaScriptEnabled_; }
  void setJavaScriptEnabled(bool enabled) noexcept { javaScriptEnabled_ = enabled; }

  // Only "document.title" is understood: the <title> of the page shown, with &lt; &gt; &amp;
  // decoded and blanks trimmed. Anything else, or no finished page, gives "".
  [[nodiscard]] std::string evaluateJavaScript(std::string_view script) const;

  // What the network does to the load in progress: it arrives (with `html` as the page, or the
  // data or string that was loaded when `html` is empty) or fails. False, with nothing sent,
  // when no load is in progress.
  [[nodiscard]] bool finishLoad(std::string_view html);
  [[nodiscard]] bool failLoad(const std::string& error);
  // What a tap on a link in the page does: asks the delegate, then loads only when allowed.
  // True when the load started.
  [[nodiscard]] bool clickLink(const std::string& url);

 private:
  // Asks the delegate about a request load and starts it when allowed.
  bool startRequest(const URLRequest& request, WebViewNavigationType type);
  void start(WebViewLoad load, std::string pendingHtml);

  std::weak_ptr<WebViewDelegate> delegate_;
  std::vector<WebViewLoad> loads_;
  bool loading_ = false;
  // The HTML a data or string load brings, shown once the load finishes.
  std::string pendingHtml_;
  std::string pageHtml_;
  bool scalesPageToFit_ = false;
  bool javaScriptEnabled_ = true;
};

}  // namespace plat::ui
