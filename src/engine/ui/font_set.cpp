/*
 * Loads up to four font files and answers text layout and drawing from them. Advances and kerning
 * come from the outlines at the exact size asked for, while glyph images are rasterised at a
 * ladder size and then scaled. Both pick their face through FaceFor, so text is measured with the
 * face it is drawn with. Without the regular face the measurements are zero and Glyph answers
 * nothing. Rasterising results, empty ones included, stay in images_, so a glyph takes atlas space
 * at most once per face and ladder size.
 */
#include "engine/ui/font_set.h"

#include <stb/stb_truetype.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace engine {
namespace {

// Ascending, because RasterSizeFor takes the first entry that fits, and whole numbers, because
// Glyph puts the size into its key as an integer.
constexpr std::array<float, 36> kRasterSizes = {8,  9,  10, 11,  12,  13,  14,  15,  16,  18,  20,  22,
                                                24, 27, 30, 34,  38,  43,  48,  54,  60,  68,  76,  86,
                                                96, 108, 122, 136, 152, 172, 192, 216, 240, 270, 300, 340};

// 17 gives 18, and 18 stays 18. Above 340 the answer is 340, and the glyph is then enlarged.
float RasterSizeFor(float size) {
  for (float s : kRasterSizes) {
    if (s >= size) return s;
  }
  return kRasterSizes.back();
}

// In one read: the faces are megabytes, and the first text waits for them.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

enum FaceIndex { kRegular, kBold, kItalic, kBoldItalic };

}  // namespace

// stb_truetype keeps a pointer into the font data instead of a copy, so `bytes` has to stay alive
// and unchanged for as long as `info` is used.
struct FontSet::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int index = kRegular;

  // stb measures this size from ascent to descent, not by the em square.
  float Scale(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
};

FontSet::FontSet(const FontFiles& files) {
  faces_.resize(4);
  const std::filesystem::path* paths[4] = {&files.regular, &files.bold, &files.italic, &files.bold_italic};
  for (int i = 0; i < 4; ++i) {
    if (paths[i]->empty()) continue;
    auto face = std::make_unique<Face>();
    face->bytes = ReadFile(*paths[i]);
    face->index = i;
    // The empty test has to come first: both stb calls read the font header through the pointer.
    const bool read = !face->bytes.empty() &&
                      stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0));
    if (read) faces_[static_cast<std::size_t>(i)] = std::move(face);
    else Log::Error("font file " + paths[i]->string() + " could not be read");
  }
  // The other faces go too, so loaded() alone tells whether there is text to draw; four null slots
  // keep indexing by FaceIndex valid.
  if (!faces_[kRegular]) {
    faces_.clear();
    faces_.resize(4);
  }
}

FontSet::~FontSet() = default;

FontSet& FontSet::Shared() {
  static FontSet fonts(FindFontFiles(StandardFontFolders()));
  // The initialiser of a static runs once, so later calls do not log again.
  [[maybe_unused]] static const bool reported = [] {
    if (!fonts.loaded())
      Log::Error("no DejaVuSans.ttf in the font folders (install fonts-dejavu-core): text is not drawn");
    return true;
  }();
  return fonts;
}

bool FontSet::loaded() const { return faces_[kRegular] != nullptr; }

// Bold italic tries its own face, then bold, then italic, then regular. The `!style.bold` test
// keeps the italic face from winning over the bold one.
const FontSet::Face* FontSet::FaceFor(const TextStyle& style) const {
  if (!loaded()) return nullptr;
  if (style.bold && style.italic && faces_[kBoldItalic]) return faces_[kBoldItalic].get();
  if (style.italic && !style.bold && faces_[kItalic]) return faces_[kItalic].get();
  if (style.bold && faces_[kBold]) return faces_[kBold].get();
  if (style.italic && faces_[kItalic]) return faces_[kItalic].get();
  return faces_[kRegular].get();
}

bool FontSet::Slanted(const TextStyle& style) const {
  const Face* face = FaceFor(style);
  return style.italic && face && face->index != kItalic && face->index != kBoldItalic;
}

// stb answers in unscaled font units. The product is not rounded, so widths do not jump with the
// raster ladder.
float FontSet::Advance(const TextStyle& style, char32_t code, float size) const {
  const Face* face = FaceFor(style);
  if (!face) return 0.0f;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face->info, static_cast<int>(code), &advance, &bearing);
  return static_cast<float>(advance) * face->Scale(size);
}

float FontSet::Kerning(const TextStyle& style, char32_t left, char32_t right, float size) const {
  const Face* face = FaceFor(style);
  if (!face) return 0.0f;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         face->Scale(size);
}

// Taken from the regular face whatever the style, so a bold word does not change the line's
// height. Descent is normally negative, being below the baseline.
LineMetrics FontSet::Line(float size) const {
  if (!loaded()) return {};
  const Face& face = *faces_[kRegular];
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  const float scale = face.Scale(size);
  return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale, static_cast<float>(gap) * scale};
}

std::optional<GlyphImage> FontSet::Glyph(const TextStyle& style, char32_t code, float size) {
  const Face* face = FaceFor(style);
  if (!face || size <= 0.0f) return std::nullopt;
  const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(code));
  const float raster_size = RasterSizeFor(size);
  // Face from bit 56, raster size from bit 32, glyph index below: bold at 18 is 1 << 56 | 18 << 32
  // | glyph. Characters that share a glyph share the image.
  const std::uint64_t key = (static_cast<std::uint64_t>(face->index) << 56) |
                            (static_cast<std::uint64_t>(raster_size) << 32) | static_cast<std::uint32_t>(glyph);
  // The new entry starts empty and stays so when there is nothing to draw or no slot, which keeps
  // later calls from trying again.
  auto [it, added] = images_.try_emplace(key);
  if (added) {
    const float scale = face->Scale(raster_size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&face->info, glyph)) {
      std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * h);
      stbtt_MakeGlyphBitmap(&face->info, coverage.data(), w, h, w, scale, scale, glyph);
      if (std::optional<AtlasSlot> slot = atlas_.Add(w, h, coverage.data()))
        it->second = GlyphImage{*slot, static_cast<float>(x0), static_cast<float>(-y0), 1.0f};
    }
  }
  if (!it->second) return std::nullopt;
  // The cached offsets are in pixels of the raster size. Asked for 17 and rasterised at 18, f is
  // about 0.944, and a left of 2 becomes 1.89.
  const float f = size / raster_size;
  return GlyphImage{it->second->slot, it->second->left * f, it->second->top * f, f};
}

}  // namespace engine
