// Building a program from two shaders on SDL's offscreen driver, and the log lines of each way it fails.
// A program of its own: in the sanitizer build, LeakSanitizer's exit scan of the GL driver's
// thread-local storage crashes for some layouts of test_render, and a file added there moves it.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/log.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/gl_program.h"

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec4 vColor;
void main() {
    vColor = vec4(aPosition, 0.0, 1.0);
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Compiles, but reads an input the vertex stage never writes: only linking finds that.
constexpr const char* kUnmatchedFragment = R"(#version 300 es
precision mediump float;
in vec4 vMissing;
out vec4 outColor;
void main() { outColor = vMissing; }
)";

constexpr const char* kBroken = R"(#version 300 es
void main() { this is not a shader; }
)";

constexpr engine::GlProgramErrors kErrors{.compile = "test: shader does not compile", .link = "test: shaders do not link"};

// The captured error lines that start with `lead`, each with GL's reason after it.
int ErrorsWithReason(const std::string& lead) {
    int n = 0;
    for (const engine::LogLine& line : engine::Log::Captured()) {
        if (line.level == engine::LogLevel::Error && line.text.starts_with(lead + ": ") && line.text.size() > lead.size() + 2) ++n;
    }
    return n;
}

class GlProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        gl_ = engine::OffscreenGl::Create(16, 16, error);
        ASSERT_NE(gl_, nullptr) << "offscreen GL is needed to compile shaders without a display: " << error;
        engine::Log::ClearCapture();
    }
    std::unique_ptr<engine::OffscreenGl> gl_;
};

TEST_F(GlProgram, LinksTwoGoodStagesWithoutALogLine) {
    const unsigned int program = engine::BuildGlProgram(kVertex, kFragment, kErrors);
    ASSERT_NE(program, 0u);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_TRUE(engine::Log::Captured().empty());
    glDeleteProgram(program);
}

TEST_F(GlProgram, ReportsEachBrokenStageAndTheLinkFailureWithTheCallersText) {
    struct Case {
        const char* vertex;
        const char* fragment;
        int compileErrors, linkErrors;
    };
    const Case cases[] = {
        {kBroken, kFragment, 1, 0},
        {kVertex, kBroken, 1, 0},
        {kBroken, kBroken, 2, 0},  // both stages are reported in one run
        {kVertex, kUnmatchedFragment, 0, 1},
    };
    for (const Case& c : cases) {
        engine::Log::ClearCapture();
        EXPECT_EQ(engine::BuildGlProgram(c.vertex, c.fragment, kErrors), 0u);
        EXPECT_EQ(ErrorsWithReason("test: shader does not compile"), c.compileErrors);
        EXPECT_EQ(ErrorsWithReason("test: shaders do not link"), c.linkErrors);
        EXPECT_EQ(engine::Log::Captured().size(), static_cast<std::size_t>(c.compileErrors + c.linkErrors));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
