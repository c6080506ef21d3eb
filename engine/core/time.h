#pragma once
// Frame and physics time. Scaled values stand still while timeScale is 0 (pause).
namespace engine {

struct Time {
    static constexpr double fixedDeltaTime = 0.02;

    double timeScale = 1.0;
    float deltaTime = 0.0f;          // scaled; the fixed step's length inside fixed steps
    float unscaledDeltaTime = 0.0f;  // real frame time
    double time = 0.0;               // scaled seconds since the world started
    double unscaledTime = 0.0;
    double timeSinceLevelLoad = 0.0;  // scaled seconds since the current scene finished loading
    long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
