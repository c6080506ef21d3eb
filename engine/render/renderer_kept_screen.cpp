// The screen kept over a still 3D view: a paused race's HUD and menu, or a panel over a kept picture,
// are drawn once; after that a frame draws only the rectangle where a screen item changed (a trembling
// needle), over the kept view, and copies the kept screen out. A software renderer pays for every pixel
// it draws, so a full HUD and menu drawn again for one small moving part is what this saves.
#include "engine/core/log.h"
#include "engine/render/renderer_impl.h"

namespace engine {

using namespace render_detail;

namespace {

void freeKept(KeptScreen& k) {
    if (k.fbo) glDeleteFramebuffers(1, &k.fbo);
    GLuint buffers[] = {k.color, k.depth};
    for (GLuint b : buffers)
        if (b) glDeleteRenderbuffers(1, &b);
    k.fbo = k.color = k.depth = 0;
    k.width = k.height = 0;
    k.holds = false;
}

GLuint plainRenderbuffer(GLenum format, int w, int h) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return rb;
}

// False: none could be made. `fresh`: it was made now, holding nothing yet.
bool makeKept(KeptScreen& k, int w, int h, bool& fresh) {
    fresh = false;
    if (k.fbo && k.width == w && k.height == h) return true;
    fresh = true;
    freeKept(k);
    glGenFramebuffers(1, &k.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, k.fbo);
    k.color = plainRenderbuffer(GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, k.color);
    k.depth = plainRenderbuffer(GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, k.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        freeKept(k);
        k.failed = true;
        Log::warning("The screen over a still 3D view cannot be kept: such frames are drawn whole");
        return false;
    }
    k.width = w;
    k.height = h;
    return true;
}

}  // namespace

bool Renderer::Impl::drawKeptScreen(World& world, std::span<Camera* const> screenCameras, int w, int h,
                                    const RenderSettings& rs, const Light* light, bool heldBefore) {
    KeptScreen& k = keptScreen;
    bool fresh = false;
    if (k.failed || !makeKept(k, w, h, fresh)) return false;
    const std::uint64_t signature = screenSignature(world, screenCameras, {w, h});
    screenItems(world, screenCameras, {w, h}, k.scratch);
    glm::ivec4 changed(0, 0, w, h);
    if (heldBefore && !fresh && signature == k.signature) changed = changedRect(k.items, k.scratch);
    k.items.swap(k.scratch);
    k.signature = signature;
    changed = {std::max(changed.x, 0), std::max(changed.y, 0), std::min(changed.z, w),
               std::min(changed.w, h)};
    if (changed.z > changed.x && changed.w > changed.y) {
        glBindFramebuffer(GL_FRAMEBUFFER, k.fbo);
        glEnable(GL_SCISSOR_TEST);
        glScissor(changed.x, changed.y, changed.z - changed.x, changed.w - changed.y);
        if (!putKeptView(k.fbo, w, h)) {
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            k.holds = false;
            return false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, k.fbo);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        clipping = true;
        clip = {changed.x, changed.y, changed.z - changed.x, changed.w - changed.y};
        for (Camera* cam : screenCameras)
            drawCamera(world, *cam, glm::vec2(w, h), glm::vec2(w, h), rs, light);
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x, clip.y, clip.z, clip.w);
        drawScreenSpace(world, w, h);
        clipping = false;
        glDisable(GL_SCISSOR_TEST);
        stats->screenPixelsDrawn = (changed.z - changed.x) * (changed.w - changed.y);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, k.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    k.holds = true;
    stats->screensKept = 1;
    return true;
}

void Renderer::Impl::releaseKeptScreen() {
    freeKept(keptScreen);
    keptScreen.items.clear();
}

}  // namespace engine
