/*
 * Picks a CanvasScaler's reference resolution and match from the screen's height-to-width ratio.
 * OnCreate saves the scaler's own settings, then fits. OnEnable and OnTick fit again only when the
 * screen size has changed.
 */
#include "engine/ui/scale_canvas.h"

#include <cmath>
#include <limits>

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {

namespace {

struct PortraitRow {
  float ratio;
  glm::vec2 resolution;
  float match;
};

constexpr PortraitRow kPortrait[] = {
    {1.33f, {1075.2f, 806.4f}, 0.1f}, {1.67f, {800, 480}, 0}, {1.7f, {800, 480}, 0},
    {1.78f, {800, 480}, 0},           {2.06f, {800, 400}, 0}, {2.0f, {800, 400}, 0},
    {2.33f, {800, 480}, 0},
};

constexpr glm::vec2 kLandscapeResolution{480, 1500};

// The tolerance is about 1e-6, so it absorbs float error but never joins neighbouring hundredths.
bool Approximately(float a, float b) {
  return std::abs(a - b) < std::numeric_limits<float>::epsilon() * 8;
}

// Height over width to two decimals, the form the ratios here are compared in: 1920 by 1080 gives
// 0.5625, hence 0.56.
float RatioOf(glm::vec2 size) {
  const double exact = static_cast<double>(size.y) / static_cast<double>(size.x);
  // std::nearbyint rounds halves to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(exact * 100.0) / 100.0);
}

float LandscapeMatch(float ratio) {
  if (Approximately(ratio, 0.56f) || Approximately(ratio, 0.5f)) return 0.916f;
  if (Approximately(ratio, 0.66f)) return 0.909f;
  if (Approximately(ratio, 0.75f)) return 0.897f;
  return 0.924f;
}

}  // namespace

float ScaleCanvas::ratio() {
  return RatioOf(Screen::size());
}

// On false both outputs are left untouched, which Fit relies on; 1080 by 2400 rounds to 2.22 and
// has no row.
bool ScaleCanvas::SettingsFor(glm::vec2 screenSize, glm::vec2& referenceResolution, float& match) {
  const float r = RatioOf(screenSize);
  if (screenSize.y <= screenSize.x) {
    referenceResolution = kLandscapeResolution;
    match = LandscapeMatch(r);
    return true;
  }
  for (const PortraitRow& row : kPortrait) {
    if (!Approximately(r, row.ratio)) continue;
    referenceResolution = row.resolution;
    match = row.match;
    return true;
  }
  return false;
}

void ScaleCanvas::OnCreate() {
  scaler = sceneObject().GetComponent<CanvasScaler>();
  if (scaler) {
    // Saved before Fit overwrites them, or a later unlisted ratio would keep the previous row's
    // values.
    ownResolution_ = scaler->referenceResolution();
    ownMatch_ = scaler->matchWidthOrHeight();
  }
  Fit();
}

// A hidden screen does not tick: it catches up with a resize the moment it shows.
void ScaleCanvas::OnEnable() {
  if (Screen::size() != fittedFor_) Fit();
}

void ScaleCanvas::OnTick() {
  if (Screen::size() != fittedFor_) Fit();
}

void ScaleCanvas::Fit() {
  // Recorded even without a scaler, so OnTick does not call Fit again every frame.
  fittedFor_ = Screen::size();
  if (!scaler) return;
  glm::vec2 resolution = ownResolution_;
  float match = ownMatch_;
  SettingsFor(fittedFor_, resolution, match);
  scaler->SetReferenceResolution(resolution);
  scaler->SetMatchWidthOrHeight(match);
}

}  // namespace engine
