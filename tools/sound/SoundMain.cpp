// Synthesises the sound effects and the looping puzzle music from the sound records, into the
// build tree's generated assets as 16-bit 44.1 kHz WAV files.
//
// Usage: lustrane_gen_sound <source assets folder> <generated assets folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ToolInput.h"
#include "common/Wav.h"
#include "sound/Synth.h"

namespace fs = std::filesystem;
using namespace tools;

namespace {

float FromDecibels(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// Brings a buffer to the wanted loudness without letting any sample pass the peak limit.
void Normalise(Buffer& buffer, float loudness, float limit, bool momentary) {
    // Momentary loudness judges a short sound by its loudest stretch, so quiet tails do not lower
    // its level. The other measure is the root mean square over all samples of both channels.
    float level = momentary ? MomentaryLoudness(buffer) : 0.0f;
    if (!momentary) {
        double sum = 0;
        for (float s : buffer.left) {
            sum += s * s;
        }
        for (float s : buffer.right) {
            sum += s * s;
        }
        // In a mono buffer the right channel is empty and adds nothing to the count. An empty
        // buffer gets level 0 instead of a division by zero.
        size_t count = buffer.left.size() + buffer.right.size();
        level = count > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0;
    }
    float peak = Peak(buffer);
    // A silent buffer has no level to scale from and is left as it is; both divisions below rely
    // on this.
    if (level <= 0 || peak <= 0) {
        return;
    }
    // The peak limit wins over the loudness. With loudness 0.178, level 0.05 and peak 0.3 the gain
    // would be 3.56 and the peak 1.07; a limit of 0.841 cuts the gain to about 2.8, and the sound
    // ends up quieter than asked.
    float gain = loudness / level;
    if (peak * gain > limit) {
        gain = limit / peak;
    }
    Scale(buffer, gain);
}

// Stereo samples alternate left, right for each moment, while mono passes through unchanged. The
// channel count given to SaveWav must therefore agree with the buffer's stereo flag.
std::vector<float> Interleave(const Buffer& buffer) {
    if (!buffer.stereo) {
        return buffer.left;
    }
    std::vector<float> samples(buffer.Size() * 2);
    for (size_t i = 0; i < buffer.Size(); ++i) {
        samples[i * 2] = buffer.left[i];
        samples[i * 2 + 1] = buffer.right[i];
    }
    return samples;
}

// Echo runs before reverb whatever the order in the record, so the repeats are reverberated too.
// Each setting is an array of three numbers, and a missing one makes at() throw.
void ApplyEffects(const Json& json, Buffer& buffer, const std::string& where) {
    if (json.contains("echo")) {
        const Json& e = json["echo"];
        Echo(buffer, Number(e.at(0), where + ".echo"), Number(e.at(1), where + ".echo"),
             Number(e.at(2), where + ".echo"));
    }
    if (json.contains("reverb")) {
        const Json& r = json["reverb"];
        Reverb(buffer, Number(r.at(0), where + ".reverb"), Number(r.at(1), where + ".reverb"),
               Number(r.at(2), where + ".reverb"));
    }
}

// One clip waiting to be rendered: the name becomes the WAV file's stem, and the where text opens
// error messages about it.
struct Effect {
    std::string name;
    Json json;
    std::string where;
};

// Renders one clip to a mono file, so the pan of its voices has no effect. A clip's own loudness
// overrides the shared one, which in turn overrides -15 dB.
void MakeEffect(const Effect& effect, const Json& settings, const fs::path& out) {
    int rate = settings.value("sampleRate", 44100);
    float limit = FromDecibels(settings.value("peak", -1.5f));
    float loudness =
        FromDecibels(effect.json.value("loudness", settings.value("loudness", -15.0f)));
    // All voices are parsed before any is rendered, because the buffer length depends on the
    // latest end. Voices ending at 0.3 s and 0.55 s with a 0.6 s tail need about 1.15 s, roughly
    // 50,715 samples at 44.1 kHz.
    std::vector<Voice> voices;
    float end = 0;
    for (const auto& v : Require(effect.json, "voices", effect.where)) {
        voices.push_back(ParseVoice(v, effect.where + ".voices"));
        end = std::max(end, voices.back().start + voices.back().length + voices.back().release);
    }
    // Room for echoes and reverb tails; the silent end is trimmed afterwards.
    float tail = effect.json.value("tail", 0.6f);
    Buffer buffer(rate, static_cast<size_t>((end + tail) * static_cast<float>(rate)), false, false);
    for (const auto& voice : voices) {
        Render(voice, buffer);
    }
    // The order matters: trimming before the effects would remove the room their tails need, and
    // normalising last measures the samples that are really saved. Voices are summed without a
    // limit, so this last step also brings the peak down.
    ApplyEffects(effect.json, buffer, effect.where);
    TrimAndFade(buffer, settings.value("fade", 0.004f));
    Normalise(buffer, loudness, limit, true);
    SaveWav(out / "audio" / (effect.name + ".wav"), Interleave(buffer), 1, rate);
}

// The result serves as a template: MakeMusic replaces its start, pitch, length, pan and seed for
// each note and multiplies its gain by the part's.
Voice Instrument(const Json& instruments, const std::string& name, const std::string& where) {
    if (!instruments.contains(name)) {
        throw InputError(where + ": no instrument is named '" + name + "'");
    }
    return ParseVoice(instruments[name], where + ": instrument " + name);
}

// Renders one loop by adding the notes of every part into a single stereo buffer that wraps round,
// so a release that outlasts the final bar sounds over the first one.
void MakeMusic(const fs::path& path, const fs::path& out) {
    Json json = LoadJson(path);
    std::string where = path.string();
    int rate = json.value("sampleRate", 44100);
    // Seconds per beat. At 120 bpm a beat is 0.5 s, a bar of four beats 2 s, and eight chords, one
    // per bar, make 16 s or 705,600 samples at 44.1 kHz.
    float beat = 60.0f / Number(Require(json, "bpm", where), where + ".bpm");
    int beatsPerBar = json.value("beatsPerBar", 4);
    const Json& chords = Require(json, "chords", where);
    const auto bars = static_cast<int>(chords.size());
    float barSeconds = beat * static_cast<float>(beatsPerBar);
    // A whole number of samples per loop, so the loop repeats with no drift.
    auto samples = static_cast<size_t>(
        std::lround(barSeconds * static_cast<float>(bars) * static_cast<float>(rate)));
    Buffer buffer(rate, samples, true, true);
    const Json& instruments = Require(json, "instruments", where);

    for (const auto& part : Require(json, "parts", where)) {
        // The instrument is looked up with a fallback here so that the error text exists before
        // the required lookup below can fail.
        std::string at = where + ": part " + part.value("instrument", std::string("?"));
        Voice base =
            Instrument(instruments, Require(part, "instrument", at).get<std::string>(), at);
        std::string play = Require(part, "play", at).get<std::string>();
        float gain = part.value("gain", 1.0f);
        // Bars count from 0 and toBar is exclusive, so 2 to 4 plays bars 2 and 3. Melody parts
        // ignore both.
        int fromBar = part.value("fromBar", 0), toBar = part.value("toBar", bars);
        // Works on a fresh copy of the base voice; multiplying the gain on the base itself would
        // compound it from note to note. Times are in seconds but lengths in beats.
        auto note = [&](float time, const std::string& name, float beats, float pan,
                        uint32_t seed) {
            Voice v = base;
            v.start = time;
            v.frequency = NoteFrequency(name, at);
            v.length = beats * beat;
            v.gain *= gain;
            v.pan = pan;
            v.seed = seed;
            Render(v, buffer);
        };
        // A melody note is bar, beat, name and length in beats. With bar 2, beat 1.5, four beats
        // to the bar and 0.5 s per beat it starts at (8 + 1.5) * 0.5 = 4.75 s. The chords are not
        // consulted.
        if (play == "melody") {
            for (const auto& n : Require(part, "notes", at)) {
                float time = (n.at(0).get<float>() * static_cast<float>(beatsPerBar) +
                              n.at(1).get<float>()) *
                             beat;
                note(time, n.at(2).get<std::string>(), n.at(3).get<float>(),
                     part.value("pan", 0.0f), 7);
            }
            continue;
        }
        for (int bar = fromBar; bar < toBar; ++bar) {
            const Json& chord = chords[static_cast<size_t>(bar)];
            float barStart = static_cast<float>(bar) * barSeconds;
            std::string at2 = at + " bar " + std::to_string(bar);
            if (play == "chord") {
                // Entry 0 of a chord is the root used by the "root" style, so the chord's own
                // notes start at 1.
                for (size_t k = 1; k < chord.size(); ++k) {
                    float spread = part.value("spread", 0.0f);
                    // Spreads the notes evenly from left to right: three notes with spread 0.5 get
                    // pans -0.5, 0 and 0.5. A single note stays in the centre, which also avoids
                    // dividing by zero.
                    float pan = chord.size() > 2
                                    ? spread * (2.0f * static_cast<float>(k - 1) /
                                                    static_cast<float>(chord.size() - 2) -
                                                1.0f)
                                    : 0.0f;
                    // The seed differs from note to note while a chord has fewer than 16 entries,
                    // so noise voices do not all draw from one seed. Bar 2, note 3 gives 35.
                    note(barStart, chord[k].get<std::string>(),
                         part.value("beats", static_cast<float>(beatsPerBar)), pan,
                         static_cast<uint32_t>(bar * 16 + static_cast<int>(k)));
                }
            } else if (play == "root") {
                // Each entry is an offset in beats from the start of the bar, and the root is
                // struck once for each.
                for (const auto& b : Require(part, "at", at2)) {
                    note(barStart + b.get<float>() * beat, chord[0].get<std::string>(),
                         part.value("beats", 1.0f), part.value("pan", 0.0f), 3);
                }
            } else if (play == "arpeggio") {
                const Json& order = Require(part, "order", at2);
                float step = part.value("step", 0.5f);
                // Only whole steps count: four beats at step 0.5 give 8 notes, and at step 0.3
                // give 13.
                auto count = static_cast<int>(static_cast<float>(beatsPerBar) / step);
                for (int i = 0; i < count; ++i) {
                    // The order repeats within a bar and starts afresh at the next one. Its
                    // indices skip the root, so 0 means chord entry 1.
                    auto index = order[static_cast<size_t>(i) % order.size()].get<size_t>();
                    // An index beyond this chord's notes becomes a rest that still takes up its
                    // step, so one order can serve chords of different sizes.
                    if (index + 1 >= chord.size()) {
                        continue;
                    }
                    // Successive steps swap sides, starting on the side the part's pan names.
                    float pan = part.value("pan", 0.0f) * (i % 2 == 0 ? 1.0f : -1.0f);
                    note(barStart + static_cast<float>(i) * step * beat,
                         chord[index + 1].get<std::string>(), part.value("beats", step), pan,
                         static_cast<uint32_t>(bar * 64 + i));
                }
            } else {
                throw InputError(at + ": unknown way to play '" + play + "'");
            }
        }
    }
    ApplyEffects(json, buffer, where);
    Normalise(buffer, FromDecibels(json.value("loudness", -18.0f)),
              FromDecibels(json.value("peak", -1.5f)), false);
    SaveWav(out / "audio" / (Require(json, "name", where).get<std::string>() + ".wav"),
            Interleave(buffer), 2, rate);
}

}  // namespace

// Returns 2 for wrong usage, 1 for any reported failure and 0 when all files were made.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lustrane_gen_sound <source assets> <generated assets>\n");
        return 2;
    }
    fs::path source = argv[1], out = argv[2];
    try {
        fs::path clipsPath = source / "sound" / "Clips.json";
        Json settings = LoadJson(clipsPath);
        std::vector<Effect> effects;
        const Json& clips = Require(settings, "clips", clipsPath.string());
        // Gathering every clip first means a clip without a name stops the run before anything is
        // rendered.
        for (size_t i = 0; i < clips.size(); ++i) {
            std::string where = clipsPath.string() + ": clips[" + std::to_string(i) + "]";
            effects.push_back(
                {Require(clips[i], "name", where).get<std::string>(), clips[i], where});
        }
        // The music takes longest; it runs beside the effects. Errors are carried back to here.
        std::string musicError;
        // Every "*Music.json" of the sound folder is one loop (the puzzle's, the mini-game's).
        std::vector<fs::path> musicFiles;
        for (const auto& entry : fs::directory_iterator(source / "sound")) {
            const std::string file = entry.path().filename().string();
            if (file.size() >= 10 && file.ends_with("Music.json")) {
                musicFiles.push_back(entry.path());
            }
        }
        // Directory iteration has no guaranteed order; sorting fixes the order of rendering and
        // which error comes up first.
        std::sort(musicFiles.begin(), musicFiles.end());
        // An exception leaving a thread function would end the program, so its text is kept
        // instead. The main thread reads musicError only after join, which is why no lock is
        // needed. A failing file also ends the music files after it.
        std::thread music([&] {
            try {
                for (const fs::path& file : musicFiles) {
                    MakeMusic(file, out);
                }
            } catch (const std::exception& error) {
                musicError = error.what();
            }
        });
        std::string effectError;
        // Effect errors are held back until the join, since destroying a thread that is still
        // joinable terminates the program.
        try {
            for (const auto& effect : effects) {
                MakeEffect(effect, settings, out);
            }
        } catch (const std::exception& error) {
            effectError = error.what();
        }
        music.join();
        // When both sides failed, only the effect error is reported.
        if (!effectError.empty() || !musicError.empty()) {
            throw InputError(effectError.empty() ? musicError : effectError);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lustrane_gen_sound: %s\n", error.what());
        return 1;
    }
    return 0;
}
