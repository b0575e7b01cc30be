// Feeds arbitrary bytes to a rich-text label as markup (message text and server strings reach
// it unchecked), reads back its text and links, and lays it out at a bubble's width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/RichTextLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::ui::RichTextLabel label({{0, 0}, {195, 195}});
  label.setText(std::string(reinterpret_cast<const char*>(data), size));
  const auto& parsed = label.richText();
  for (const auto& run : parsed.runs) {
    if (run.link && *run.link >= parsed.linkTargets.size()) std::abort();
  }
  // The tags are gone, so the plain text is never longer than the markup.
  if (label.plainText().size() > label.text().size()) std::abort();
  for (const auto& link : label.links()) {
    if (link.text.empty()) std::abort();
  }
  (void)label.optimumSize();
  return 0;
}
