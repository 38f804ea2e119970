#include "tools/media/sounds/sound_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace sounds {
namespace {

// Levels: a sound for an event stands out a little; the feedback of every tap and press sits
// lower, because it is heard hundreds of times a game.
constexpr float kEventLufs = -17.0f;
constexpr float kTapLufs = -23.0f;
constexpr float kMusicLufs = -24.0f;

// Sparkles and bells above this are felt more than heard, and tire the ear.
constexpr float kSoftTop = 10000.0f;

// Timbres.
constexpr Partial kGlockenspiel[] = {
    {1.0f, 1.0f, 0.25f}, {2.76f, 0.26f, 0.09f}, {5.40f, 0.09f, 0.05f}, {8.93f, 0.03f, 0.025f}};
constexpr Partial kCelesta[] = {
    {1.0f, 1.0f, 0.35f}, {2.0f, 0.28f, 0.16f}, {3.0f, 0.09f, 0.1f}, {4.0f, 0.04f, 0.06f}};
constexpr Partial kPluck[] = {{1.0f, 1.0f, 0.32f},
                              {2.0f, 0.38f, 0.22f},
                              {3.0f, 0.16f, 0.13f},
                              {4.0f, 0.07f, 0.09f},
                              {5.0f, 0.03f, 0.06f}};
constexpr Partial kKalimba[] = {
    {1.0f, 1.0f, 0.6f}, {2.0f, 0.1f, 0.3f}, {3.0f, 0.04f, 0.15f}, {5.93f, 0.05f, 0.03f}};
constexpr Partial kCoin[] = {
    {1.0f, 1.0f, 0.18f}, {2.0f, 0.16f, 0.1f}, {3.0f, 0.22f, 0.08f}, {4.0f, 0.05f, 0.05f}};
constexpr Partial kMuted[] = {
    {1.0f, 1.0f, 0.11f}, {2.0f, 0.3f, 0.07f}, {3.0f, 0.2f, 0.05f}, {4.0f, 0.05f, 0.03f}};
constexpr Partial kWarm[] = {{1.0f, 1.0f, 0.5f}, {2.0f, 0.15f, 0.3f}, {3.0f, 0.1f, 0.2f}};
constexpr Partial kWarmHeld[] = {{1.0f, 1.0f, 0}, {2.0f, 0.15f, 0}, {3.0f, 0.1f, 0}};
constexpr Partial kSineHeld[] = {{1.0f, 1.0f, 0}, {2.0f, 0.22f, 0}, {3.0f, 0.07f, 0}};
constexpr Partial kBass[] = {{1.0f, 1.0f, 1.3f}, {2.0f, 0.25f, 0.6f}, {3.0f, 0.06f, 0.3f}};

// The notes, by MIDI number, that the sounds and the music share: C major pentatonic.
constexpr int kC5 = 72, kD5 = 74, kE5 = 76, kG5 = 79, kA5 = 81, kC6 = 84, kD6 = 86, kE6 = 88,
              kG6 = 91, kA6 = 93, kC7 = 96;

// Every effect sounds in the same small room, so that they belong together.
void Room(Samples& samples, float mix) {
  Reverb(samples, mix, 0.45f, 0.45f);
}

// High, quick glockenspiel notes scattered after a success.
void Sparkle(Canvas c, double start, double seconds, int count, float amplitude, Rng& rng) {
  constexpr int kNotes[] = {kC7, kC7 + 2, kC7 + 4, kC7 + 7, kC7 + 9, kC7 + 12};
  for (int i = 0; i < count; ++i) {
    const double at = start + seconds * (i + 0.6 * rng.Uniform()) / count;
    const float fade = 1.0f - 0.6f * float(i) / float(count);
    Strike(c, at, NoteHz(kNotes[rng.Below(6)]), amplitude * fade * (0.7f + 0.3f * rng.Uniform()),
           kGlockenspiel, 0.002);
  }
}

// A tap on a cube: a short, bright tick that steps up.
Samples CubeSelected() {
  Samples s = Silence(0.36);
  Canvas c{s};
  constexpr Partial kTick[] = {{1.0f, 1.0f, 0.014f}, {2.02f, 0.2f, 0.006f}};
  Rng rng(11);
  Strike(c, 0.0, 2000.0f, 0.8f, kTick, 0.0015);
  Strike(c, 0.022, 2700.0f, 0.4f, kTick, 0.0015);
  Noise(c, 0.0, 0.2f, 2500.0f, 7000.0f, 0.0008, 0.0, 0.003, rng);
  Filter(s, Biquad::LowPass(9000.0f));
  return s;
}

// The same tick stepping down, darker: the selection let go.
Samples CubeDeselected() {
  Samples s = Silence(0.36);
  Canvas c{s};
  constexpr Partial kTick[] = {{1.0f, 1.0f, 0.014f}, {2.02f, 0.15f, 0.006f}};
  Rng rng(12);
  Strike(c, 0.0, 1700.0f, 0.75f, kTick, 0.0015);
  Strike(c, 0.022, 1270.0f, 0.45f, kTick, 0.0015);
  Noise(c, 0.0, 0.15f, 1500.0f, 5000.0f, 0.0008, 0.0, 0.003, rng);
  Filter(s, Biquad::LowPass(6000.0f));
  return s;
}

// A press on a button: a soft wooden click.
Samples ButtonClick() {
  Samples s = Silence(0.29000000000000004);
  Canvas c{s};
  constexpr Partial kBody[] = {{1.0f, 1.0f, 0.009f}, {2.7f, 0.22f, 0.003f}};
  Rng rng(13);
  Strike(c, 0.0, 1150.0f, 0.75f, kBody, 0.0008);
  Noise(c, 0.0, 0.3f, 900.0f, 4500.0f, 0.0005, 0.0, 0.0025, rng);
  Filter(s, Biquad::LowPass(6000.0f));
  return s;
}

// A pair that does not match, or a cube that cannot be taken: two soft, muted notes falling a
// tritone. Clear, but not a buzzer.
Samples BlockError() {
  Samples s = Silence(1.7);
  Canvas c{s};
  Strike(c, 0.0, NoteHz(62), 0.8f, kMuted, 0.005);
  Strike(c, 0.13, NoteHz(56), 0.8f, kMuted, 0.005);
  Filter(s, Biquad::LowPass(1800.0f));
  Room(s, 0.12f);
  return s;
}

// A pair matched: a bright glockenspiel chime, a fourth up, over a celesta an octave below.
Samples CubesMatch() {
  Samples s = Silence(2.6);
  Canvas c{s};
  Strike(c, 0.0, NoteHz(kE6), 0.55f, kGlockenspiel);
  Strike(c, 0.075, NoteHz(kA6), 0.8f, kGlockenspiel);
  Strike(c, 0.075, NoteHz(kA5), 0.25f, kCelesta);
  Room(s, 0.22f);
  return s;
}

// A combo: a quick pentatonic run that rises an octave and a half into a bell, over a rising
// glide.
Samples ComboAchieved() {
  Samples s = Silence(2.8);
  Canvas c{s};
  constexpr int kRun[] = {kC5, kD5, kE5, kG5, kA5, kC6, kE6};
  for (int i = 0; i < 7; ++i)
    Strike(c, 0.055 * i, NoteHz(kRun[i]), 0.3f + 0.05f * float(i), kPluck, 0.003);
  Glide(c, 0.0, 0.45, 600.0f, 2400.0f, 0.1f, kSineHeld, 0.25, 0.15);
  Rng rng(21);
  Noise(c, 0.05, 0.05f, 2500.0f, 8000.0f, 0.3, 0.0, 0.1, rng);
  Strike(c, 0.40, NoteHz(kC7), 0.35f, kGlockenspiel);
  Strike(c, 0.40, NoteHz(kC6), 0.3f, kCelesta);
  Filter(s, Biquad::LowPass(kSoftTop));
  Room(s, 0.25f);
  return s;
}

// A game lost: a slow minor line falling to a low note that sags at its end.
Samples GameLost() {
  Samples s = Silence(3.6);
  Canvas c{s};
  constexpr int kLine[] = {69, 65, 62};
  for (int i = 0; i < 3; ++i) Strike(c, 0.28 * i, NoteHz(kLine[i]), 0.55f, kWarm, 0.01);
  Glide(c, 0.84, 1.1, NoteHz(57), NoteHz(57) * 0.92f, 0.5f, kWarmHeld, 0.012, 0.8);
  Filter(s, Biquad::LowPass(2200.0f));
  Room(s, 0.25f);
  return s;
}

// A game won: a major arpeggio up to a chord of bells over a soft pad.
Samples GameWon() {
  Samples s = Silence(3.8);
  Canvas c{s};
  constexpr int kUp[] = {kC5, kE5, kG5, kC6};
  for (int i = 0; i < 4; ++i) {
    Strike(c, 0.09 * i, NoteHz(kUp[i]), 0.45f, kPluck, 0.003);
    Strike(c, 0.09 * i, NoteHz(kUp[i] + 12), 0.15f, kGlockenspiel);
  }
  for (int note : {kC6, kE6, kG6}) Strike(c, 0.40, NoteHz(note), 0.28f, kGlockenspiel);
  Pad(c, 0.36, 1.3, NoteHz(kC5), 0.22f, 0.05, 0.9);
  Pad(c, 0.36, 1.3, NoteHz(kG5), 0.16f, 0.05, 0.9);
  Room(s, 0.28f);
  return s;
}

// A new best score: a two-octave run, a full chord and a shower of sparkles.
Samples HiScore() {
  Samples s = Silence(4.0);
  Canvas c{s};
  constexpr int kRun[] = {kC5, kD5, kE5, kG5, kA5, kC6, kD6, kE6, kG6};
  for (int i = 0; i < 9; ++i) {
    Strike(c, 0.06 * i, NoteHz(kRun[i]), 0.3f + 0.02f * float(i), kPluck, 0.003);
    Strike(c, 0.06 * i, NoteHz(kRun[i] + 12), 0.1f, kGlockenspiel);
  }
  for (int note : {kC6, kE6, kG6, kC7}) Strike(c, 0.58, NoteHz(note), 0.25f, kGlockenspiel);
  for (int note : {kC5, kE5, kG5}) Pad(c, 0.55, 1.5, NoteHz(note), 0.15f, 0.05, 1.0);
  Rng rng(31);
  Sparkle(c, 0.7, 1.1, 12, 0.16f, rng);
  Filter(s, Biquad::LowPass(kSoftTop));
  Room(s, 0.3f);
  return s;
}

// Match It's moment missed: a short falling "wah".
Samples MatchItFailed() {
  Samples s = Silence(1.9);
  Canvas c{s};
  Glide(c, 0.0, 0.42, 600.0f, 340.0f, 0.7f, kSineHeld, 0.012, 0.18);
  Filter(s, Biquad::LowPass(2500.0f));
  Room(s, 0.15f);
  return s;
}

// The collection bonus: a zing that sweeps up into sparkles.
Samples CollectionBonus() {
  Samples s = Silence(2.8);
  Canvas c{s};
  Glide(c, 0.0, 0.32, 700.0f, 2600.0f, 0.45f, kSineHeld, 0.02, 0.14);
  Rng rng(41);
  Noise(c, 0.0, 0.05f, 4000.0f, 10000.0f, 0.05, 0.15, 0.1, rng);
  Sparkle(c, 0.22, 0.6, 8, 0.22f, rng);
  Filter(s, Biquad::LowPass(kSoftTop));
  Room(s, 0.3f);
  return s;
}

// The treasure chest appearing: a magic swell, an open chord breathing in and out with air.
Samples TreasureChestAppears() {
  Samples s = Silence(3.4);
  Canvas c{s};
  Pad(c, 0.0, 1.3, NoteHz(kC5), 0.35f, 0.45, 0.75);
  Pad(c, 0.0, 1.3, NoteHz(kG5), 0.25f, 0.5, 0.75);
  Pad(c, 0.1, 1.2, NoteHz(kE6), 0.12f, 0.6, 0.7);
  Rng rng(51);
  Noise(c, 0.0, 0.07f, 1500.0f, 6000.0f, 0.5, 0.2, 0.25, rng);
  Strike(c, 0.35, NoteHz(kC7), 0.15f, kGlockenspiel);
  Strike(c, 0.55, NoteHz(kG6), 0.12f, kGlockenspiel);
  Room(s, 0.3f);
  return s;
}

// A treasure shown: a bright coin ping, a fourth up, and a glint.
Samples ShowReward() {
  Samples s = Silence(2.4);
  Canvas c{s};
  Strike(c, 0.0, NoteHz(kD6), 0.6f, kCoin, 0.002);
  Strike(c, 0.075, NoteHz(kG6), 0.85f, kCoin, 0.002);
  Rng rng(61);
  Sparkle(c, 0.2, 0.3, 4, 0.12f, rng);
  Filter(s, Biquad::LowPass(kSoftTop));
  Room(s, 0.15f);
  return s;
}

// A compendium slot lit: a gentle celesta fifth, like a notification.
Samples HighlightSlot() {
  Samples s = Silence(2.6);
  Canvas c{s};
  Strike(c, 0.0, NoteHz(kG5), 0.6f, kCelesta, 0.004);
  Strike(c, 0.12, NoteHz(kD6), 0.75f, kCelesta, 0.004);
  Strike(c, 0.12, NoteHz(kD6 + 12), 0.12f, kGlockenspiel);
  Room(s, 0.28f);
  return s;
}

// The theme: 16 bars at 80 beats a minute (48 s) of soft pads, a sparse kalimba line on the
// pentatonic scale with a quiet echo, and a round bass, written as a loop so that it joins
// itself without a seam.
Samples Theme() {
  constexpr double kBeat = 60.0 / 80.0;
  constexpr double kBar = 4 * kBeat;
  constexpr int kBars = 16;
  constexpr double kLength = kBars * kBar;
  struct Chord {
    std::array<int, 4> pad;
    int bass;
  };
  // Two bars each: C, Am, F, Gsus2, C, Em, F, Gsus4.
  constexpr std::array<Chord, 8> kChords = {{{{60, 64, 67, 74}, 48},
                                             {{57, 60, 64, 67}, 45},
                                             {{53, 57, 60, 64}, 41},
                                             {{55, 62, 67, 69}, 43},
                                             {{60, 64, 67, 72}, 48},
                                             {{52, 55, 62, 67}, 40},
                                             {{53, 57, 60, 69}, 41},
                                             {{55, 60, 62, 67}, 43}}};
  auto wrap = [](double t) { return std::fmod(t + kLength, kLength); };

  Samples pads = Silence(kLength);
  for (std::size_t i = 0; i < kChords.size(); ++i) {
    const double start = wrap(double(i) * 2 * kBar - 0.5);
    for (int note : kChords[i].pad)
      Pad({pads, true}, start, 2 * kBar + 1.2, NoteHz(note), 0.085f, 1.6, 2.2);
  }
  Filter(pads, Biquad::LowPass(1600.0f));

  Samples bass = Silence(kLength);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[std::size_t(bar / 2)];
    Strike({bass, true}, bar * kBar, NoteHz(chord.bass), 0.17f, kBass, 0.02);
    if (bar % 2 == 1)
      Strike({bass, true}, bar * kBar + 2 * kBeat, NoteHz(chord.bass + 7), 0.1f, kBass, 0.02);
  }

