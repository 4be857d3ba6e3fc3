#include <cstring>

#include "engine/input/Input.h"
#include "engine/render/TiledFrame.h"
#include "engine/scene/Scene.h"
#include "platform/Letterbox.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

// Draws every frame twice: in tiles kept from the frame before, and whole, as a full redraw does.
class RepaintJourney : public Journey {
 protected:
  void Watch(int frames) {
    for (int i = 0; i < frames && !HasFailure(); ++i) {
      Step();
      Compare();
    }
  }

  // Presses at one window pixel, moves to the other over ten frames, and lets go.
  void Touch(Vec2 from, Vec2 to) {
    const Affine toWorld = platform::WorldToWindow(options.size).Inverse();
    Input::Instance().Press(toWorld.Apply(from));
    Watch(1);
    for (int frame = 1; frame <= 10; ++frame) {
      Input::Instance().Move(toWorld.Apply(Lerp(from, to, frame / 10.0f)));
      Watch(1);
    }
    Input::Instance().Release(toWorld.Apply(to));
    Watch(1);
  }

  void Resize(Vec2 size) {
    options.size = size;
    Scene::Instance().FitTo(size);
  }

  void Compare() {
    const Affine toPixels = platform::WorldToWindow(options.size);
    const int width = static_cast<int>(options.size.x), height = static_cast<int>(options.size.y);
    list_.Build(toPixels.xAxis.x);
    int area = 0;
    for (const PixelRect& part : tiles_.Draw(list_, toPixels, width, height))
      area += part.width * part.height;
    Bitmap whole(width, height);
    TiledFrame::DrawWhole(list_, toPixels, whole);

    const Bitmap& kept = tiles_.Pixels();
    ++frames_;
    partial_ += area < width * height;
    if (std::memcmp(kept.texels.data(), whole.texels.data(), whole.texels.size() * sizeof(Texel)) == 0)
      return;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Texel a = kept.At(x, y), b = whole.At(x, y);
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
          FAIL() << "frame " << frames_ << " differs first at " << x << " " << y;
        }
      }
    }
  }

  int frames_ = 0;
  int partial_ = 0;

 private:
  DrawList list_;
  TiledFrame tiles_;
};

TEST_F(RepaintJourney, DrawingOnlyTheChangedTilesGivesTheFullPictureFrameByFrame) {
  LaunchAtStage(3);
  Watch(45);  // the cats at work, the bus and the pulses of the badges
  Touch({270, 700}, {270, 400});
  Watch(20);  // the map coasts on
  Touch({270, 400}, {270, 750});
  const Vec2 shop = CenterOf("HUDBottom/ShopBtn");
  Touch(shop, shop);
  Watch(30);  // the shop springs in
  Input::Instance().Back();
  Watch(30);  // and its tween lands as it goes
  Resize({600, 1000});
  Watch(5);
  Touch({300, 700}, {300, 450});
  Watch(20);

  EXPECT_GT(partial_ * 2, frames_) << "most frames redraw only a part";
}

}  // namespace
}  // namespace cellworks
