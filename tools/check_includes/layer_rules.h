// The direction the layers may include one another, independent of what the build declares:
// app -> battle, lobby, versus, services -> foundation -> platform -> engine; versus may include
// the battle and the lobby; the desktop backend (engine/backend/sdl) is the only code that
// includes SDL or GL. A layer's target may declare only layers of its row.
#pragma once

#include <set>
#include <string>

namespace game::include_check {

// The layer target that stands for the SDL and GL headers.
inline constexpr const char* kDesktopBackend = "engine_sdl";

// Whether the target is one of the layers (its includes then follow its declaration exactly).
bool IsLayer(const std::string& target);
// The layers a layer may declare; empty for a target that is no layer.
const std::set<std::string>& LayersBelow(const std::string& layer);
// An SDL or GL header, by its include path.
bool IsDesktopHeader(const std::string& includePath);

}  // namespace game::include_check
