/*
 * Turns two shader sources into a linked GL program and describes float vertex inputs. Compile and
 * the link step fail the same way: InfoLog fetches GL's text, LogFailure puts the caller's lead
 * before it, and 0 is returned, which GL never gives out as an object name. No state is kept here
 * between calls; the results live in the current context.
 */
#include "engine/render/gl_program.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// GL's message for a shader or program; `getLength` and `getLog` pick which.
template <typename GetLength, typename GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    GLsizei written = 0;
    if (length > 0) getLog(object, length, &written, text.data());
    // The length GL reports counts the closing null but `written` does not: a 10-character message
    // is fetched into 11 bytes and cut back to 10.
    text.resize(static_cast<std::size_t>(written));
    return text;
}

void LogFailure(std::string_view lead, const std::string& reason) {
    std::string line(lead);
    line += ": ";
    line += reason;
    Log::Error(line);
}

GLuint Compile(GLenum type, const char* source, std::string_view error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it has to be read before the delete.
        LogFailure(error, InfoLog(s, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned int BuildGlProgram(const char* vertexSource, const char* fragmentSource, const GlProgramErrors& errors) {
    // Both stages are compiled so one run reports every broken shader.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, errors.compile);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, errors.compile);
    // One stage may have compiled while the other failed; no program holds it yet, so it is freed
    // here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are freed with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        LogFailure(errors.link, InfoLog(program, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void SetFloatAttribute(unsigned int location, int components, int stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // With an array buffer bound, GL takes the pointer argument as a byte offset, hence the cast.
    // The call also records that buffer in the bound vertex array, so both must be bound
    // beforehand.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace engine
