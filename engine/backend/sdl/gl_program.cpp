/*
 * Compiles a vertex and a fragment shader, links them into one GL program and owns that program's
 * id. An id of 0 means no program, which is what a default-constructed or moved-from object holds,
 * and the destructor skips it. Building, using and deleting a program need a current GL context.
 */
#include "engine/backend/sdl/gl_program.h"

#include "engine/backend/sdl/gl.h"

#include <stdexcept>

namespace engine {

namespace {

GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        // The vertex shader has no owner yet, so a failing fragment shader must free it here
        // before the error goes on.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only flagged for deletion here and go away with the program, so nothing
    // else has to keep their ids.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

void GlProgram::Use() const { glUseProgram(id_); }

}  // namespace engine
