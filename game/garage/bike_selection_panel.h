#pragma once
// One stat display of the garages: a bike's stat triple as three bars (green the current value, yellow
// the value after the next upgrade, red the maximum), each bar's local x-scale set to its value. The
// object's tag picks the stat: "SpeedSlider", "BrakeSlider" or "HandlingSlider"; the garages find the
// panels by these tags. The garages also apply upgrades through a panel, always for the selected bike.
//
// The first panel configured on a fresh install writes the first-run stat tables and sets "startup".
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/progress/bike_configuration.h"

namespace game {

inline constexpr std::string_view kSpeedSliderTag = "SpeedSlider";
inline constexpr std::string_view kBrakeSliderTag = "BrakeSlider";
inline constexpr std::string_view kHandlingSliderTag = "HandlingSlider";

class BikeSelectionPanel : public engine::Behaviour {
public:
    // The bars; left empty on the upgrader each garage adds to itself, which shows nothing.
    engine::Ref<engine::GameObject> green;
    engine::Ref<engine::GameObject> yellow;
    engine::Ref<engine::GameObject> red;

    // Shows bike `bikeIndex`'s triple of this panel's stat. A bike without stat tables shows 0, 0, 0.
    void SetBikeSliderConfig(int bikeIndex);
    // One paid upgrade step of that stat of the selected bike (CarSelectionNew::CarIndex).
    void UpdateSpeed();
    void UpdateBrake();
    void UpdateHandling();

    void start() override;

    // The panel tags in the order the garages configure them.
    static constexpr std::string_view kTags[3] = {kSpeedSliderTag, kBrakeSliderTag, kHandlingSliderTag};
    // The tagged panel among the active objects, or null (the step that wanted it is left undone).
    static BikeSelectionPanel* find(const engine::World& world, std::string_view tag);

private:
    BikeConfiguration& config();

    std::vector<float> speed;
    std::vector<float> brake;
    std::vector<float> handling;
    std::unique_ptr<BikeConfiguration> bikeConfig;
};

}  // namespace game
