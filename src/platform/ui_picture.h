#pragma once
// Pictures the game paints while it runs, and the widget that shows one
// turned and windowed:
//
//   Picture& map = Picture::Named("LevelMap", 512, 512);  // clear at first
//   map.Clear();
//   map.FillPolygon(corners, wallColor);                   // pixels, y up
//   view.picture = &map; view.center = {256, 256}; view.span = 240; view.angle = 30;
//
// A picture lives for the whole run (asking for its name again gives it
// back), so a scene that repaints it on every load allocates nothing new.
// Painting is for set-up time (a scene's start), not for every frame.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {
struct PictureData;
}  // namespace engine

class Picture {
 public:
  // The run's picture of that name, made clear at this size on first use;
  // asked for at another size, it is made again at the new one, clear.
  static Picture& Named(std::string_view name, int width, int height);

  const std::string& name() const { return name_; }
  int width() const;
  int height() const;

  // Pixels count from the bottom left corner, x right and y up; a pixel's
  // centre is at (x + 0.5, y + 0.5).
  void Clear(Color color = Color::clear());
  // Paints the convex polygon over what is there, its edges smoothed by
  // their coverage of each pixel. Fewer than three corners paint nothing;
  // corners may go either way round and beyond the picture.
  void FillPolygon(std::span<const Vector2> corners, Color color);
  // Clear outside the picture.
  Color GetPixel(int x, int y) const;

  engine::PictureData& data() const { return *data_; }

  ~Picture();

 private:
  Picture(std::string name, int width, int height);
  std::string name_;
  std::unique_ptr<engine::PictureData> data_;
};

// Shows a picture turned about the centre of its object's rectangle: the
// rectangle is a window onto the picture, centred on `center` (picture
// pixels) and `span` pixels wide, the picture turned by `angle` degrees
// counter-clockwise on screen (as a turn about Z is). What the window shows
// beyond the picture's edge is clear, so the rectangle masks the picture.
class PictureView final : public Component {
 public:
  Picture* picture = nullptr;
  // Multiplies the picture.
  Color color = Color::white();
  Vector2 center{0.0f, 0.0f};
  // The window's height follows the rectangle's shape. 0 shows nothing.
  float span = 0.0f;
  float angle = 0.0f;
};
