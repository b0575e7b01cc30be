/*
 * Tests the photo pickers and the square cropper as presented view controllers. A Scene makes a
 * key window whose root is a PickingScreen. That screen acts as delegate of every picker and
 * cropper it presents: it logs each callback, keeps what is handed over and dismisses the sender.
 * Delegate callbacks driven by the jqtest helpers are expected to arrive only once the main run
 * loop turns, so tests read the log before and after turnRunLoop. The cropper's geometry is also
 * tested directly through reachableSquare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/FacilitySeam.h"
#include "testing/TestContext.h"
#include "foundation/AppContext.h"
#include "foundation/Files.h"
#include "foundation/Sandbox.h"
#include "ui/AlbumPicker.h"
#include "ui/Bitmap.h"
#include "ui/DeviceCapabilities.h"
#include "ui/ImageCropper.h"
#include "ui/ImagePickerController.h"
#include "ui/Screen.h"
#include "ui/Snapshot.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// A screen that presents pickers and croppers, keeps what they hand over and dismisses them.
class PickingScreen : public ViewController,
                      public ImagePickerControllerDelegate,
                      public AlbumPickerDelegate,
                      public ImageCropperDelegate {
 public:
  // Each overload stores its result, appends a fixed word to log and dismisses the sender. Tests
  // therefore see both the callback order and an empty presentedViewController afterwards.
  void didFinishPicking(ImagePickerController& picker, const PickedImage& info) override {
    picked = info;
    log.push_back("picked");
    picker.dismissViewControllerAnimated(true);
  }
  void didCancel(ImagePickerController& picker) override {
    log.push_back("cancelled");
    picker.dismissViewControllerAnimated(true);
  }
  void didFinishPicking(AlbumPicker& picker, const std::vector<AlbumAsset>& assets) override {
    album = assets;
    log.push_back("album");
    picker.dismissViewControllerAnimated(true);
  }
  void didCancel(AlbumPicker& picker) override {
    log.push_back("album cancelled");
    picker.dismissViewControllerAnimated(true);
  }
  void didFinishCropping(ImageCropper& cropper, const Image& image) override {
    cropped = image;
    log.push_back("cropped");
    cropper.dismissViewControllerAnimated(true);
  }
  void didCancel(ImageCropper& cropper) override {
    log.push_back("crop cancelled");
    cropper.dismissViewControllerAnimated(true);
  }

  // One entry per delegate callback, in order of arrival.
  std::vector<std::string> log;
  std::optional<PickedImage> picked;
  std::vector<AlbumAsset> album;
  std::optional<Image> cropped;
};

struct Scene {
  // Because test is declared first, it is constructed before and destroyed after screen and
  // window.
  jqtest::TestContext test;
  std::shared_ptr<PickingScreen> screen = std::make_shared<PickingScreen>();
  // The window covers the main screen's bounds.
  std::shared_ptr<Window> window = Window::make(Screen::main()->bounds());
  Scene() {
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
  }
  // Runs one pass of the context's main run loop with an argument of 0; queued delegate calls are
  // expected to land here.
  void turnRunLoop() { test.mainRunLoop().runOnce(0); }
};

// A picture of width × height points at scale 1, red on the left half and blue on the right,
// drawn through a snapshot into the test's home folder.
Image halvesPicture(int width, int height) {
  auto root = View::make({{0, 0}, {static_cast<double>(width), static_cast<double>(height)}});
  // width / 2.0 is not rounded, so an odd width splits at a fractional point.
  auto left = View::make({{0, 0}, {width / 2.0, static_cast<double>(height)}});
  left->setBackgroundColor(Color::fromRGB255(255, 0, 0));
  auto right = View::make({{width / 2.0, 0}, {width / 2.0, static_cast<double>(height)}});
  right->setBackgroundColor(Color::fromRGB255(0, 0, 255));
  root->addSubview(left);
  root->addSubview(right);
  // Every call writes the same file name, so each call replaces the picture file of the previous
  // one.
  const auto path = AppContext::current().sandbox().homePath() / "halves.png";
  EXPECT_TRUE(snapshot(*root, path, 1));
  return *Image::fromFile(path);
}

TEST(ImagePickerTest, APhotoReachesTheDelegateOnTheRunLoopWithItsEdit) {
  struct Case {
    const char* what;
    bool allowsEditing;
    bool givesEdit;
    std::optional<Size> editedSize;
  };
  // With editing off, an offered edit is dropped and editedImage is absent. With editing on, a
  // supplied 10 x 10 edit comes through. With editing on but no edit supplied, editedImage is the
  // whole 40 x 20 photo.
  const Case cases[] = {
      {"no editing", false, true, std::nullopt},
      {"editing, the person cut the photo", true, true, Size{10, 10}},
      {"editing, the person kept the whole photo", true, false, Size{40, 20}},
  };
  for (const Case& c : cases) {
    Scene scene;
    auto picker = std::make_shared<ImagePickerController>();
    picker->setSourceType(ImagePickerSourceType::camera);
    picker->setAllowsEditing(c.allowsEditing);
    picker->setDelegate(scene.screen);
    scene.screen->presentViewController(picker, true);
    const Image photo = halvesPicture(40, 20);
    const std::optional<Image> edit = c.givesEdit ? std::optional(halvesPicture(10, 10)) : std::nullopt;
    // Delivery succeeds at once, but the delegate has not been told yet, so the log stays empty
    // until the run loop turns.
    ASSERT_TRUE(jqtest::deliverPhoto(*picker, photo, edit)) << c.what;
    EXPECT_TRUE(scene.screen->log.empty()) << c.what;
    // Once a photo is delivered the picker has finished, so a cancel is refused.
    EXPECT_FALSE(jqtest::cancelPicker(*picker)) << c.what << ": already ended";
    scene.turnRunLoop();
    EXPECT_EQ(scene.screen->log, std::vector<std::string>{"picked"}) << c.what;
    ASSERT_TRUE(scene.screen->picked) << c.what;
    EXPECT_EQ(scene.screen->picked->originalImage.size(), (Size{40, 20})) << c.what;
    const auto& edited = scene.screen->picked->editedImage;
    EXPECT_EQ(edited ? std::optional(edited->size()) : std::nullopt, c.editedSize) << c.what;
    // The delegate's dismissal leaves nothing presented.
    EXPECT_EQ(scene.screen->presentedViewController(), nullptr) << c.what;
  }
}

TEST(ImagePickerTest, CancelReachesTheDelegateAndDismisses) {
  Scene scene;
  auto picker = std::make_shared<ImagePickerController>();
  picker->setDelegate(scene.screen);
  // Not shown yet: nobody can cancel it.
  EXPECT_FALSE(jqtest::cancelPicker(*picker));
  scene.screen->presentViewController(picker, true);
  // Once the picker is presented, cancelling succeeds; after the run loop turns, the delegate logs
  // it and dismisses the picker.
  ASSERT_TRUE(jqtest::cancelPicker(*picker));
  scene.turnRunLoop();
  EXPECT_EQ(scene.screen->log, std::vector<std::string>{"cancelled"});
  EXPECT_EQ(scene.screen->presentedViewController(), nullptr);
}

TEST(ImagePickerTest, ADeviceWithoutACameraTakesNoPhoto) {
  Scene scene;
  // The camera is switched off in the current capabilities after the Scene's context exists; the
  // photo library stays available.
  DeviceCapabilities::current().camera = false;
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::camera));
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::photoLibrary));
  auto picker = std::make_shared<ImagePickerController>();
  picker->setSourceType(ImagePickerSourceType::camera);
  picker->setDelegate(scene.screen);
  scene.screen->presentViewController(picker, true);
  // Without a camera the delivery is refused and nothing is picked, so only the later cancel
  // reaches the log.
  EXPECT_FALSE(jqtest::deliverPhoto(*picker, halvesPicture(4, 4)));
  // The person can still leave.
  EXPECT_TRUE(jqtest::cancelPicker(*picker));
  scene.turnRunLoop();
  EXPECT_EQ(scene.screen->log, std::vector<std::string>{"cancelled"});
}

TEST(ImagePickerTest, TheAlbumHandsOverOnePhotoWithItsOrientation) {
  Scene scene;
  auto picker = std::make_shared<AlbumPicker>();
  picker->setDelegate(scene.screen);
  scene.screen->presentViewController(picker, true);
  // More than the maximum cannot be chosen.
  const Image photo = halvesPicture(8, 6);
  // Two assets are refused as more than allowed, and an empty list is refused too, so only a
  // single asset can finish this picker.
  EXPECT_FALSE(picker->finishPicking({{photo, ImageOrientation::up}, {photo, ImageOrientation::up}}));
  EXPECT_FALSE(picker->finishPicking({}));
  // The orientation passed with the photo must reach the delegate unchanged, together with the 8 x
  // 6 size.
  ASSERT_TRUE(jqtest::deliverPhoto(*picker, photo, ImageOrientation::right));
  scene.turnRunLoop();
  EXPECT_EQ(scene.screen->log, std::vector<std::string>{"album"});
  ASSERT_EQ(scene.screen->album.size(), 1U);
  EXPECT_EQ(scene.screen->album[0].orientation, ImageOrientation::right);
  EXPECT_EQ(scene.screen->album[0].image.size(), (Size{8, 6}));
  EXPECT_EQ(scene.screen->presentedViewController(), nullptr);

  // A second picker is presented on the same screen after the first was dismissed, and its cancel
  // appends to the same log.
  auto second = std::make_shared<AlbumPicker>();
  second->setDelegate(scene.screen);
  scene.screen->presentViewController(second, true);
  ASSERT_TRUE(jqtest::cancelPicker(*second));
  scene.turnRunLoop();
  EXPECT_EQ(scene.screen->log, (std::vector<std::string>{"album", "album cancelled"}));
}

TEST(ImagePickerTest, TheCropperKeepsASquareWithinThePhotoAndTheZoomLimit) {
  // The context exists before halvesPicture runs, which writes into the current sandbox's home
  // folder.
  jqtest::TestContext test;
  ImageCropper cropper(halvesPicture(300, 200));
  cropper.setMaximumZoomScale(4);
  struct Case {
    const char* what;
    Rect wanted;
    Rect square;
  };
  // The photo is 300 x 200 with a maximum zoom of 4. A non-square request shrinks to its shorter
  // side, 80. A square larger than the photo's shorter side shrinks to 200. A square smaller than
  // 200 / 4 = 50 grows to 50. A square hanging past an edge slides back inside: at x 280 a side of
  // 60 would end at 340, so it moves to 300 - 60 = 240, and y -5 moves to 0.
  const Case cases[] = {
      {"inside", {{10, 20}, {100, 100}}, {{10, 20}, {100, 100}}},
      {"not square takes the shorter side", {{0, 0}, {120, 80}}, {{0, 0}, {80, 80}}},
      {"larger than the photo's shorter side", {{0, 0}, {500, 500}}, {{0, 0}, {200, 200}}},
      {"past the zoom limit", {{0, 0}, {10, 10}}, {{0, 0}, {50, 50}}},
      {"hanging over the edge is moved in", {{280, -5}, {60, 60}}, {{240, 0}, {60, 60}}},
  };
  for (const Case& c : cases) EXPECT_EQ(cropper.reachableSquare(c.wanted), c.square) << c.what;
}

TEST(ImagePickerTest, TheCropperHandsOverTheSquareItCut) {
  Scene scene;
  auto cropper = std::make_shared<ImageCropper>(halvesPicture(300, 200));
  cropper->setDelegate(scene.screen);
  scene.screen->presentViewController(cropper, true);
  // The right part of the photo, all blue.
  ASSERT_TRUE(jqtest::cropTo(*cropper, {{200, 50}, {100, 100}}));
  scene.turnRunLoop();
  ASSERT_TRUE(scene.screen->cropped);
  EXPECT_EQ(scene.screen->cropped->size(), (Size{100, 100}));
  // Pixels are checked by encoding the crop as PNG, writing it to the home folder and reading it
  // back as a Bitmap.
  const auto png = scene.screen->cropped->encodePng();
  ASSERT_TRUE(png);
  const auto path = scene.test.home() / "cropped.png";
  ASSERT_TRUE(writeFileAtomically(path, *png));
  const auto bitmap = Bitmap::readPng(path);
  ASSERT_TRUE(bitmap);
  // Two opposite corners and the centre of the crop must all be blue.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{99, 99}, std::pair{50, 50}}) {
    EXPECT_EQ(bitmap->pixel(x, y), Color::fromRGB255(0, 0, 255)) << x << "," << y;
  }
  EXPECT_EQ(scene.screen->presentedViewController(), nullptr);

  auto second = std::make_shared<ImageCropper>(halvesPicture(10, 10));
  second->setDelegate(scene.screen);
  scene.screen->presentViewController(second, true);
  // A second cropper, cancelled through jqtest::cancel, adds crop cancelled after cropped in the
  // shared log.
  ASSERT_TRUE(jqtest::cancel(*second));
  scene.turnRunLoop();
  EXPECT_EQ(scene.screen->log, (std::vector<std::string>{"cropped", "crop cancelled"}));
}

}  // namespace
}  // namespace plat::ui
