#include "engine/render/png_file.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "engine/core/regular_file.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {

// libpng reports an error only by longjmp out of its own call. A jump over a C++ object is
// undefined (its destructor may run on garbage once the optimiser has kept it in a register), so
// every call that can jump runs inside one of the plain functions below: they hold nothing but
// pointers and numbers, change none of them after setjmp, and leave every C++ object to their
// caller, whose frame the jump never crosses.

// The pictures we ship are at most 2048 pixels a side; a header that claims far more is damage,
// and believing it would ask for gigabytes before the first row is read.
constexpr png_uint_32 kMaxSide = 8192;

struct PngErrors {
  // Fixed storage: the error callback runs just before the jump and must not allocate.
  char message[256] = {};
  // libpng says why a header is refused (a side beyond the limit) only in a warning before the
  // error, which itself just says "Invalid IHDR data".
  char firstWarning[128] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  if (errors->firstWarning[0])
    std::snprintf(errors->message, sizeof errors->message, "%s (%s)", message,
                  errors->firstWarning);
  else
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  if (!errors->firstWarning[0])
    std::snprintf(errors->firstWarning, sizeof errors->firstWarning, "%s", message);
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Closes the handle on every return path, including the one taken after a libpng jump, since the
// owner lives in the function that called setjmp.
struct File {
  std::FILE* handle = nullptr;
  ~File() {
    if (handle) std::fclose(handle);
  }
};

// Reads the header and sets up 8-bit RGBA output. False when libpng gave up.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32* width,
                png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;  // NOLINT(cert-err52-cpp)
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_init_io(png, file);
  png_read_info(png, info);
  // Whatever is stored, read 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;  // NOLINT(cert-err52-cpp)
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

// A texture's rows run from the bottom up, a PNG's from the top down: row y of the file is the
// texture's row height - 1 - y.
std::vector<png_bytep> UpsideDownRows(Color32* pixels, png_uint_32 width, png_uint_32 height) {
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(&pixels[(height - 1 - y) * std::size_t{width}]);
  return rows;
}

// Receives the encoded bytes into a std::string that belongs to the caller.
void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

bool WriteRows(png_structp png, png_infop info, std::string* out, png_uint_32 width,
               png_uint_32 height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;  // NOLINT(cert-err52-cpp)
  png_set_write_fn(png, out, AppendToBuffer, NoFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string name,
                                 std::string* error) {
  int fd = -1;
  std::string why;
  const RegularFile::Outcome opened = RegularFile::OpenForReading(path, fd, why);
  if (opened != RegularFile::Outcome::Opened) {
    SetError(error, path.string() + " " + (why.empty() ? std::string("is missing") : why));
    return nullptr;
  }
  File file;
  file.handle = ::fdopen(fd, "rb");
  if (!file.handle) {
    ::close(fd);
    SetError(error, "cannot read " + path.string() + ": out of memory");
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
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::shared_ptr<Texture> texture;
  if (ReadHeader(png, info, file.handle, &width, &height) && width > 0 && height > 0) {
    texture = std::make_shared<Texture>(std::move(name), static_cast<int>(width),
                                        static_cast<int>(height));
    std::vector<png_bytep> rows = UpsideDownRows(texture->writablePixels().data(), width, height);
    if (!ReadRows(png, rows.data())) texture.reset();
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!texture) {
    SetError(error, path.string() + " is not a readable PNG: " +
                        (errors.message[0] ? errors.message : "it holds no picture"));
    return nullptr;
  }
  texture->Apply();
  return texture;
}

bool SavePng(const std::filesystem::path& path, const Texture& texture, std::string* error) {
  // Only a regular file is replaced: a device or a folder under the name is not ours to take.
  if (const std::string why = RegularFile::WhyNotWritable(path); !why.empty()) {
    SetError(error, "cannot write " + path.string() + ": it " + why);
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
  const auto width = static_cast<png_uint_32>(texture.width());
  const auto height = static_cast<png_uint_32>(texture.height());
  // libpng's write takes non-const rows but only reads them.
  std::vector<png_bytep> rows =
      UpsideDownRows(const_cast<Color32*>(texture.pixels().data()), width, height);
  std::string encoded;
  const bool encodedWhole = WriteRows(png, info, &encoded, width, height, rows.data());
  png_destroy_write_struct(&png, &info);
  if (!encodedWhole) {
    SetError(error, "cannot write " + path.string() + ": " + errors.message);
    return false;
  }
  std::string why;
  if (!AtomicFile::Write(path, encoded, why)) {
    SetError(error, "cannot write " + path.string() + ": " + why);
    return false;
  }
  return true;
}

}  // namespace engine
