// Collects the error lines written while it lives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game::testing {

class ErrorLogCapture {
public:
    // Members are built in declaration order, so lines exists before the sink that appends to it.
    // The sink captures this, hence the removal in the destructor and the deleted copies.
    ErrorLogCapture()
        : id_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
              if (level == engine::LogLevel::Error) lines.emplace_back(text);
          })) {}
    ~ErrorLogCapture() { engine::Log::RemoveSink(id_); }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int id_;
};

}  // namespace game::testing
