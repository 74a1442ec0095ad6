// What the game sets in the engine once, after the world is made and before any scene loads.
#pragma once

#include <string>

namespace game {

// A label's authored text is a string key: it shows the key's text in the UI language. The
// start-up scene's keys come from the start-up table, since the game data is not read yet; a
// text that is no key of either table shows as written.
std::string TranslateLabelText(const std::string& authored);

// Installs the label translation.
void SetUpEngine();

}  // namespace game
