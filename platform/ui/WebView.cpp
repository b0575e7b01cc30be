/*
 * Records each load (request, raw data or HTML string) in loads_, marks it as loading and tells
 * the delegate. finishLoad or failLoad then ends it. A request first passes the delegate's
 * shouldStartLoad, which can refuse it. The HTML saved when a load starts becomes the page when
 * finishLoad is given none. evaluateJavaScript answers only document.title, read from the page's
 * first <title> element.
 */
#include "ui/WebView.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace plat::ui {
namespace {

// The cast avoids passing a negative char to isspace, which is undefined.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Compares case-insensitively from `from`, clamped to the text size, and returns npos when there
// is no match. For example, searching "<TITLE>x" for "<title" from 0 gives 0.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  const auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                              needle.begin(), needle.end(), [](char a, char b) {
                                return std::tolower(static_cast<unsigned char>(a)) ==
                                       std::tolower(static_cast<unsigned char>(b));
                              });
  return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// Only these three entities are decoded, and any other text is copied. Scanning resumes after a
// decoded entity, so "&amp;lt;" becomes "&lt;", not "<".
std::string decodeEntities(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, char>, 3> kEntities = {{{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}}};
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto entity = std::find_if(kEntities.begin(), kEntities.end(),
                                     [&](const auto& e) { return text.substr(i, e.first.size()) == e.first; });
    if (entity != kEntities.end()) {
      result += entity->second;
      i += entity->first.size();
    } else {
      result += text[i++];
    }
  }
  return result;
}

// The text of the first <title> element; "" when there is none or it is not closed.
std::string titleOf(std::string_view html) {
  const std::size_t open = findNoCase(html, "<title", 0);
  if (open == std::string_view::npos) return {};
  // Searching for '>' after the tag name skips attributes, as in <title lang="en">.
  const std::size_t start = html.find('>', open);
  if (start == std::string_view::npos) return {};
  const std::size_t end = findNoCase(html, "</title", start + 1);
  if (end == std::string_view::npos) return {};
  // For example, "<title> A &amp; B </title>" gives " A &amp; B ", trimmed to "A &amp; B" and
  // decoded to "A & B".
  return decodeEntities(trimmed(html.substr(start + 1, end - start - 1)));
}

}  // namespace

WebView::WebView(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

void WebView::loadRequest(const URLRequest& request) {
  (void)startRequest(request, WebViewNavigationType::other);
}

void WebView::loadData(ByteView data, std::string mimeType, std::string textEncodingName, std::string baseURL) {
  WebViewLoad load{.kind = WebViewLoad::Kind::data,
                   .data = Bytes(data.begin(), data.end()),
                   .mimeType = std::move(mimeType),
                   .textEncodingName = std::move(textEncodingName),
                   .baseURL = std::move(baseURL)};
  // Only HTML has a title; other types show as they are.
  std::string html = load.mimeType == "text/html" ? std::string(asText(data)) : std::string();
  start(std::move(load), std::move(html));
}

void WebView::loadHTMLString(std::string_view html, std::string baseURL) {
  const ByteView bytes = asBytes(html);
  start({.kind = WebViewLoad::Kind::htmlString,
         .data = Bytes(bytes.begin(), bytes.end()),
         .mimeType = "text/html",
         .textEncodingName = "utf-8",
         .baseURL = std::move(baseURL)},
        std::string(html));
}

// Data and HTML-string loads are skipped, so loadedURL keeps the last request's URL even after a
// later loadHTMLString.
std::optional<URLRequest> WebView::lastRequest() const {
  const auto found = std::find_if(loads_.rbegin(), loads_.rend(),
                                  [](const WebViewLoad& load) { return load.kind == WebViewLoad::Kind::request; });
  if (found == loads_.rend()) return std::nullopt;
  return found->request;
}

std::string WebView::loadedURL() const {
  const auto request = lastRequest();
  return request ? request->url : std::string();
}

std::string WebView::evaluateJavaScript(std::string_view script) const {
  std::string_view expression = trimmed(script);
  // One trailing semicolon and the blanks around it are dropped, so " document.title ; " matches.
  if (!expression.empty() && expression.back() == ';') expression = trimmed(expression.substr(0, expression.size() - 1));
  if (!javaScriptEnabled_ || expression != "document.title") return {};
  return titleOf(pageHtml_);
}

bool WebView::finishLoad(std::string_view html) {
  if (!loading_) return false;
  loading_ = false;
  // A request load leaves the pending HTML empty, so finishing it with no HTML yields an empty
  // page. The exchange also clears the pending text.
  pageHtml_ = html.empty() ? std::exchange(pendingHtml_, {}) : std::string(html);
  if (auto listener = delegate()) listener->didFinishLoad(*this);
  return true;
}

bool WebView::failLoad(const std::string& error) {
  if (!loading_) return false;
  loading_ = false;
  // pageHtml_ keeps the previously finished page.
  pendingHtml_.clear();
  if (auto listener = delegate()) listener->didFailLoad(*this, error);
  return true;
}

bool WebView::clickLink(const std::string& url) { return startRequest({url}, WebViewNavigationType::linkClicked); }

bool WebView::startRequest(const URLRequest& request, WebViewNavigationType type) {
  // A refused request records nothing and sends no didStartLoad. clickLink returns that refusal as
  // false.
  if (auto listener = delegate(); listener && !listener->shouldStartLoad(*this, request, type)) return false;
  start({.kind = WebViewLoad::Kind::request, .request = request}, {});
  return true;
}

void WebView::start(WebViewLoad load, std::string pendingHtml) {
  // A new load replaces one still in progress, as on the phone.
  loads_.push_back(std::move(load));
  // The replaced load gets no finish or fail call, and its pending HTML is lost.
  pendingHtml_ = std::move(pendingHtml);
  loading_ = true;
  if (auto listener = delegate()) listener->didStartLoad(*this);
}

}  // namespace plat::ui
