/*
 * Tests the rich text label and parseRichText. a, u, font and img markup is turned into runs,
 * plain text and links, entities are decoded, and other text is kept literally. Hostile input such
 * as deep nesting, bad UTF-8 and huge picture sizes is bounded. It also covers tapping links
 * through the delegate and measuring with optimumSize. labelWith builds each label 195 points
 * square.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/FacilitySeam.h"
#include "testing/TestContext.h"
#include "ui/RichTextLabel.h"
#include "ui/RichTextLabelDelegate.h"

namespace plat::ui {
namespace {

// Collects every link target the label hands to its delegate, in order.
class LinkRecorder : public RichTextLabelDelegate {
 public:
  void didSelectLink(RichTextLabel& /*label*/, const std::string& target) override { targets.push_back(target); }
  std::vector<std::string> targets;
};

// The 195-point width is what optimumSize wraps at.
std::shared_ptr<RichTextLabel> labelWith(const std::string& markup) {
  auto label = std::make_shared<RichTextLabel>(Rect{{0, 0}, {195, 195}});
  label->setText(markup);
  return label;
}

TEST(RichTextLabelTest, ReadsTheMarkupIntoTextAndLinks) {
  const Color black = Color::black();
  // The colour of the first case's font element, #3E6179.
  const Color linkBlue = Color::fromRGB255(0x3E, 0x61, 0x79);
  struct Case {
    const char* what;
    std::string markup;
    std::string plain;
    std::vector<RichTextLink> links;
  };
  // Each link holds its target, its text, its colour and whether it is underlined. Links without a
  // font colour get black. Equal targets still give separate links, and an inner link splits the
  // outer into "ac". &amp;amp; decodes only once, and a bare & is kept. Stray closing tags vanish,
  // while a truncated tag stays text. Tag names ignore case but target values keep theirs. An
  // anchor needs both text and a target.
  const std::vector<Case> cases = {
      {"underlined coloured link",
       "登录<a href=1><u><font color=#3E6179>www.example.com/dl</font></u></a>下载客户端",
       "登录www.example.com/dl下载客户端",
       {{"1", "www.example.com/dl", linkBlue, true}}},
      {"font and underline colour, empty font element",
       "<font color=#000000><u color=black>13800138000</u></font> <font color=#009aff></font>",
       "13800138000 ",
       {}},
      {"quoted targets, two links to one target stay apart",
       "<a href='a b'>one</a> <a href=\"a b\">two</a>",
       "one two",
       {{"a b", "one", black, false}, {"a b", "two", black, false}}},
      {"a link spanning styles keeps one entry", "<a href=x>go <u>on</u></a>", "go on", {{"x", "go on", black, false}}},
      {"inner link wins", "<a href=out>a<a href=in>b</a>c</a>", "abc",
       {{"out", "ac", black, false}, {"in", "b", black, false}}},
      {"entities decode once", "&lt;b&gt; &amp;amp; &nbsp; &", "<b> &amp; &nbsp; &", {}},
      {"unknown elements stay text", "<b>bold</b> <br/> <u2>x", "<b>bold</b> <br/> <u2>x", {}},
      {"closing tags without an opening are dropped", "a</u>b</font>c</a>", "abc", {}},
      {"an open link runs to the end", "see <a href=2>tail", "see tail", {{"2", "tail", black, false}}},
      {"a tag cut off stays text", "x<a href=1", "x<a href=1", {}},
      {"an anchor without text or target is no link", "<a href=1></a><a>plain</a>", "plain", {}},
      {"pictures are not text", "你好<img src='face01' width='24' height='24'/>!", "你好!", {}},
      {"tag names and attributes ignore case", "<A HREF=Up><FONT COLOR=#FF0000>hi</FONT></A>", "hi",
       {{"Up", "hi", Color::fromRGB255(255, 0, 0), false}}},
      {"an unreadable colour leaves the text's own", "<a href=1><font color=#zz>k</font></a>", "k",
       {{"1", "k", black, false}}},
  };
  for (const Case& c : cases) {
    const auto label = labelWith(c.markup);
    EXPECT_EQ(label->plainText(), c.plain) << c.what;
    EXPECT_EQ(label->links(), c.links) << c.what;
  }
}

TEST(RichTextLabelTest, NestedStylesCloseIndependently) {
  // The font closes first while the underline stays open.
  const RichText parsed = parseRichText("<font color=#ff0000><u color=#0000ff>x</font>y</u>z");
  // A run ends at every style change, so the overlapping elements give three runs.
  ASSERT_EQ(parsed.runs.size(), 3U);
  const Color red = Color::fromRGB255(255, 0, 0);
  const Color blue = Color::fromRGB255(0, 0, 255);
  EXPECT_EQ(parsed.runs[0].text, "x");
  EXPECT_EQ(parsed.runs[0].color, red);
  EXPECT_TRUE(parsed.runs[0].underlined);
  EXPECT_EQ(parsed.runs[0].underlineColor, blue);
  EXPECT_EQ(parsed.runs[1].text, "y");
  // nullopt means no font colour, so y keeps the label's own colour while the underline stays
  // blue.
  EXPECT_EQ(parsed.runs[1].color, std::nullopt);
  EXPECT_TRUE(parsed.runs[1].underlined);
  EXPECT_EQ(parsed.runs[1].underlineColor, blue);
  EXPECT_EQ(parsed.runs[2].text, "z");
  EXPECT_FALSE(parsed.runs[2].underlined);
}