  // The line: sparse rhythms by the bar, a gentle walk along the scale that lands on a tone of
  // the chord at each bar's start. Two phrases, each heard twice with its end changed.
  constexpr std::array<int, 10> kScale = {67, 69, 72, 74, 76, 79, 81, 84, 86, 88};
  constexpr std::array<std::array<int, 4>, 6> kRhythms = {{{0, 3, 6, -1},
                                                           {0, 2, 5, -1},
                                                           {1, 4, -1, -1},
                                                           {0, 4, 6, 7},
                                                           {2, 6, -1, -1},
                                                           {0, -1, -1, -1}}};
  struct Note {
    double at;
    int midi;
    float velocity;
  };
  Rng rng(2024);
  auto phrase = [&](int firstBar) {
    std::vector<Note> notes;
    int degree = 4;
    for (int bar = firstBar; bar < firstBar + 4; ++bar) {
      const auto& rhythm = kRhythms[std::size_t(rng.Below(int(kRhythms.size())))];
      const Chord& chord = kChords[std::size_t(bar / 2)];
      for (std::size_t k = 0; k < rhythm.size() && rhythm[k] >= 0; ++k) {
        if (k == 0) {  // the nearest scale note that is a tone of the chord
          int best = degree, distance = 99;
          for (int d = 0; d < int(kScale.size()); ++d)
            for (int tone : chord.pad)
              if (kScale[std::size_t(d)] % 12 == tone % 12 && std::abs(d - degree) < distance)
                best = d, distance = std::abs(d - degree);
          degree = best;
        } else {
          constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2};
          degree = std::clamp(degree + kSteps[rng.Below(6)], 0, int(kScale.size()) - 1);
        }
        const double at = (bar - firstBar) * kBar + rhythm[k] * kBeat / 2 + 0.008 * rng.Bipolar();
        notes.push_back({at, kScale[std::size_t(degree)], 0.85f + 0.15f * rng.Uniform()});
      }
    }
    return notes;
  };
  const std::vector<Note> first = phrase(0);
  const std::vector<Note> second = phrase(4);
  Samples line = Silence(kLength);
  auto play = [&](const std::vector<Note>& notes, int bar, bool changeEnd) {
    for (const Note& n : notes) {
      const bool inLastBar = n.at >= 3 * kBar;
      if (changeEnd && inLastBar) continue;
      Strike({line, true}, wrap(bar * kBar + n.at), NoteHz(n.midi), 0.2f * n.velocity, kKalimba,
             0.004);
    }
    if (changeEnd)  // a held note of the chord instead, to breathe before the next phrase
      Strike({line, true}, wrap((bar + 3) * kBar), NoteHz(kScale[4 + (bar / 4) % 2]), 0.18f,
             kKalimba, 0.004);
  };
  play(first, 0, false);
  play(second, 4, false);
  play(first, 8, true);
  play(second, 12, true);
  ProcessAsLoop(line, [](Samples& s) { Echo(s, 0.75 * kBeat, 0.35f, 0.3f); });

  Samples sparkle = Silence(kLength);
  for (int bar = 2; bar < kBars; bar += 4)
    Strike({sparkle, true}, bar * kBar, NoteHz(kChords[std::size_t(bar / 2)].pad[2] + 24), 0.05f,
           kGlockenspiel);

  Samples mix(pads.size());
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = pads[i] + bass[i] + line[i] + sparkle[i];
  ProcessAsLoop(mix, [](Samples& s) {
    Reverb(s, 0.3f, 0.8f, 0.4f);
    Filter(s, Biquad::HighPass(35.0f));
  });
  return mix;
}

