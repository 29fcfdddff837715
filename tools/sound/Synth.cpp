/*
 * Turns voice records into samples and shapes the finished buffer. ParseVoice checks a record and
 * fills a Voice; Render then runs its oscillator, filter and envelope sample by sample and adds
 * the result through Buffer::Add, so voices overlap by summing. Echo and Reverb work in place on
 * the mixed buffer, one channel at a time, and never lengthen it, so the caller must leave room
 * for tails. TrimAndFade, MomentaryLoudness, Peak and Scale serve the final levelling. Throughout,
 * an empty right channel means mono.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include <nlohmann/json.hpp>

#include "common/Noise.h"

namespace tools {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// PolyBLEP smooths the jump of a square or saw edge, which keeps high notes from aliasing.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The level climbs in a straight line to 1 during the attack, then falls exponentially towards the
// sustain level.
float Envelope(const Voice& v, double t) {
    double level;
    if (t < v.attack) {
        level = t / v.attack;
    } else {
        // The factor 3 leaves about 5 % of the drop after one decay time: sustain 0.6 and decay
        // 0.1 s give 0.6 + 0.4 * 0.05 = 0.62 at 0.1 s past the attack.
        double decayed = std::exp(-(t - v.attack) / std::max(1e-4f, v.decay) * 3.0);
        level = v.sustain + (1 - v.sustain) * decayed;
    }
    if (t > v.length) {
        // The release starts from the level reached at the note's end, so a note shorter than its
        // attack fades without a jump. The inner call has t equal to the length and so cannot
        // recurse again. Halfway through the release, half of that level is left.
        double hold = Envelope(v, v.length);
        double r = (t - v.length) / std::max(1e-4f, v.release);
        return static_cast<float>(std::max(0.0, hold * (1 - r)));
    }
    return static_cast<float>(level);
}

// One stage of a comb filter with a damped feedback path (the body of the reverb).
struct Comb {
    // The line's size is the delay in samples. It must not be empty, and its contents carry over
    // from call to call.
    std::vector<float> line;
    size_t index = 0;
    float store = 0;
    float Process(float input, float feedback, float damping) {
        float out = line[index];
        // A low-pass filter inside the feedback, so high tones die sooner than low ones. Damping 0
        // feeds the delayed sample back unchanged, and values nearer 1 dull it more.
        store = out * (1 - damping) + store * damping;
        line[index] = input + store * feedback;
        index = (index + 1) % line.size();
        return out;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t index = 0;
    // Smears each impulse into a denser series of repeats while leaving the balance of frequencies
    // alone. The old value must be read before its slot is overwritten.
    float Process(float input) {
        float buffered = line[index];
        float out = -input + buffered;
        line[index] = input + buffered * 0.5f;
        index = (index + 1) % line.size();
        return out;
    }
};

}  // namespace

// Samples start at zero so voices can simply be added. Mono leaves the right channel empty, which
// the channel loops below test for.
Buffer::Buffer(int rate, size_t samples, bool stereoBuffer, bool looping)
    : sampleRate(rate),
      left(samples),
      right(stereoBuffer ? samples : 0),
      loop(looping),
      stereo(stereoBuffer) {}

void Buffer::Add(size_t index, float value, float pan) {
    if (index >= left.size()) {
        if (!loop) {
            return;
        }
        // In a loop of 100 samples, index 230 lands on 30, so even a note longer than the loop
        // keeps adding on.
        index %= left.size();
    }
    if (!stereo) {
        left[index] += value;
        return;
    }
    // Constant-power panning.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * std::numbers::pi_v<float>;
    left[index] += value * std::cos(angle);
    right[index] += value * std::sin(angle);
}

float NoteFrequency(const std::string& name, const std::string& where) {
    // Semitones relative to the A of the same octave. Octave numbers change at C, which is why C
    // to G are negative.
    static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    if (name.size() < 2 || !steps.contains(name[0])) {
        throw InputError(where + ": '" + name + "' is not a note such as A4 or C#5");
    }
    int semitone = steps.at(name[0]);
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // What follows the letter and accidental must be an octave number, so "C#" alone is rejected
    // here.
    if (i >= name.size() || name.substr(i).find_first_not_of("-0123456789") != std::string::npos) {
        throw InputError(where + ": '" + name + "' is not a note such as A4 or C#5");
    }
    int octave = std::stoi(name.substr(i));
    // Equal temperament with A4 at 440 Hz. For C#5 the semitone is -9 + 1 = -8, plus 12 for the
    // octave gives 4, and 440 * 2^(4/12) is about 554.4 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitone + (octave - 4) * 12) / 12.0f);
}

Voice ParseVoice(const Json& json, const std::string& where) {
    if (!json.is_object()) {
        throw InputError(where + ": a voice must be an object");
    }
    static const std::vector<std::string> known = {
        "wave",  "frequency", "frequencyTo", "note",    "toNote",  "start",   "length",
        "gain",  "attack",    "decay",       "sustain", "release", "vibrato", "fm",
        "pulse", "lowpass",   "lowpassTo",   "pan",     "seed"};
    // A misspelt key would otherwise be ignored and its default used without notice. A new setting
    // has to be added to the list above as well.
    for (const auto& item : json.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            throw InputError(where + ": unknown voice setting '" + item.key() + "'");
        }
    }
    Voice v;
    auto number = [&](const char* key, float fallback) {
        return json.contains(key) ? Number(json[key], where + "." + key) : fallback;
    };
    v.wave = json.value("wave", std::string("sine"));
    static const std::vector<std::string> waves = {"sine", "triangle", "square", "saw", "noise"};
    // Checked here because Render treats every name it does not recognise as noise.
    if (std::find(waves.begin(), waves.end(), v.wave) == waves.end()) {
        throw InputError(where + ".wave: unknown wave '" + v.wave + "'");
    }
    // A note name takes precedence when a plain frequency is given too.
    v.frequency = json.contains("note") ? NoteFrequency(json["note"].get<std::string>(), where)
                                        : number("frequency", 440);
    v.frequencyTo = json.contains("toNote")
                        ? NoteFrequency(json["toNote"].get<std::string>(), where)
                        : number("frequencyTo", 0);
    v.start = number("start", 0);
    v.length = number("length", 0.2f);
    v.gain = number("gain", 1);
    // The floor of half a millisecond, about 22 samples at 44.1 kHz, keeps a note from starting
    // with a click even when the record asks for attack 0.
    v.attack = std::max(0.0005f, number("attack", 0.005f));
    v.decay = number("decay", 0.1f);
    v.sustain = number("sustain", 0.6f);
    v.release = number("release", 0.1f);
    // Two numbers: the rate in Hz and the depth in cents.
    if (json.contains("vibrato")) {
        v.vibratoRate = Number(json["vibrato"].at(0), where + ".vibrato");
        v.vibratoCents = Number(json["vibrato"].at(1), where + ".vibrato");
    }
    // Modulator ratio, depth and an optional decay time in seconds, which is 1 when left out.
    if (json.contains("fm")) {
        v.fmRatio = Number(json["fm"].at(0), where + ".fm");
        v.fmIndex = Number(json["fm"].at(1), where + ".fm");
        v.fmDecay = json["fm"].size() > 2 ? Number(json["fm"][2], where + ".fm") : 1.0f;
    }
    v.pulse = number("pulse", 0.5f);
    v.lowpass = number("lowpass", 0);
    v.lowpassTo = number("lowpassTo", 0);
    v.pan = number("pan", 0);
    v.seed = static_cast<uint32_t>(number("seed", 1));
    return v;
}

void Render(const Voice& v, Buffer& buffer) {
    const double rate = buffer.sampleRate;
    const double total = v.length + v.release;
    // The start is rounded to the nearest sample. The count covers length and release, after which
    // the envelope has reached zero.
    const auto first = static_cast<size_t>(std::llround(v.start * rate));
    const auto count = static_cast<size_t>(total * rate);
    // Phases are accumulated instead of computed from t, so the wave stays continuous while slides
    // and vibrato change the frequency.
    double phase = 0, modPhase = 0;
    float filtered = 0;
    Sequence noise(v.seed * 2654435761u + 12345u);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double f = v.frequency;
        if (v.frequencyTo > 0) {
            // The slide is even in musical intervals, not in Hz: halfway from 440 to 880 it is at
            // about 622. Capping k at 1 holds the final pitch through the release.
            double k = std::min(1.0, t / std::max(1e-4f, v.length));
            f = v.frequency * std::pow(v.frequencyTo / v.frequency, k);
        }
        if (v.vibratoCents != 0) {
            // There are 1200 cents to an octave, so a depth of 50 swings the pitch by up to about
            // 2.9 % upwards.
            f *= std::pow(2.0, v.vibratoCents / 1200.0 * std::sin(kTwoPi * v.vibratoRate * t));
        }
        double dt = f / rate;
        double sample = 0;
        if (v.wave == "sine") {
            double mod = 0;
            // The modulator keeps its own phase at fmRatio times the pitch. Its depth dies away
            // exponentially, so the tone starts bright and ends close to a plain sine.
            if (v.fmIndex != 0) {
                mod = v.fmIndex * std::exp(-t / v.fmDecay) * std::sin(kTwoPi * modPhase);
                modPhase += f * v.fmRatio / rate;
                modPhase -= std::floor(modPhase);
            }
            sample = std::sin(kTwoPi * phase + mod);
        } else if (v.wave == "triangle") {
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back.
            sample = 1.0 - 4.0 * std::abs(phase - 0.5);
        } else if (v.wave == "square") {
            sample = phase < v.pulse ? 1.0 : -1.0;
            sample += PolyBlep(phase, dt);
            // The square has a second, falling edge at the pulse width. Shifting the phase puts
            // that edge at 0: with pulse 0.25, phase 0.25 becomes 1.0 and wraps to 0, so the same
            // correction applies with its sign reversed.
            double shifted = phase + (1.0 - v.pulse);
            shifted -= std::floor(shifted);
            sample -= PolyBlep(shifted, dt);
        } else if (v.wave == "saw") {
            sample = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        } else {
            sample = noise.Next() * 2.0 - 1.0;
        }
        phase += dt;
        // The waveforms above and PolyBlep expect a phase from 0 up to but not including 1.
        phase -= std::floor(phase);
        auto value = static_cast<float>(sample);
        if (v.lowpass > 0) {
            double cutoff = v.lowpass;
            if (v.lowpassTo > 0) {
                double k = std::min(1.0, t / std::max(1e-4f, v.length));
                cutoff = v.lowpass * std::pow(v.lowpassTo / v.lowpass, k);
            }
            // One-pole filter coefficient: a cutoff of 1000 Hz at 44.1 kHz gives about 0.13, so
            // each sample moves 13 % of the way to the input.
            auto alpha = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / rate));
            filtered += alpha * (value - filtered);
            value = filtered;
        }
        // The envelope comes after the filter; otherwise the filter's memory could still be
        // sounding when the note is cut off.
        buffer.Add(first + i, value * v.gain * Envelope(v, t), v.pan);
    }
}

void Echo(Buffer& buffer, float delay, float feedback, float mix) {
    auto offset = static_cast<size_t>(delay * static_cast<float>(buffer.sampleRate));
    // With no delay each sample would feed on itself, so the buffer is left unchanged.
    if (offset == 0) {
        return;
    }
    for (auto* channel : {&buffer.left, &buffer.right}) {
        if (channel->empty()) {
            continue;
        }
        std::vector<float> wet(channel->size(), 0.0f);
        for (size_t i = offset; i < channel->size(); ++i) {
            // Feeding earlier echoes back in makes the series: with feedback 0.5, a click of 1
            // returns as 0.5, 0.25, 0.125. The echoes are built apart from the dry sound so that
            // mix scales only them.
            wet[i] = ((*channel)[i - offset] + wet[i - offset]) * feedback;
        }
        for (size_t i = 0; i < channel->size(); ++i) {
            (*channel)[i] += wet[i] * mix;
        }
    }
}

void Reverb(Buffer& buffer, float roomSize, float damping, float mix) {
    // Comb and all-pass lengths tuned for 44.1 kHz; the right channel is spread slightly.
    static const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static const int allpassLengths[] = {556, 441, 341};
    const size_t n = buffer.Size();
    int spread = 0;
    for (auto* channel : {&buffer.left, &buffer.right}) {
        if (channel->empty()) {
            continue;
        }
        // Each channel gets its own filters, starting silent, so no sound leaks from left to
        // right.
        std::vector<Comb> combs;
        for (int length : combLengths) {
            combs.push_back({std::vector<float>(static_cast<size_t>(length + spread), 0.0f)});
        }
        std::vector<Allpass> allpasses;
        for (int length : allpassLengths) {
            allpasses.push_back({std::vector<float>(static_cast<size_t>(length + spread), 0.0f)});
        }
        // A loop is run through twice and the second pass kept, so the tail of the end rings
        // on into the start exactly as it would when the loop repeats.
        size_t passes = buffer.loop ? 2 : 1;
        std::vector<float> wet(n, 0.0f);
        for (size_t pass = 0; pass < passes; ++pass) {
            for (size_t i = 0; i < n; ++i) {
                // Six combs are summed and each builds up through feedback, so the input is made
                // small first. At roomSize 0.8 a steady input grows fivefold per comb: 0.015 * 6 *
                // 5 = 0.45. Only a roomSize below 1 lets the tail die away.
                float input = (*channel)[i] * 0.015f;
                float out = 0;
                for (auto& comb : combs) {
                    out += comb.Process(input, roomSize, damping);
                }
                for (auto& allpass : allpasses) {
                    out = allpass.Process(out);
                }
                wet[i] = out;
            }
        }
        // The dry sound gives way by half the mix: 0.4 leaves 0.8 dry plus 0.4 wet.
        for (size_t i = 0; i < n; ++i) {
            (*channel)[i] = (*channel)[i] * (1 - mix * 0.5f) + wet[i] * mix;
        }
        // Set after the left channel, so only the right one gets longer delays and the two tails
        // differ.
        spread = 23;
    }
}

float MomentaryLoudness(const Buffer& buffer) {
    auto window = static_cast<size_t>(buffer.sampleRate / 20);
    double best = 0;
    // Windows overlap by half, so a burst across one window's edge falls further inside the next.
    for (size_t begin = 0; begin < buffer.Size(); begin += window / 2) {
        size_t end = std::min(buffer.Size(), begin + window);
        double sum = 0;
        for (size_t i = begin; i < end; ++i) {
            sum += buffer.left[i] * buffer.left[i];
            if (buffer.stereo) {
                sum += buffer.right[i] * buffer.right[i];
            }
        }
        double channels = buffer.stereo ? 2.0 : 1.0;
        // Dividing by the full window even when fewer samples remain makes very short sounds count
        // as quieter: 441 samples at full level in a window of 2205 give about 0.45.
        best = std::max(best, sum / (static_cast<double>(window) * channels));
    }
    return static_cast<float>(std::sqrt(best));
}

float Peak(const Buffer& buffer) {
    float peak = 0;
    for (float s : buffer.left) {
        peak = std::max(peak, std::abs(s));
    }
    for (float s : buffer.right) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void Scale(Buffer& buffer, float gain) {
    for (float& s : buffer.left) {
        s *= gain;
    }
    for (float& s : buffer.right) {
        s *= gain;
    }
}

void TrimAndFade(Buffer& buffer, float seconds) {
    // Being relative to the peak, the threshold works before the buffer is normalised. In an
    // all-zero buffer it is 0, and the comparison with <= then trims everything away.
    const float silence = Peak(buffer) * 0.001f;  // 60 dB below the peak
    size_t end = buffer.Size();
    while (end > 0 && std::abs(buffer.left[end - 1]) <= silence &&
           (!buffer.stereo || std::abs(buffer.right[end - 1]) <= silence)) {
        --end;
    }
    buffer.left.resize(end);
    if (buffer.stereo) {
        buffer.right.resize(end);
    }
    // Capped at half the length so that the two fades never overlap. At 0.004 s and 44.1 kHz each
    // covers 176 samples.
    auto fade =
        std::min(end / 2, static_cast<size_t>(seconds * static_cast<float>(buffer.sampleRate)));
    for (size_t i = 0; i < fade; ++i) {
        // k starts at 0, so the very first and last samples become exactly zero.
        float k = static_cast<float>(i) / static_cast<float>(fade);
        for (auto* channel : {&buffer.left, &buffer.right}) {
            if (!channel->empty()) {
                (*channel)[i] *= k;
                (*channel)[end - 1 - i] *= k;
            }
        }
    }
}

}  // namespace tools
