/*
 * Parses markup in one pass over the bytes. Each "<...>" goes to Tag, which splits it into a name
 * and attributes, and each "&" goes to decodeEntity. Anything not taken that way is appended byte
 * by byte to the last run. Open elements sit on a stack of frames, and text takes the top frame's
 * combined style. A new run starts on each style change and after each picture.
 */
#include "ui/RichTextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "foundation/Text.h"

namespace plat::ui {
namespace {

// Only the elements that open a frame; img never does.
enum class Element { anchor, underline, font };

// The style in force inside an element: its own attributes over those of its parents.
struct Style {
  std::optional<Color> color;
  bool underlined = false;
  std::optional<Color> underlineColor;
  std::optional<std::size_t> link;
};

struct Frame {
  Element element;
  // What the element itself sets, so a frame can be re-applied when one below it closes.
  Style own;
  // `own` over the frames below.
  Style result;
};

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Colour and link from own replace those below only when set. own can turn underlining on but
// never off, so text in a <font> inside a <u> stays underlined.
Style applied(const Style& below, const Style& own) {
  Style result = below;
  if (own.color) result.color = own.color;
  if (own.underlined) {
    result.underlined = true;
    // A plain <u> inside a coloured one draws the line in the text's colour again.
    result.underlineColor = own.underlineColor;
  }
  if (own.link) result.link = own.link;
  return result;
}

// Hex colours as Color reads them, and the few names the client's markup uses.
std::optional<Color> colorValue(std::string_view text) {
  // Names are compared lowercased, so RED matches. An unknown value yields none, and the element
  // then keeps its parent's colour.
  if (auto hex = Color::fromHex(text)) return hex;
  const std::string name = lowered(text);
  constexpr std::array<std::pair<std::string_view, Color>, 6> kNames = {{
      {"black", Color::black()},
      {"white", Color::white()},
      {"gray", Color::gray()},
      {"red", Color{1, 0, 0, 1}},
      {"green", Color{0, 1, 0, 1}},
      {"blue", Color{0, 0, 1, 1}},
  }};
  for (const auto& [known, color] : kNames) {
    if (name == known) return color;
  }
  return std::nullopt;
}

double sideValue(const std::optional<std::string>& text) {
  if (!text) return 0;
  const double value = textDoubleValue(*text);
  // A missing attribute or a non-finite value gives 0; width 5000 becomes 4096 and -3 becomes 0.
  return std::isfinite(value) ? std::clamp(value, 0.0, kMaxRichTextImageSide) : 0;
}

// The inside of one tag, between "<" and ">": a name, then name=value pairs whose values may be
// quoted with ' or " or bare up to the next blank.
class Tag {
 public:
  // The inside " a href='x y' " gives name a with href x y, and "/u" is a closing u. "u2" clears
  // the name, so handleTag rejects it and it stays text.
  explicit Tag(std::string_view inside) {
    std::size_t i = 0;
    const auto skipSpace = [&] {
      while (i < inside.size() && isSpace(inside[i])) ++i;
    };
    skipSpace();
    closing_ = i < inside.size() && inside[i] == '/';
    if (closing_) ++i;
    const std::size_t nameStart = i;
    while (i < inside.size() && std::isalpha(static_cast<unsigned char>(inside[i]))) ++i;
    name_ = lowered(inside.substr(nameStart, i - nameStart));
    // A name must end at a blank, a self-closing slash or the end ("<u2>" is no tag).
    if (i < inside.size() && !isSpace(inside[i]) && inside[i] != '/') {
      name_.clear();
      return;
    }
    while (true) {
      skipSpace();
      while (i < inside.size() && inside[i] == '/') ++i;
      if (i >= inside.size()) return;
      const std::size_t keyStart = i;
      while (i < inside.size() && !isSpace(inside[i]) && inside[i] != '=') ++i;
      std::string key = lowered(inside.substr(keyStart, i - keyStart));
      skipSpace();
      std::string value;
      if (i < inside.size() && inside[i] == '=') {
        ++i;
        skipSpace();
        if (i < inside.size() && (inside[i] == '\'' || inside[i] == '"')) {
          const char quote = inside[i++];
          // An unterminated quote takes the value to the end of the tag. When a closing quote is
          // found, i steps past it.
          const std::size_t end = std::min(inside.find(quote, i), inside.size());
          value = inside.substr(i, end - i);
          i = std::min(end + 1, inside.size());
        } else {
          const std::size_t valueStart = i;
          while (i < inside.size() && !isSpace(inside[i])) ++i;
          value = inside.substr(valueStart, i - valueStart);
        }
      }
      // Duplicate keys are all kept and attribute() returns the first; a key without = gets an
      // empty value.
      attributes_.emplace_back(std::move(key), std::move(value));
    }
  }

  bool closing() const noexcept { return closing_; }
  const std::string& name() const noexcept { return name_; }
  std::optional<std::string> attribute(std::string_view key) const {
    for (const auto& [name, value] : attributes_) {
      if (name == key) return value;
    }
    return std::nullopt;
  }

