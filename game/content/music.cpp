#include "game/content/music.h"

namespace game::music {

using engine::Instrument;
using engine::Section;
using engine::Track;

// Levels of the lines are relative to each other; each Song::gain puts its whole theme about 10 dB
// under the race's engine-and-road bed, the level every effect was made to sit at.

engine::Song menuTheme(std::uint32_t seed) {
    const Track pad{Instrument::Pad, "0---------------", 0.9f, 1};
    // The sparse sections carry their few lines louder, so the theme keeps one level throughout.
    const Track fullPad{Instrument::Pad, "0---------------", 1.5f, 1};
    const Track arp{Instrument::Arp, "0.2.3.2.4.2.3.2.", 0.35f, 2};
    const Track introArp{Instrument::Arp, "0.2.3.2.4.2.3.2.", 0.6f, 2};
    const Track softHat{Instrument::Hat, "..o.......o.....", 0.8f};
    const Track bass{Instrument::Bass, "0..0..0.0..0.2..", 0.8f, -1};
    const Track kick{Instrument::Kick, "x.......x.......", 0.8f};
    const Track hat{Instrument::Hat, "..o...o...o...o.", 0.6f};
    const Track walkingKick{Instrument::Kick, "x...x...x...x...", 0.7f};
    const Track snare{Instrument::Snare, "....o.......o...", 0.6f};
    const Track lead{Instrument::Lead, "4-2-3---2-1-0---", 0.45f, 2};
    const Track floatingLead{Instrument::Lead, "2---------1-----", 0.5f, 2};
    const Track lowArp{Instrument::Arp, "0...2...1...3...", 0.55f, 1};
    engine::Song s;
    s.name = "menu";
    s.bpm = 100.0f;
    s.rootMidi = 45;  // A minor
    s.seed = seed;
    s.gain = 0.034f;
    s.sections = {
        {"intro", 4, {0, 5, 2, 6}, {fullPad, introArp, softHat}},
        {"groove", 8, {0, 5, 3, 4}, {pad, arp, bass, kick, hat}},
        {"lift", 8, {5, 2, 6, 0}, {pad, lead, bass, walkingKick, snare, hat}},
        {"float", 4, {3, 0, 4, 0}, {fullPad, floatingLead, lowArp}},
    };
    s.order = {0, 1, 2, 1, 3, 2};
    return s;
}

engine::Song raceTheme(std::uint32_t seed) {
    const Track pad{Instrument::Pad, "0-------0-------", 0.7f, 1};
    const Track kick{Instrument::Kick, "x...x...x...x...", 1.0f};
    const Track offHat{Instrument::Hat, "..x...x...x...x.", 0.7f};
    const Track eighthHat{Instrument::Hat, "x.x.x.x.x.x.x.x.", 0.45f, 0, 0.5f};
    const Track sixteenthHat{Instrument::Hat, "xoxoxoxoxoxoxoxo", 0.4f, 0, 0.65f};
    const Track driveBass{Instrument::Bass, "0.0.0.0.0.0.3.0.", 0.9f};
    const Track chaseBass{Instrument::Bass, "0.00.00.0.00.02.", 0.9f};
    const Track snare{Instrument::Snare, "....x.......x...", 0.8f};
    const Track arp{Instrument::Arp, "0234023402340234", 0.3f, 2, 0.3f};
    const Track lead{Instrument::Lead, "3-4-2---3-2-0-1-", 0.45f, 2};
    // The breakdown drops the beat but not the level: its few lines play louder.
    const Track breakPad{Instrument::Pad, "0-------0-------", 1.8f, 1};
    const Track breakArp{Instrument::Arp, "0.2.4.2.3.2.4.5.", 0.9f, 2};
    const Track rollSnare{Instrument::Snare, "........o...o.o.", 1.0f};
    engine::Song s;
    s.name = "race";
    s.bpm = 138.0f;
    s.rootMidi = 40;  // E minor
    s.seed = seed;
    s.gain = 0.02f;
    s.sections = {
        {"drive", 8, {0, 0, 5, 6}, {pad, kick, offHat, eighthHat, driveBass}},
        {"chase", 8, {0, 5, 2, 6}, {pad, kick, offHat, eighthHat, chaseBass, snare, arp}},
        {"peak", 8, {5, 6, 0, 0}, {pad, kick, offHat, sixteenthHat, chaseBass, snare, arp, lead}},
        {"breakdown", 4, {5, 3, 0, 6}, {breakPad, breakArp, rollSnare}},
    };
    s.order = {0, 1, 2, 3, 1, 2};
    return s;
}

}  // namespace game::music
