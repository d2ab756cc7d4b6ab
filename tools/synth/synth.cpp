// Writes the game's music and sound effects from code, so the sounds are ours and can be
// regenerated:   synth [output folder, default assets/sounds]
//
// Everything is rendered at 44.1 kHz in floating point and normalised below full scale, so
// nothing clips. Loops are rendered seamless: music plays its pattern twice through the effects
// and keeps the second pass (the first pass's tails ring into the start, as they will when the
// clip loops), and the engine loops are built from whole cycles plus a crossfade.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// ---- buffers and output ----

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(std::size_t frames = 0) : l(frames), r(frames) {}
  std::size_t size() const { return l.size(); }
  void Add(std::size_t i, float v, float pan) {  // pan -1 left .. 1 right, equal power
    if (i >= l.size()) return;
    const double a = (pan + 1) * kPi / 4;
    l[i] += static_cast<float>(v * std::cos(a));
    r[i] += static_cast<float>(v * std::sin(a));
  }
};

void Normalise(std::vector<float*> channels, std::size_t frames, float peak) {
  float most = 0;
  for (float* c : channels)
    for (std::size_t i = 0; i < frames; ++i) most = std::max(most, std::fabs(c[i]));
  if (most <= 0) return;
  const float gain = peak / most;
  for (float* c : channels)
    for (std::size_t i = 0; i < frames; ++i) c[i] *= gain;
}

bool WriteFile(const std::string& path, const std::vector<float>& interleaved, int channels,
               bool ogg) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) {
    std::fprintf(stderr, "synth: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  if (ogg) {
    double quality = 0.35;  // small files, still clean
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels);
  const bool ok = sf_writef_float(f, interleaved.data(), frames) == frames;
  sf_close(f);
  std::printf("%s: %.2f s\n", path.c_str(), static_cast<double>(frames) / kRate);
  return ok;
}

bool WriteStereo(const std::string& path, Stereo& s, bool ogg, float peak = 0.8f) {
  Normalise({s.l.data(), s.r.data()}, s.size(), peak);
  std::vector<float> out(s.size() * 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    out[2 * i] = s.l[i];
    out[2 * i + 1] = s.r[i];
  }
  return WriteFile(path, out, 2, ogg);
}

bool WriteMono(const std::string& path, std::vector<float>& s, float peak = 0.8f) {
  Normalise({s.data()}, s.size(), peak);
  return WriteFile(path, s, 1, false);
}

// ---- building blocks ----

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// A small, seeded noise source so every run writes the same files.
struct Noise {
  std::uint32_t state = 0x12345678;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

// Removes the step of a naive saw or square at its jump, so high notes do not alias.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

struct Oscillator {
  Wave wave = Wave::Saw;
  double phase = 0;
  double Next(double hz) {
    const double dt = hz / kRate;
    double v = 0;
    switch (wave) {
      case Wave::Sine: v = std::sin(2 * kPi * phase); break;
      case Wave::Triangle: v = 1 - 4 * std::fabs(phase - 0.5); break;
      case Wave::Saw: v = 2 * phase - 1 - PolyBlep(phase, dt); break;
      case Wave::Square:
      case Wave::Pulse25: {
        const double duty = wave == Wave::Square ? 0.5 : 0.25;
        v = phase < duty ? 1 : -1;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
        break;
      }
    }
    phase += dt;
    if (phase >= 1) phase -= 1;
    return v;
  }
};

// A state-variable filter (topology-preserving form: stable at any cutoff).
struct Filter {
  double ic1 = 0, ic2 = 0;
  double Low(double x, double hz, double q = 0.7) { return Run(x, hz, q).low; }
  double High(double x, double hz, double q = 0.7) { return Run(x, hz, q).high; }
  double Band(double x, double hz, double q = 0.7) { return Run(x, hz, q).band; }