constexpr Recipe kRecipes[] = {
    {"BlockError", Recipe::Kind::Effect, kEventLufs, "a pair that does not match", BlockError},
    {"CubeSelected", Recipe::Kind::Effect, kTapLufs, "a cube selected", CubeSelected},
    {"CubeDeselected", Recipe::Kind::Effect, kTapLufs, "a cube let go", CubeDeselected},
    {"Magic Game Bell Item Touch 4", Recipe::Kind::Effect, kEventLufs, "a pair matched",
     CubesMatch},
    {"Hi-Score", Recipe::Kind::Effect, kEventLufs, "a new best score", HiScore},
    {"Lose", Recipe::Kind::Effect, kEventLufs, "a game lost", GameLost},
    {"Magic Game Touch Zing Spell 2", Recipe::Kind::Effect, kEventLufs, "the collection bonus",
     CollectionBonus},
    {"Success", Recipe::Kind::Effect, kEventLufs, "a game won", GameWon},
    {"MatchItFailed", Recipe::Kind::Effect, kEventLufs, "Match It missed", MatchItFailed},
    {"Magic RPG Game Buff 3", Recipe::Kind::Effect, kEventLufs, "a combo", ComboAchieved},
    {"Hover", Recipe::Kind::Effect, kEventLufs, "the treasure chest appearing",
     TreasureChestAppears},
    {"Treasure", Recipe::Kind::Effect, kEventLufs, "a treasure shown", ShowReward},
    {"Fantasy Notification 2", Recipe::Kind::Effect, kEventLufs, "a compendium slot lit",
     HighlightSlot},
    {"Button Click", Recipe::Kind::Effect, kTapLufs, "a button pressed", ButtonClick},
    {"Lumarith Theme", Recipe::Kind::Music, kMusicLufs, "the music, looping", Theme},
};

}  // namespace

std::span<const Recipe> Recipes() {
  return kRecipes;
}

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace sounds
