/*
 * Builds a short backing loop as a complete WAV file in memory. Each note is synthesised by
 * addNote and summed into one buffer of doubles, the tail is faded, and every sample is then
 * turned into 16-bit little-endian PCM behind a RIFF header written field by field through
 * appendLe.
 */
#include "SampleMusic.h"

#include <QtEndian>
#include <cmath>
#include <vector>

namespace kivra::sample {
namespace {

constexpr int kRate = 22050;

double midiToHz(int note) {
    // Equal temperament around note 69 = 440 Hz: each step is a factor of 2^(1/12), so note 60
    // gives about 261.6 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A soft plucked tone: a few harmonics under an exponential decay.
void addNote(std::vector<double>& mix, double start, double length, int note, double level) {
    const double hz = midiToHz(note);
    const int first = int(start * kRate);
    const int count = int(length * kRate);
    // Notes running past the buffer are cut off rather than growing it; overlapping notes add
    // together.
    for (int i = 0; i < count && first + i < int(mix.size()); ++i) {
        const double t = double(i) / kRate;
        // A linear ramp over the first 10 ms (220 samples) softens the onset; by the note's end
        // the decay has fallen to e^-3, about 0.05.
        const double attack = std::min(1.0, t / 0.01);
        const double envelope = attack * std::exp(-3.0 * t / length);
        const double wave = std::sin(2 * M_PI * hz * t) + 0.3 * std::sin(4 * M_PI * hz * t) +
                            0.1 * std::sin(6 * M_PI * hz * t);
        mix[std::size_t(first + i)] += level * envelope * wave;
    }
}

// Writes the lowest `bytes` bytes of value, least significant first, as WAV requires.
void appendLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray themeWav() {
    const double beat = 0.5;
    // C, A minor, F, G: four bars of four beats, played twice.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int melody[16] = {72, 74, 76, 79, 76, 72, 69, 72, 77, 76, 72, 69, 74, 71, 67, 71};
    // 32 beats of 0.5 s are 16 s, plus one extra second so the last melody note (1.5 beats from
    // 15.5 s) can ring out: 374850 samples.
    std::vector<double> mix(std::size_t(kRate * beat * 32 + kRate), 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int bar = 0; bar < 4; ++bar) {
            const double barStart = (pass * 16 + bar * 4) * beat;
            for (int n : chords[bar])
                addNote(mix, barStart, 4 * beat, n - 12, 0.12);
            for (int b = 0; b < 4; ++b)
                addNote(mix, barStart + b * beat, beat * 1.5, melody[bar * 4 + b], 0.10);
        }
    }
    // Fade the last second so the loop ends without a click.
    const std::size_t fade = kRate;
    for (std::size_t i = 0; i < fade; ++i)
        mix[mix.size() - 1 - i] *= double(i) / fade;

    QByteArray pcm;
    for (double v : mix)
        appendLe(pcm, quint16(qint16(std::clamp(v, -1.0, 1.0) * 30000)), 2);
    QByteArray wav("RIFF");
    // RIFF size counts everything after these first 8 bytes: the 36 header bytes that follow plus
    // the samples.
    appendLe(wav, quint32(36 + pcm.size()), 4);
    wav.append("WAVEfmt ");
    appendLe(wav, 16, 4);
    appendLe(wav, 1, 2); // PCM
    appendLe(wav, 1, 2); // mono
    appendLe(wav, kRate, 4);
    // Byte rate and block align (next line) follow from one channel of 2-byte samples.
    appendLe(wav, kRate * 2, 4);
    appendLe(wav, 2, 2);
    appendLe(wav, 16, 2);
    wav.append("data");
    appendLe(wav, quint32(pcm.size()), 4);
    return wav + pcm;
}

} // namespace kivra::sample