 private:
  struct Out {
    double low, band, high;
  };
  Out Run(double x, double hz, double q) {
    hz = std::clamp(hz, 20.0, kRate * 0.45);
    const double g = std::tan(kPi * hz / kRate);
    const double k = 1 / q;
    const double a1 = 1 / (1 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
  }
};

// Attack, decay to sustain, release after the note's length: no clicks at either end.
double Adsr(double t, double length, double a, double d, double s, double r) {
  auto held = [&](double u) {
    if (u < a) return u / a;
    if (u < a + d) return 1 - (1 - s) * (u - a) / d;
    return s;
  };
  if (t < 0) return 0;
  if (t < length) return held(t);
  const double u = t - length;
  if (u >= r) return 0;
  return held(length) * (1 - u / r);
}

// ---- instruments: each renders one note into a stereo buffer at a sample offset ----

struct Note {
  double start;   // seconds
  double length;  // seconds held
  double note;    // MIDI number
  float velocity;
};

using Instrument = std::function<void(Stereo&, const Note&)>;

Instrument Bass(float pan) {
  return [pan](Stereo& out, const Note& n) {
    Oscillator saw{Wave::Saw}, sub{Wave::Sine};
    Filter f;
    const double hz = MidiHz(n.note), release = 0.05;
    const std::size_t first = static_cast<std::size_t>(n.start * kRate);
    const std::size_t count = static_cast<std::size_t>((n.length + release) * kRate);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = Adsr(t, n.length, 0.004, 0.12, 0.6, release);
      const double cutoff = 300 + 1400 * std::exp(-t * 18);
      const double v = f.Low(0.7 * saw.Next(hz) + 0.5 * sub.Next(hz), cutoff, 1.1);
      out.Add(first + i, static_cast<float>(v * env * n.velocity), pan);
    }
  };
}

Instrument Lead(Wave wave, float pan, double brightness) {
  return [=](Stereo& out, const Note& n) {
    Oscillator osc{wave};
    Filter f;
    const double hz = MidiHz(n.note), release = 0.09;
    const std::size_t first = static_cast<std::size_t>(n.start * kRate);
    const std::size_t count = static_cast<std::size_t>((n.length + release) * kRate);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = Adsr(t, n.length, 0.01, 0.15, 0.7, release);
      // A little vibrato that comes in on held notes.
      const double vib = 1 + 0.004 * std::min(1.0, t * 3) * std::sin(2 * kPi * 5.5 * t);
      const double cutoff = brightness * (1 + 1.5 * std::exp(-t * 10));
      const double v = f.Low(osc.Next(hz * vib), cutoff, 0.9);
      out.Add(first + i, static_cast<float>(v * env * n.velocity), pan);
    }
  };
}

// Two detuned saws, slow to swell: a soft chord bed.
Instrument Pad(float pan, double attack) {
  return [=](Stereo& out, const Note& n) {
    Oscillator a{Wave::Saw}, b{Wave::Saw};
    b.phase = 0.37;
    Filter f;
    const double hz = MidiHz(n.note), release = 0.4;
    const std::size_t first = static_cast<std::size_t>(n.start * kRate);
    const std::size_t count = static_cast<std::size_t>((n.length + release) * kRate);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = Adsr(t, n.length, attack, 0.3, 0.8, release);
      const double v = f.Low(0.5 * (a.Next(hz * 1.003) + b.Next(hz * 0.997)), 1100, 0.7);
      out.Add(first + i, static_cast<float>(v * env * n.velocity), pan);
    }
  };
}

// Short plucked chord notes (the off-beat stabs and arpeggios).
Instrument Pluck(Wave wave, float pan, double decay) {
  return [=](Stereo& out, const Note& n) {
    Oscillator osc{wave};
    Filter f;
    const double hz = MidiHz(n.note), release = 0.03;
    const std::size_t first = static_cast<std::size_t>(n.start * kRate);
    const std::size_t count = static_cast<std::size_t>((n.length + release) * kRate);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = Adsr(t, n.length, 0.003, n.length, 0.0, release) * std::exp(-t * decay);
      const double v = f.Low(osc.Next(hz), 800 + 3000 * std::exp(-t * 20), 0.8);
      out.Add(first + i, static_cast<float>(v * env * n.velocity), pan);
    }
  };
}

void Kick(Stereo& out, double start, float velocity) {
  Oscillator osc{Wave::Sine};
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.35 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 48 + 110 * std::exp(-t * 30);
    const double env = std::min(1.0, t * 800) * std::exp(-t * 9);
    out.Add(first + i, static_cast<float>(osc.Next(hz) * env * velocity), 0);
  }
}

void Snare(Stereo& out, double start, float velocity, Noise& noise) {
  Oscillator body{Wave::Triangle};
  Filter f;
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.25 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t * 1500);
    const double n = f.Band(noise.Next(), 3500, 0.6) * std::exp(-t * 16);
    const double tone = body.Next(190 - 40 * t) * std::exp(-t * 30) * 0.6;
    out.Add(first + i, static_cast<float>((n + tone) * attack * velocity), 0.05f);
  }
}

