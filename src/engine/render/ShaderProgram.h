#pragma once
// A linked GLSL program; the GL context must be current for every call.
#include <string>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned Id() const { return program_; }

private:
    unsigned program_ = 0;
};

} // namespace engine
