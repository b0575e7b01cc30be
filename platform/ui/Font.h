// Font: a face and a point size. The phone's font names map onto the pinned Debian faces
// (see PangoTextMetrics), so measurements are the same on every machine.
#pragma once

#include <string>
#include <string_view>

namespace plat::ui {

class Font {
 public:
  // The system font is the CJK face: most of what the client shows is Chinese.
  [[nodiscard]] static Font system(double size);
  [[nodiscard]] static Font boldSystem(double size);
  // "Helvetica", "Helvetica-Bold" and "Avenir Next"; any other name falls back to the system face.
  [[nodiscard]] static Font named(std::string_view name, double size);

  // The pinned family that draws this font ("WenQuanYi Micro Hei", "Nimbus Sans").
  [[nodiscard]] const std::string& family() const { return family_; }
  [[nodiscard]] bool bold() const { return bold_; }
  [[nodiscard]] double size() const { return size_; }
  [[nodiscard]] Font withSize(double size) const;

  // From the selected TextMetrics back end.
  [[nodiscard]] double lineHeight() const;
  // Below the baseline, so negative.
  [[nodiscard]] double descender() const;

  bool operator==(const Font&) const = default;

 private:
  Font(std::string family, bool bold, double size);

  std::string family_;
  bool bold_;
  double size_;
};

}  // namespace plat::ui
