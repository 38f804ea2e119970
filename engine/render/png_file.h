#pragma once
// Pictures on disk: PNG files read into and written from a Texture (8-bit RGBA). The design
// atlas and the interface art are read through this; screenshots and the media tools write it.
// A PNG stores rows from the top down while a Texture's rows run from the bottom up; both
// functions turn the rows over so that a picture keeps its upright look.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

// The longest side a picture may have (the design atlas has 2048). A file's header can claim any
// size up to 2^31 in a few bytes, and the pixels are made before they are read, so a larger
// claim is refused rather than taken at its word.
inline constexpr int kLargestPngSide = 8192;

// The picture at `path`, named `name`, converted to RGBA whatever its colour type or bit depth.
// nullptr, with `error` saying why (the file and libpng's own words), when it cannot be read.
std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string name,
                                 std::string* error = nullptr);

// Writes `texture` as an RGBA PNG, through a temporary file renamed into place so that a
// half-written picture never stands under the final name. False, with `error`, on failure.
bool SavePng(const std::filesystem::path& path, const Texture& texture,
             std::string* error = nullptr);

}  // namespace engine
