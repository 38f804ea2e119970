#include "engine/render/png_file.h"

#include <png.h>

#include <cstdio>
#include <span>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// libpng reports through longjmp by default; its own error callback is the only safe way to
// get the message out, and setjmp in the caller catches the jump.
struct PngErrors {
  std::string message;
  // libpng says why a header is refused (a side beyond the limit) only in a warning before the
  // error, which itself just says "Invalid IHDR data".
  std::string firstWarning;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  errors->message = message;
  if (!errors->firstWarning.empty()) errors->message += " (" + errors->firstWarning + ")";
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  if (errors->firstWarning.empty()) errors->firstWarning = message;
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

struct File {
  std::FILE* handle = nullptr;
  ~File() {
    if (handle) std::fclose(handle);
  }
};

}  // namespace

std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string name,
                                 std::string* error) {
  File file;
  file.handle = std::fopen(path.c_str(), "rb");
  if (!file.handle) {
    SetError(error, "cannot open " + path.string() + ": " +
                        std::error_code(errno, std::generic_category()).message());
    return nullptr;
  }
  PngErrors errors;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
    SetError(error, "cannot read " + path.string() + ": out of memory");
    return nullptr;
  }
  // Everything the jump can skip is made before setjmp, so that nothing leaks when it fires.
  std::shared_ptr<Texture> texture;
  std::vector<png_bytep> rows;
  // libpng can only report through longjmp; nothing with a destructor is made after this.
  if (setjmp(png_jmpbuf(png))) {  // NOLINT(cert-err52-cpp)
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path.string() + " is not a readable PNG: " + errors.message);
    return nullptr;
  }
  png_init_io(png, file.handle);
  png_set_user_limits(png, kLargestPngSide, kLargestPngSide);
  png_read_info(png, info);
  // Whatever is stored, read 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  texture = std::make_shared<Texture>(std::move(name), width, height);
  const std::span<Color32> pixels = texture->writablePixels();
  rows.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] =
        reinterpret_cast<png_bytep>(&pixels[static_cast<std::size_t>(height - 1 - y) * width]);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  texture->Apply();
  return texture;
}

bool SavePng(const std::filesystem::path& path, const Texture& texture, std::string* error) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    File file;
    file.handle = std::fopen(temporary.c_str(), "wb");
    if (!file.handle) {
      SetError(error, "cannot write " + temporary.string() + ": " +
                          std::error_code(errno, std::generic_category()).message());
      return false;
    }
    PngErrors errors;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
      png_destroy_write_struct(png ? &png : nullptr, nullptr);
      SetError(error, "cannot write " + path.string() + ": out of memory");
      return false;
    }
    const int width = texture.width();
    const int height = texture.height();
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    if (setjmp(png_jmpbuf(png))) {  // NOLINT(cert-err52-cpp): libpng reports only by longjmp
      png_destroy_write_struct(&png, &info);
      SetError(error, "cannot write " + path.string() + ": " + errors.message);
      return false;
    }
    png_init_io(png, file.handle);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto& pixels = texture.pixels();
    for (int y = 0; y < height; ++y)
      rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(reinterpret_cast<const png_byte*>(
          &pixels[static_cast<std::size_t>(height - 1 - y) * width]));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.handle) != 0) {
      SetError(error, "cannot write " + temporary.string() + ": disk full or failing");
      return false;
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) {
    SetError(error, "cannot move " + temporary.string() + " to " + path.string() + ": " +
                        renameError.message());
    std::filesystem::remove(temporary, renameError);
    return false;
  }
  return true;
}

}  // namespace engine
