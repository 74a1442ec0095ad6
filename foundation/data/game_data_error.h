// A data file that breaks its layout: names the file, section, row and key at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class GameDataError : public std::runtime_error {
public:
    static constexpr int kNoRow = -1;  // the fault is in a settings object or the section itself

    GameDataError(std::string source, std::string section, int row, std::string key, const std::string& problem);

    const std::string& source() const { return source_; }
    const std::string& section() const { return section_; }
    int row() const { return row_; }  // position in the section's array, or kNoRow
    const std::string& key() const { return key_; }

private:
    std::string source_;
    std::string section_;
    int row_;
    std::string key_;
};

}  // namespace game