void Hat(Stereo& out, double start, float velocity, double decay, Noise& noise) {
  Filter f;
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>(std::min(0.6, 6 / decay) * kRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t * 3000) * std::exp(-t * decay);
    out.Add(first + i, static_cast<float>(f.High(noise.Next(), 8000, 0.7) * env * velocity),
            -0.25f);
  }
}

// A stereo echo (ping-pong), fed back a few times; used on the lead.
void Echo(Stereo& s, double seconds, float feedback, float mix) {
  const std::size_t d = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> bl(d), br(d);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float el = bl[i % d], er = br[i % d];
    bl[i % d] = s.r[i] * 0.5f + er * feedback;  // crosses sides each repeat
    br[i % d] = s.l[i] * 0.5f + el * feedback;
    s.l[i] += el * mix;
    s.r[i] += er * mix;
  }
}

void Mix(Stereo& into, const Stereo& from, float gain) {
  for (std::size_t i = 0; i < into.size() && i < from.size(); ++i) {
    into.l[i] += from.l[i] * gain;
    into.r[i] += from.r[i] * gain;
  }
}

// ---- songs ----

// Notes in beats, turned into seconds by the tempo.
struct Track {
  Instrument instrument;
  std::vector<Note> notes;  // start and length in beats here
  float gain = 1;
  bool echo = false;
};

struct Song {
  double bpm = 120;
  double beats = 16;
  std::vector<Track> tracks;
  std::function<void(Stereo&, double beatSeconds, double offset)> drums;  // one pattern pass
};

// Renders the pattern `passes` times back to back and keeps the last pass: its start holds the
// tails of the pass before, so the clip loops without a seam.
Stereo Render(const Song& song, bool loop) {
  const double beat = 60.0 / song.bpm;
  const double length = song.beats * beat;
  const int passes = loop ? 2 : 1;
  const double tail = loop ? 0 : 1.5;
  Stereo all(static_cast<std::size_t>((length * passes + tail + 2) * kRate));
  for (const Track& part : song.tracks) {
    Stereo track(all.size());
    for (int p = 0; p < passes; ++p)
      for (Note n : part.notes) {
        n.start = n.start * beat + p * length;
        n.length *= beat;
        part.instrument(track, n);
      }
    if (part.echo) Echo(track, beat * 0.75, 0.35f, 0.35f);
    Mix(all, track, part.gain);
  }
  if (song.drums)
    for (int p = 0; p < passes; ++p) song.drums(all, beat, p * length);
  const std::size_t from = static_cast<std::size_t>((passes - 1) * length * kRate);
  const std::size_t frames = static_cast<std::size_t>((length + tail) * kRate);
  Stereo out(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    out.l[i] = all.l[from + i];
    out.r[i] = all.r[from + i];
  }
  return out;
}

// A chord per bar as MIDI roots and the chord's notes above them.
struct Chord {
  int root;                // bass note
  std::vector<int> notes;  // voicing
};

const Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}},
    Em{40, {59, 64, 67}};

