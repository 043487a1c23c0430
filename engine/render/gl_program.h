#pragma once
// Building GLES programs and describing their vertex inputs, for the engine files that draw with
// GL. Engine internal; the GL header stays in the .cpp. Call with the context current.
#include <cstddef>
#include <string_view>

namespace engine {

// The log lines for a failed build, each followed by ": " and GL's own words, so every caller
// keeps its own text ("renderer: shader does not compile: ...").
struct GlProgramErrors {
    std::string_view compile;
    std::string_view link;
};

// Compiles both stages and links them. The program's name, or 0 with an error logged for each
// stage that does not compile or when the two do not link. The shaders are deleted either way;
// the caller owns the program and deletes it with glDeleteProgram.
unsigned int BuildGlProgram(const char* vertexSource, const char* fragmentSource, const GlProgramErrors& errors);

// Enables the vertex input at `location` and reads it as `components` floats at `offset` bytes
// into each `stride`-byte vertex of the bound array buffer.
void SetFloatAttribute(unsigned int location, int components, int stride, std::size_t offset);

}  // namespace engine