 private:
  bool closing_ = false;
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attributes_;
};

std::optional<Element> elementNamed(std::string_view name) {
  if (name == "a") return Element::anchor;
  if (name == "u") return Element::underline;
  if (name == "font") return Element::font;
  return std::nullopt;
}

class Parser {
 public:
  RichText parse(std::string_view markup) {
    std::size_t i = 0;
    while (i < markup.size()) {
      const char c = markup[i];
      if (c == '<') {
        // A < with no later >, or a rejected tag, is appended as one literal byte and scanning
        // resumes right after it. So in <x <u>a the <u> still opens an element.
        const std::size_t close = markup.find('>', i + 1);
        if (close != std::string_view::npos && handleTag(Tag(markup.substr(i + 1, close - i - 1)))) {
          i = close + 1;
          continue;
        }
      } else if (c == '&') {
        if (const auto entity = decodeEntity(markup.substr(i))) {
          appendText(entity->first);
          i += entity->second;
          continue;
        }
      }
      appendText(std::string_view(&markup[i], 1));
      ++i;
    }
    return std::move(result_);
  }

 private:
  // Case-sensitive and only these three, so &quot; stays literal. Returns the decoded text and the
  // number of bytes consumed.
  static std::optional<std::pair<std::string_view, std::size_t>> decodeEntity(std::string_view text) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEntities = {{
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&amp;", "&"},
    }};
    for (const auto& [entity, decoded] : kEntities) {
      if (text.substr(0, entity.size()) == entity) return std::pair{decoded, entity.size()};
    }
    return std::nullopt;
  }

  const Style& current() const {
    static const Style kPlain;
    return frames_.empty() ? kPlain : frames_.back().result;
  }

  // False for what is no tag of the markup, which then stays as text.
  bool handleTag(const Tag& tag) {
    if (tag.name() == "img" && !tag.closing()) {
      addImage(tag);
      return true;
    }
    const auto element = elementNamed(tag.name());
    if (!element) return false;
    if (tag.closing()) {
      close(*element);
    } else {
      open(*element, tag);
    }
    return true;
  }

  void open(Element element, const Tag& tag) {
    // Past the limit the tag is still consumed, so it vanishes from the text without opening a
    // frame.
    if (frames_.size() >= kMaxRichTextDepth) return;
    Style own;
    switch (element) {
      case Element::anchor:
        if (const auto href = tag.attribute("href")) {
          // The index equals the target's position. An <a> without href opens a frame with no link
          // of its own, so its text keeps any outer link.
          own.link = result_.linkTargets.size();
          result_.linkTargets.push_back(*href);
        }
        break;
      case Element::underline:
        own.underlined = true;
        if (const auto color = tag.attribute("color")) own.underlineColor = colorValue(*color);
        break;
      case Element::font:
        if (const auto color = tag.attribute("color")) own.color = colorValue(*color);
        break;
    }
    frames_.push_back({element, own, applied(current(), own)});
    // Forces the next text into a new run, even when the combined style comes out the same.
    styleChanged_ = true;
  }

  // Closes the innermost open element of that kind, even when others opened after it are
  // still open; those keep their own styles.
  void close(Element element) {
    // In <font color=red><u>a</font>b</u>, closing font drops its frame and the u frame is
    // recomputed from the plain style, so b is underlined but not red.
    const auto found = std::find_if(frames_.rbegin(), frames_.rend(),
                                    [element](const Frame& frame) { return frame.element == element; });
    if (found == frames_.rend()) return;
    const auto at = frames_.erase(std::next(found).base());
    for (auto frame = at; frame != frames_.end(); ++frame) {
      // The first remaining frame combines with the plain style, and each later one with the frame
      // below it.
      frame->result = applied(frame == frames_.begin() ? Style{} : std::prev(frame)->result, frame->own);
    }
    styleChanged_ = true;
  }

  void addImage(const Tag& tag) {
    // A picture run takes the current style, so it may carry a link, but with no text links()
    // skips it; a missing src gives an empty name.
    RichTextRun run = styledRun();
    run.image = RichTextImage{tag.attribute("src").value_or(""),
                              {sideValue(tag.attribute("width")), sideValue(tag.attribute("height"))}};
    result_.runs.push_back(std::move(run));
  }

  void appendText(std::string_view text) {
    // A new run starts on a style change, at the first text and after a picture, so every picture
    // stays a run of its own.
    if (styleChanged_ || result_.runs.empty() || result_.runs.back().image) {
      result_.runs.push_back(styledRun());
      styleChanged_ = false;
    }
    result_.runs.back().text.append(text);
  }

  RichTextRun styledRun() const {
    const Style& style = current();
    RichTextRun run;
    run.color = style.color;
    run.underlined = style.underlined;
    run.underlineColor = style.underlineColor;
    run.link = style.link;
    return run;
  }

  RichText result_;
  std::vector<Frame> frames_;
  bool styleChanged_ = false;
};

}  // namespace

RichText parseRichText(std::string_view markup) { return Parser().parse(markup); }

}  // namespace plat::ui
