// A linked GL shader program from vertex and fragment source, with its uniform locations.
#pragma once

#include <string>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    // Throws std::runtime_error with the compiler's log when the sources do not build.
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* name);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned id_ = 0;
};

}  // namespace engine
