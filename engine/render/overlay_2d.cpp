/*
 * Queues rectangles and text as commands in call order; text characters go into one shared buffer
 * that commands refer to by offset.
 */
#include "engine/render/overlay_2d.h"

#include "engine/core/world.h"

namespace engine {

void Overlay2D::fillRect(const glm::vec4& rect, const glm::vec4& color) {
    commands_.push_back({Kind::Fill, rect, color, glm::vec4(0.0f), nullptr, TextAnchor::LowerLeft, 0, 0});
}

void Overlay2D::texturedRect(const glm::vec4& rect, std::shared_ptr<Texture> texture, const glm::vec4& tint,
                             const glm::vec4& uvRect) {
    commands_.push_back(
        {Kind::Textured, rect, tint, uvRect, std::move(texture), TextAnchor::LowerLeft, 0, 0});
}

void Overlay2D::text(glm::vec2 position, float pixelHeight, const glm::vec4& color, std::string_view s,
                     TextAnchor anchor) {
    // An offset stays valid when the buffer reallocates, unlike a pointer. "Score" followed by
    // "Lives" gives begins of 0 and 5.
    const auto begin = static_cast<std::uint32_t>(text_.size());
    text_.append(s);
    commands_.push_back({Kind::Text, glm::vec4(position, pixelHeight, 0.0f), color, glm::vec4(0.0f), nullptr,
                         anchor, begin, static_cast<std::uint32_t>(s.size())});
}

// Both are emptied together, since text commands index into the buffer.
void Overlay2D::clear() {
    commands_.clear();
    text_.clear();
}

Overlay2D& Overlay2D::of(World& world) {
    if (Overlay2D* s = world.findService<Overlay2D>()) return *s;
    return world.addService(std::make_unique<Overlay2D>());
}

}  // namespace engine
