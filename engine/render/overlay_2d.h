#pragma once
// Immediate 2D drawing in pixels (origin bottom-left) over everything else, for engine modules that
// draw their own chrome (the ads provider's banner and interstitial). Commands pushed during a frame
// are drawn after all cameras and screen texts, in the order pushed, and dropped when the next frame
// begins. Works headless: the commands are kept and dropped, nothing draws.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"
#include "engine/render/texture.h"

namespace engine {

class World;

class Overlay2D : public Service {
public:
    // rect = (x, y, width, height) in pixels.
    void fillRect(const glm::vec4& rect, const glm::vec4& color);
    // uvRect = (u0, v0, u1, v1).
    void texturedRect(const glm::vec4& rect, std::shared_ptr<Texture> texture,
                      const glm::vec4& tint = glm::vec4(1.0f),
                      const glm::vec4& uvRect = {0.0f, 0.0f, 1.0f, 1.0f});
    void text(glm::vec2 position, float pixelHeight, const glm::vec4& color, std::string_view text,
              TextAnchor anchor = TextAnchor::LowerLeft);
    void clear();

    enum class Kind { Fill, Textured, Text };
    struct Command {
        Kind kind;
        glm::vec4 rect;  // Text: x, y = anchor position, z = pixel height
        glm::vec4 color;
        glm::vec4 uv;
        std::shared_ptr<Texture> texture;
        TextAnchor anchor;
        std::uint32_t textBegin, textLength;  // into textBuffer()
    };
    const std::vector<Command>& commands() const { return commands_; }
    std::string_view textOf(const Command& c) const {
        return std::string_view(text_).substr(c.textBegin, c.textLength);
    }

    void beginFrame(World&) override { clear(); }
    void sceneUnloading(World&) override { clear(); }

    static Overlay2D& of(World& world);

private:
    std::vector<Command> commands_;
    std::string text_;  // one buffer for every text of the frame: no allocation once warm
};

}  // namespace engine
