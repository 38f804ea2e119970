/*
 * Copies the back buffer into an opaque texture and can write that as a PNG; it must run before
 * the buffers are swapped.
 */
#include "engine/backend/sdl/screenshot.h"

#include <epoxy/gl.h>

#include "engine/render/png_file.h"
#include "engine/render/texture.h"

namespace engine::sdl {

std::shared_ptr<Texture> ReadFrame(glm::ivec2 size) {
  auto frame = std::make_shared<Texture>("Screenshot", size.x, size.y);
  // RGBA rows are a multiple of 4 bytes, so this alignment adds no padding and rows fill the pixel
  // array exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, frame->width(), frame->height(), GL_RGBA, GL_UNSIGNED_BYTE,
               frame->writablePixels().data());
  // What blending left in the alpha channel means nothing on screen.
  for (Color32& pixel : frame->writablePixels()) pixel.a = 255;
  frame->Apply();
  return frame;
}

bool SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string* error) {
  if (size.x <= 0 || size.y <= 0) {
    if (error) *error = "nothing drawn yet";
    return false;
  }
  if (path.has_parent_path()) {
    // A folder that cannot be made shows up as SavePng's failure.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
  }
  return SavePng(path, *ReadFrame(size), error);
}

}  // namespace engine::sdl
