/*
 * Builds fonts by mapping the phone's names onto two fixed families. Its line metrics come from
 * whichever TextMetrics back end is current when they are asked for.
 */
#include "ui/Font.h"

#include <utility>

#include "ui/TextMetrics.h"

namespace plat::ui {

namespace {
constexpr const char* kSystemFamily = "WenQuanYi Micro Hei";
constexpr const char* kSansFamily = "Nimbus Sans";
}  // namespace

Font::Font(std::string family, bool bold, double size)
    : family_(std::move(family)), bold_(bold), size_(size) {}

Font Font::system(double size) { return Font(kSystemFamily, false, size); }

Font Font::boldSystem(double size) { return Font(kSystemFamily, true, size); }

Font Font::named(std::string_view name, double size) {
  // The match is exact and case-sensitive. "Avenir Next" draws as regular sans; any other spelling
  // falls back to the system face.
  if (name == "Helvetica" || name == "Avenir Next") return Font(kSansFamily, false, size);
  if (name == "Helvetica-Bold") return Font(kSansFamily, true, size);
  return system(size);
}

// Keeps the family and the weight, changing only the size.
Font Font::withSize(double size) const { return Font(family_, bold_, size); }

double Font::lineHeight() const { return TextMetrics::current().lineHeight(*this); }

double Font::descender() const { return TextMetrics::current().descender(*this); }

}  // namespace plat::ui
