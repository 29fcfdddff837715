#pragma once
// A small deterministic synthesiser: oscillator voices with envelopes, echo, reverb, loudness.

#include <string>
#include <vector>

#include "common/ToolInput.h"

namespace tools {

/// Stereo (or mono, when `right` is unused) sample buffers at one sample rate.
struct Buffer {
    int sampleRate = 44100;
    std::vector<float> left, right;
    /// Wrap notes past the end round to the start (seamless loops).
    bool loop = false;
    bool stereo = false;

    Buffer(int rate, size_t samples, bool stereoBuffer, bool looping);
    /// The length in samples (per channel).
    size_t Size() const { return left.size(); }
    /// Adds `value` at `index` (wrapped when looping, dropped past the end otherwise), panned
    /// from -1 (left) to 1 (right).
    void Add(size_t index, float value, float pan);
};

/// One sounding note: a waveform, a pitch (possibly sliding), an envelope and colourings.
struct Voice {
    std::string wave = "sine";               // sine, triangle, square, saw, noise
    float frequency = 440, frequencyTo = 0;  // a slide ends at frequencyTo when it is not 0
    float start = 0, length = 0.2f;          // seconds; the release follows the length
    float gain = 1;
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.1f;
    float vibratoRate = 0, vibratoCents = 0;
    float fmRatio = 0, fmIndex = 0, fmDecay = 1;  // frequency modulation (bells)
    float pulse = 0.5f;                           // duty of the square wave
    float lowpass = 0, lowpassTo = 0;             // Hz; noise and edges are softened
    float pan = 0;
    uint32_t seed = 1;
};

/// The frequency of a note name such as "A4", "C#5" or "Bb3"; throws InputError on bad text.
float NoteFrequency(const std::string& name, const std::string& where);
/// Reads a voice from its record entry; "note"/"toNote" may stand for "frequency"/"frequencyTo".
Voice ParseVoice(const Json& json, const std::string& where);
/// Adds the voice to the buffer.
void Render(const Voice& voice, Buffer& buffer);

/// Feedback echo: `delay` seconds, each repeat `feedback` times the last, mixed in by `mix`.
void Echo(Buffer& buffer, float delay, float feedback, float mix);
/// A plate-like reverb; on a looping buffer the tail wraps round so the loop stays seamless.
void Reverb(Buffer& buffer, float roomSize, float damping, float mix);

/// The loudest 50 ms stretch of the buffer, as root-mean-square amplitude.
float MomentaryLoudness(const Buffer& buffer);
/// The largest absolute sample.
float Peak(const Buffer& buffer);
/// Scales the buffer by `gain`.
void Scale(Buffer& buffer, float gain);
/// Drops the silent end and fades both ends over `seconds` so playback starts and stops
/// without a click.
void TrimAndFade(Buffer& buffer, float seconds);

}  // namespace tools
