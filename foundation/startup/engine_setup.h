// What the game sets in the engine once, after the world is made and before any scene loads.
#pragma once

#include <string>

namespace game {

// A label's authored text is a string key: it shows the key's text in the UI language. Labels
// of the start-up scene also look in the start-up table, since the game data is not read yet
// there; elsewhere a start-up key is no key. A text that is no key shows as written.
std::string TranslateLabelText(const std::string& authored);

// Installs the label translation.
void SetUpEngine();

}  // namespace game