Song MainLoop() {
  Song s;
  s.bpm = 138;
  const std::vector<Chord> bars = {C, G, Am, F, C, G, Am, F, Am, F, C, G, Am, F, C, G};
  s.beats = 4.0 * bars.size();

  Track bass{Bass(0), {}, 0.55f};
  Track stabs{Pluck(Wave::Square, -0.45f, 9), {}, 0.11f};
  Track pad{Pad(0.3f, 0.08), {}, 0.06f};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const double bar = 4.0 * b;
    // Driving eighths with an octave jump: root, root, octave, root ...
    for (int e = 0; e < 8; ++e)
      bass.notes.push_back({bar + e * 0.5, 0.42, static_cast<double>(bars[b].root + (e % 4 == 2 ? 12 : 0)),
                            e % 2 ? 0.8f : 1.f});
    for (int e = 0; e < 4; ++e)
      for (int n : bars[b].notes) stabs.notes.push_back({bar + e + 0.5, 0.2, double(n), 1.f});
    for (int n : bars[b].notes) pad.notes.push_back({bar, 3.8, double(n - 12), 1.f});
  }

  // The tune: two phrases of four bars over the verse, a higher answer over the second half.
  const std::vector<Note> tune = {
      // bar 1 (C)
      {0, 1, 76, 1}, {1, 0.5, 79, .9f}, {1.5, 0.5, 76, .9f}, {2, 1, 72, 1}, {3, .5, 74, .9f},
      {3.5, .5, 76, .9f},
      // bar 2 (G)
      {4, 1.5, 74, 1}, {5.5, .5, 71, .9f}, {6, 1, 67, 1}, {7.5, .5, 74, .9f},
      // bar 3 (Am)
      {8, 1, 72, 1}, {9, .5, 76, .9f}, {9.5, 1.5, 81, 1}, {11, .5, 79, .9f}, {11.5, .5, 76, .9f},
      // bar 4 (F)
      {12, 1.5, 77, 1}, {13.5, .5, 76, .9f}, {14, 1.5, 72, 1},
      // bar 5 (C)
      {16, 1, 76, 1}, {17, .5, 79, .9f}, {17.5, .5, 76, .9f}, {18, 1, 72, 1}, {19, .5, 74, .9f},
      {19.5, .5, 76, .9f},
      // bar 6 (G)
      {20, 1.5, 74, 1}, {21.5, .5, 71, .9f}, {22, 1, 67, 1}, {23.5, .5, 74, .9f},
      // bar 7 (Am)
      {24, 1, 72, 1}, {25, .5, 76, .9f}, {25.5, 1.5, 81, 1}, {27, .5, 79, .9f}, {27.5, .5, 76, .9f},
      // bar 8 (F): climbs into the second half
      {28, 1, 81, 1}, {29, 1, 79, .9f}, {30, .5, 77, .9f}, {30.5, .5, 76, .9f}, {31, 1, 74, 1},
      // bar 9 (Am)
      {32, .5, 81, 1}, {32.5, .5, 84, .9f}, {33, .5, 81, .9f}, {33.5, 1, 76, 1}, {35, .5, 84, .9f},
      {35.5, .5, 83, .9f},
      // bar 10 (F)
      {36, 1.5, 81, 1}, {37.5, .5, 77, .9f}, {38, 1, 72, 1}, {39, .5, 74, .9f}, {39.5, .5, 77, .9f},
      // bar 11 (C)
      {40, 1, 79, 1}, {41, .5, 76, .9f}, {41.5, .5, 79, .9f}, {42, 1.5, 84, 1}, {43.5, .5, 83, .9f},
      // bar 12 (G)
      {44, 1, 86, 1}, {45, 1, 83, .9f}, {46, 2, 79, 1},
      // bar 13 (Am)
      {48, .5, 81, 1}, {48.5, .5, 84, .9f}, {49, .5, 81, .9f}, {49.5, 1, 76, 1}, {51, .5, 84, .9f},
      {51.5, .5, 83, .9f},
      // bar 14 (F)
      {52, 1.5, 81, 1}, {53.5, .5, 77, .9f}, {54, 1, 72, 1}, {55, .5, 74, .9f}, {55.5, .5, 77, .9f},
      // bar 15 (C)
      {56, 1, 79, 1}, {57, .5, 76, .9f}, {57.5, .5, 79, .9f}, {58, 1.5, 84, 1}, {59.5, .5, 83, .9f},
      // bar 16 (G): leads back to the top
      {60, 1, 79, 1}, {61, .5, 81, .9f}, {61.5, .5, 83, .9f}, {62, 1, 86, 1}, {63, .5, 83, .9f},
      {63.5, .5, 79, .9f},
  };
  Track lead{Lead(Wave::Pulse25, 0.2f, 2600), {}, 0.2f, true};
  for (Note n : tune) {
    n.length *= 0.92;  // a little air between notes
    lead.notes.push_back(n);
  }
  s.tracks = {bass, stabs, pad, lead};

  const double beats = s.beats;
  s.drums = [beats](Stereo& out, double beat, double offset) {
    Noise noise;
    for (int b = 0; b < static_cast<int>(beats); ++b) {
      const double t = offset + b * beat;
      const int inBar = b % 4, bar = b / 4;
      if (inBar == 0 || inBar == 2) Kick(out, t, 0.9f);
      if (inBar == 2) Kick(out, t + beat * 0.5, 0.6f);
      const bool fill = bar % 8 == 7 && inBar == 3;
      if (inBar == 1 || (inBar == 3 && !fill)) Snare(out, t, 0.45f, noise);
      if (fill)
        for (int k = 0; k < 4; ++k) Snare(out, t + k * beat / 4, 0.25f + 0.08f * k, noise);
      Hat(out, t, 0.12f, 60, noise);
      const bool open = inBar == 3 && bar % 2 == 1;
      Hat(out, t + beat / 2, open ? 0.12f : 0.08f, open ? 12 : 60, noise);
    }
  };
  return s;
}

