// WebViewDelegate: what a web view asks and tells its owner about loads: whether to start one,
// and that it started, finished or failed. Every call defaults to allowing and ignoring.
#pragma once

#include <string>

#include "ui/URLRequest.h"

namespace plat::ui {

class WebView;

// Why a load starts: a tap on a link in the page, or anything else (a load the code asked for).
enum class WebViewNavigationType { linkClicked, other };

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual bool shouldStartLoad(WebView& /*webView*/, const URLRequest& /*request*/,
                               WebViewNavigationType /*type*/) {
    return true;
  }
  virtual void didStartLoad(WebView& /*webView*/) {}
  virtual void didFinishLoad(WebView& /*webView*/) {}
  virtual void didFailLoad(WebView& /*webView*/, const std::string& /*error*/) {}
};

}  // namespace plat::ui
