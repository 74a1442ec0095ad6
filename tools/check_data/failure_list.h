// Collects failures of the data check in one wording: "<section> row <n> key "<key>": <problem>".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::check {

class FailureList {
public:
    static constexpr int kNoRow = -1;

    void Add(std::string_view section, int row, std::string_view key, std::string_view problem);
    void Add(std::string text) { failures_.push_back(std::move(text)); }

    const std::vector<std::string>& failures() const { return failures_; }

private:
    std::vector<std::string> failures_;
};

}  // namespace game::check