Song CalmLoop() {
  Song s;
  s.bpm = 88;
  const std::vector<Chord> bars = {Am, F, C, G, Am, F, C, Em};
  s.beats = 4.0 * bars.size();
  Track bass{Bass(0), {}, 0.4f};
  Track arp{Pluck(Wave::Triangle, -0.35f, 4), {}, 0.22f, true};
  Track pad{Pad(0.25f, 0.6), {}, 0.09f};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const double bar = 4.0 * b;
    const Chord& c = bars[b];
    bass.notes.push_back({bar, 1.8, double(c.root), 1.f});
    bass.notes.push_back({bar + 2, 1.8, double(c.root + 7), 0.8f});
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e)
      arp.notes.push_back({bar + e * 0.5, 0.45, double(c.notes[order[e]] + (e >= 4 ? 12 : 0)),
                           e % 2 ? 0.7f : 1.f});
    for (int n : c.notes) pad.notes.push_back({bar, 3.9, double(n - 12), 1.f});
  }
  Track lead{Lead(Wave::Triangle, 0.15f, 1800), {}, 0.3f, true};
  lead.notes = {{0, 2, 76, 1},  {2, 2, 72, 0.9f}, {4, 3, 77, 1},  {7, 1, 76, .8f},
                {8, 2, 79, 1},  {10, 2, 76, .9f}, {12, 3, 74, 1}, {16, 2, 76, 1},
                {18, 2, 81, .9f}, {20, 3, 77, 1}, {23, 1, 76, .8f}, {24, 2, 72, 1},
                {26, 2, 76, .9f}, {28, 4, 71, 1}};
  s.tracks = {bass, arp, pad, lead};
  const double beats = s.beats;
  s.drums = [beats](Stereo& out, double beat, double offset) {
    Noise noise;
    for (int b = 0; b < static_cast<int>(beats); ++b) {
      const double t = offset + b * beat;
      if (b % 4 == 0) Kick(out, t, 0.5f);
      if (b % 4 == 2) Kick(out, t, 0.35f);
      Hat(out, t + beat / 2, 0.05f, 40, noise);
    }
  };
  return s;
}

Song Fanfare() {
  Song s;
  s.bpm = 150;
  s.beats = 8;
  Track brass{Lead(Wave::Saw, 0.1f, 2200), {}, 0.22f, true};
  brass.notes = {{0, 0.3, 67, .8f},  {0.33, 0.3, 72, .9f}, {0.67, 0.3, 76, .9f},
                 {1, 0.9, 79, 1},    {2, 0.45, 76, .9f},   {2.5, 0.45, 79, .9f},
                 {3, 4.5, 84, 1}};
  Track chord{Pad(-0.2f, 0.02), {}, 0.12f};
  for (int n : {60, 64, 67, 72}) chord.notes.push_back({3, 4.5, double(n), 1.f});
  Track bass{Bass(0), {}, 0.45f};
  bass.notes = {{0, 0.9, 43, 1}, {1, 0.9, 43, 1}, {2, 0.9, 43, 1}, {3, 4.5, 36, 1}};
  s.tracks = {brass, chord, bass};
  s.drums = [](Stereo& out, double beat, double offset) {
    Noise noise;
    Kick(out, offset, 0.8f);
    for (int k = 0; k < 8; ++k) Snare(out, offset + 2 * beat + k * beat / 8, 0.15f + 0.04f * k, noise);
    Kick(out, offset + 3 * beat, 1.f);
    Hat(out, offset + 3 * beat, 0.35f, 3.5, noise);  // the cymbal on the last chord
  };
  return s;
}

// ---- effects ----

std::vector<float> Crash() {
  const std::size_t frames = static_cast<std::size_t>(1.4 * kRate);
  std::vector<float> out(frames);
  Noise noise;
  Filter rumble, crunch;
  Oscillator thud{Wave::Sine};
  // Metal: a few partials that do not line up, as a struck panel has.
  const double partials[] = {317, 741, 1123, 1687, 2419};
  Oscillator metal[5];
  for (auto& m : metal) m.wave = Wave::Sine;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t * 2000);
    const double n = noise.Next();
    double v = rumble.Low(n, 300 + 3000 * std::exp(-t * 6), 0.8) * std::exp(-t * 3.5) * 1.2;
    v += crunch.Band(n, 2500, 1.5) * std::exp(-t * 9) * 0.8;
    v += thud.Next(60 + 80 * std::exp(-t * 20)) * std::exp(-t * 7) * 0.9;
    for (int p = 0; p < 5; ++p) v += metal[p].Next(partials[p]) * std::exp(-t * (6 + p * 2)) * 0.12;
    // Fades to silence well before the end.
    const double fade = t > 1.1 ? std::max(0.0, 1 - (t - 1.1) / 0.3) : 1;
    out[i] = static_cast<float>(v * attack * fade);
  }
  return out;
}

