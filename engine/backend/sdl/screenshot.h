#pragma once
// Reads back what was drawn: the frame in the back buffer, before it is shown. Needs the GL
// context current.

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Texture;
}

namespace engine::sdl {

// The drawn frame of `size` pixels as an opaque texture (rows bottom-up, as textures keep them).
std::shared_ptr<Texture> ReadFrame(glm::ivec2 size);
// The drawn frame written as a PNG. False, with `error`, when it cannot be written.
bool SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string* error);

}  // namespace engine::sdl
