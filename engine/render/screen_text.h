#pragma once
// Text in screen space, drawn over every camera (before the immediate overlay): pixel position with
// the origin at the bottom-left, line height in pixels.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace engine {

class ScreenText : public Component {
public:
    ScreenText() = default;
    explicit ScreenText(std::string text) : text(std::move(text)) {}

    std::string text;
    glm::vec2 position{0.0f};
    float pixelHeight = 24.0f;
    glm::vec4 color{1.0f};
    TextAnchor anchor = TextAnchor::LowerLeft;
    int sortingOrder = 0;  // lower first

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class RenderRegistry;
    int registrySlot_ = -1;
};

}  // namespace engine