std::vector<float> Click() {
  const std::size_t frames = static_cast<std::size_t>(0.06 * kRate);
  std::vector<float> out(frames);
  Noise noise;
  Filter f;
  Oscillator tone{Wave::Sine};
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t * 8000);
    const double v = tone.Next(1900 - 600 * t / 0.06) * std::exp(-t * 90) +
                     f.High(noise.Next(), 4000) * std::exp(-t * 250) * 0.3;
    const double fade = t > 0.05 ? 1 - (t - 0.05) / 0.01 : 1;
    out[i] = static_cast<float>(v * attack * std::max(0.0, fade));
  }
  return out;
}

// An engine: a low pulse at the firing rate through an exhaust-like filter, with a little
// combustion noise. Every frequency is a whole number of cycles per loop, and the noise is
// crossfaded over the seam, so the loop repeats without a click.
std::vector<float> EngineLoop(double seconds, double firingHz, double lumpiness, double cutoff,
                              std::uint32_t seed) {
  const std::size_t frames = static_cast<std::size_t>(seconds * kRate);
  const double cycles = 4 * std::round(firingHz * seconds / 4);  // the wobble runs at a quarter
  const double hz = cycles / seconds;
  const std::size_t fade = static_cast<std::size_t>(0.08 * kRate);
  std::vector<float> raw(frames + fade);
  Noise noise;
  noise.state = seed;
  Filter body, hiss, dcBlock;
  Oscillator pulse{Wave::Pulse25}, sub{Wave::Sine}, wobble{Wave::Sine};
  // Settle the filters over one loop first, so the head and tail agree.
  for (int pass = 0; pass < 2; ++pass) {
    pulse.phase = sub.phase = wobble.phase = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const double lump = 1 + lumpiness * wobble.Next(hz / 4);  // uneven cylinders
      double v = body.Low(pulse.Next(hz) * 0.6 + sub.Next(hz / 2) * 0.5, cutoff, 2.0) * lump;
      v += hiss.Band(noise.Next(), cutoff * 3, 0.8) * 0.15 * (0.6 + 0.4 * std::sin(2 * kPi * pulse.phase));
      // The narrow pulse carries a constant offset; a speaker wants none.
      raw[i] = static_cast<float>(std::tanh(dcBlock.High(v, 20) * 1.4));
    }
  }
  std::vector<float> out(raw.begin(), raw.begin() + frames);
  for (std::size_t i = 0; i < fade; ++i) {
    const double a = static_cast<double>(i) / fade;
    out[i] = static_cast<float>(raw[i] * std::sqrt(a) + raw[frames + i] * std::sqrt(1 - a));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "assets/sounds";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  auto at = [&](const char* name) { return (dir / name).string(); };

  bool ok = true;
  Stereo main = Render(MainLoop(), true);
  ok &= WriteStereo(at("music0.ogg"), main, true);
  Stereo calm = Render(CalmLoop(), true);
  ok &= WriteStereo(at("music1.ogg"), calm, true, 0.7f);
  Stereo fanfare = Render(Fanfare(), false);
  // The jingle ends in silence: a gentle fade over its last half second.
  for (std::size_t i = 0, n = fanfare.size(), f = kRate / 2; i < f; ++i) {
    const float g = static_cast<float>(i) / f;
    fanfare.l[n - 1 - i] *= g;
    fanfare.r[n - 1 - i] *= g;
  }
  ok &= WriteStereo(at("music2.ogg"), fanfare, true);

  auto crash = Crash();
  ok &= WriteMono(at("crash.wav"), crash, 0.85f);
  auto click = Click();
  ok &= WriteMono(at("click.wav"), click, 0.6f);
  // Driving: full revs at pitch 1; the game lowers the pitch towards idle speed.
  auto engine = EngineLoop(1.0, 110, 0.15, 900, 0xBEEF);
  ok &= WriteMono(at("engine.wav"), engine, 0.7f);
  auto idle = EngineLoop(1.2, 28, 0.35, 420, 0xCAFE);
  ok &= WriteMono(at("idle.wav"), idle, 0.7f);
  return ok ? 0 : 1;
}
