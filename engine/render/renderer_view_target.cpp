// The 3D picture's own target: drawn at a share of the screen's size and/or multisampled, then put on
// the screen scaled up, before the HUD and menus draw over it at full size. A software renderer
// rasterises every pixel on the CPU, so a smaller 3D picture is what keeps it smooth.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderer_impl.h"

namespace engine {

using namespace render_detail;

namespace {

void freeTarget(ViewTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.resolveFbo) glDeleteFramebuffers(1, &t.resolveFbo);
    if (t.scaledFbo) glDeleteFramebuffers(1, &t.scaledFbo);
    GLuint buffers[] = {t.color, t.depth, t.resolveColor, t.scaledColor};
    for (GLuint b : buffers)
        if (b) glDeleteRenderbuffers(1, &b);
    t = ViewTarget{};
}

GLuint renderbuffer(GLenum format, int samples, int w, int h) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return rb;
}

}  // namespace

glm::ivec2 render_detail::viewTargetSize(int screenW, int screenH, float scale) {
    const float s = std::clamp(scale, kMinRenderScale, 1.0f);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(screenW) * s))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(screenH) * s)))};
}

bool Renderer::Impl::beginViewTarget(int w, int h, int samples) {
    ViewTarget& t = view;
    if (t.failed) return false;
    // Against the samples asked for: a driver that gives fewer would otherwise see a new target asked
    // for every frame.
    if (t.fbo && (t.width != w || t.height != h || t.requestedSamples != samples)) freeTarget(t);
    if (!t.fbo) {
        t.requestedSamples = samples;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::clamp(samples, 0, std::max(0, static_cast<int>(maxSamples)));
        t.width = w;
        t.height = h;
        t.samples = samples;
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        t.color = renderbuffer(GL_RGBA8, samples, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        t.depth = renderbuffer(GL_DEPTH_COMPONENT24, samples, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete && samples > 0) {
            // Multisampled pixels are resolved at the target's own size, then scaled.
            glGenFramebuffers(1, &t.resolveFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
            t.resolveColor = renderbuffer(GL_RGBA8, 0, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.resolveColor);
            complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (!complete) {
            Log::error("The 3D view's own target could not be made: it is drawn on the screen directly");
            freeTarget(t);
            t.failed = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // As the screen is at the start of a frame: a camera that clears nothing draws over black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    t.holdsPicture = false;  // until the frame's cameras have drawn into it
    t.scaledHolds = false;
    return true;
}

bool Renderer::Impl::viewTargetHolds(std::uint64_t picture, int w, int h, int samples) const {
    const ViewTarget& t = view;
    return t.fbo && !t.failed && t.holdsPicture && t.picture == picture && t.width == w && t.height == h &&
           t.requestedSamples == samples;
}

bool Renderer::Impl::keepScaledView(GLuint from, int screenW, int screenH) {
    ViewTarget& t = view;
    if (t.scaledFbo && (t.scaledWidth != screenW || t.scaledHeight != screenH)) {
        glDeleteFramebuffers(1, &t.scaledFbo);
        glDeleteRenderbuffers(1, &t.scaledColor);
        t.scaledFbo = t.scaledColor = 0;
        t.scaledHolds = false;
    }
    if (!t.scaledFbo) {
        glGenFramebuffers(1, &t.scaledFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.scaledFbo);
        t.scaledColor = renderbuffer(GL_RGBA8, 0, screenW, screenH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.scaledColor);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        t.scaledWidth = screenW;
        t.scaledHeight = screenH;
        t.scaledHolds = false;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Not worth a log line: the picture is scaled onto the screen every frame instead.
            glDeleteFramebuffers(1, &t.scaledFbo);
            glDeleteRenderbuffers(1, &t.scaledColor);
            t.scaledFbo = t.scaledColor = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    if (!t.scaledHolds) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.scaledFbo);
        glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, screenW, screenH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        t.scaledHolds = true;
    }
    return true;
}

bool Renderer::Impl::putKeptView(GLuint drawFbo, int screenW, int screenH) {
    ViewTarget& t = view;
    if (!t.fbo || t.failed) return false;
    const GLuint from = t.resolveFbo ? t.resolveFbo : t.fbo;
    GLuint source = from;
    glm::ivec2 size(t.width, t.height);
    GLenum filter = size == glm::ivec2(screenW, screenH) ? GL_NEAREST : GL_LINEAR;
    if (filter == GL_LINEAR) {
        // The one scaled copy is made whole, whatever part of the screen is being drawn.
        const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        if (scissored) glDisable(GL_SCISSOR_TEST);
        if (keepScaledView(from, screenW, screenH)) {
            // The kept picture is already at the screen's size: a plain copy, no filtering.
            source = t.scaledFbo;
            size = {screenW, screenH};
            filter = GL_NEAREST;
        }
        if (scissored) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, screenW, screenH, GL_COLOR_BUFFER_BIT, filter);
    return true;
}

void Renderer::Impl::endViewTarget(int screenW, int screenH, bool resolve) {
    ViewTarget& t = view;
    glDisable(GL_SCISSOR_TEST);
    if (!resolve) {
        putKeptView(0, screenW, screenH);
    } else {
        GLuint from = t.fbo;
        if (t.resolveFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
            glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            from = t.resolveFbo;
        }
        const bool same = t.width == screenW && t.height == screenH;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, screenW, screenH, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW, screenH);
}

void Renderer::Impl::releaseViewTarget() {
    freeTarget(view);
}

}  // namespace engine