TEST(RichTextLabelTest, ReadsPicturesWithTheirSize) {
  struct Case {
    const char* what;
    const char* markup;
    RichTextImage image;
  };
  // Sizes may be quoted, bare or fractional, and a trailing / is not part of the height. Missing,
  // negative or unreadable sizes become 0. 9e999 also becomes 0, while 1e9 is capped at
  // kMaxRichTextImageSide.
  const Case cases[] = {
      {"quoted", "<img src='face01' width='24' height='20'>", {"face01", {24, 20}}},
      {"bare and self-closing", "<img src=cmp.png width=30.5 height=12/>", {"cmp.png", {30.5, 12}}},
      {"missing size", "<img src=x>", {"x", {0, 0}}},
      {"negative and unreadable sizes", "<img src=x width=-3 height=abc>", {"x", {0, 0}}},
      {"overflowing sizes", "<img src=x width=9e999 height=1e9>", {"x", {0, kMaxRichTextImageSide}}},
  };
  for (const Case& c : cases) {
    const RichText parsed = parseRichText(c.markup);
    // A lone picture gives exactly one run, carrying the image.
    ASSERT_EQ(parsed.runs.size(), 1U) << c.what;
    EXPECT_EQ(parsed.runs[0].image, c.image) << c.what;
  }
}

TEST(RichTextLabelTest, SurvivesHostileMarkup) {
  // Deep nesting: the tags past the limit are ignored, the text still shows and is underlined.
  std::string deep;
  // 10000 pairs means 20000 unclosed tags, far past kMaxRichTextDepth.
  for (int i = 0; i < 10000; ++i) deep += "<u><a href=1>";
  deep += "end";
  const auto nested = labelWith(deep);
  EXPECT_EQ(nested->plainText(), "end");
  ASSERT_EQ(nested->richText().runs.size(), 1U);
  EXPECT_TRUE(nested->richText().runs[0].underlined);
  // Link targets are capped at the depth limit, however many anchors were opened.
  EXPECT_LE(nested->richText().linkTargets.size(), kMaxRichTextDepth);

  // Bytes that are not UTF-8 show as replacement characters.
  const auto broken = labelWith("a\xff<a href=1>b\xc3</a>");
  // The lone \xff and the truncated \xc3 each become one replacement character.
  EXPECT_EQ(broken->plainText(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  // Broken input still measures to a positive width.
  EXPECT_GT(broken->optimumSize().width, 0);
}

TEST(RichTextLabelTest, TappingALinkTellsTheDelegateOnce) {
  jqtest::TestContext test;
  // Link 3 has no text, so nothing can be tapped for it.
  const auto label = labelWith("<a href=1>one</a> <a href=2>two</a> <a href=3></a>");
  const auto recorder = std::make_shared<LinkRecorder>();
  label->setDelegate(recorder);
  // The tap succeeds and the delegate is told once, with the target "2".
  EXPECT_TRUE(jqtest::tapLink(*label, "2"));
  EXPECT_EQ(recorder->targets, std::vector<std::string>{"2"});
  // Targets nobody can see or tap.
  EXPECT_FALSE(jqtest::tapLink(*label, "3"));
  EXPECT_FALSE(jqtest::tapLink(*label, "9"));
  // A hidden label refuses taps, and the recorder stays unchanged.
  label->setHidden(true);
  EXPECT_FALSE(jqtest::tapLink(*label, "1"));
  EXPECT_EQ(recorder->targets, std::vector<std::string>{"2"});
}

TEST(RichTextLabelTest, OptimumSizeWrapsAtTheWidthAndMakesRoomForPictures) {
  const auto oneLine = labelWith("你好");
  const Size line = oneLine->optimumSize();
  EXPECT_GT(line.width, 0);
  EXPECT_LE(line.width, 195);

  // The words cannot fit side by side in 195 points, so the text must wrap onto at least two
  // lines.
  const auto wrapped = labelWith(std::string(40, 'x') + " " + std::string(40, 'y') + " 你好你好你好你好你好你好");
  const Size block = wrapped->optimumSize();
  EXPECT_LE(block.width, 195);
  EXPECT_GE(block.height, 2 * line.height);

  const auto picture = labelWith("你好<img src='face01' width='60' height='50'>");
  const Size withPicture = picture->optimumSize();
  // A 60 by 50 picture raises the height to at least 50 and adds at least its width to the line.
  EXPECT_GE(withPicture.height, 50);
  EXPECT_GE(withPicture.width, line.width + 60);
}

}  // namespace
}  // namespace plat::ui
