// The two sounds, synthesised sample by sample.
//
// Both are 22050 Hz mono 16-bit PCM: small, and played by anything. Each
// starts and ends at silence and stays well below full scale, so neither
// clicks nor clips whatever the player's volume does.
#include "Artwork.h"

#include <QtEndian>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kivra::art {

namespace {

constexpr int kRate = 22050;

using Samples = std::vector<double>; // -1 … 1

int sampleCount(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// A raised-cosine ramp from 0 to 1 over `length` seconds.
double ramp(double t, double length) {
    if (t >= length)
        return 1;
    return 0.5 - 0.5 * std::cos(M_PI * t / length);
}

// Fades the last `length` seconds to exact silence.
void fadeOut(Samples& s, double length) {
    const int n = std::min<int>(sampleCount(length), static_cast<int>(s.size()));
    for (int i = 0; i < n; ++i)
        s[s.size() - 1 - static_cast<std::size_t>(i)] *= ramp(double(i) / kRate, length);
}

// Scales so the loudest sample sits at `peak` of full scale.
void normalise(Samples& s, double peak) {
    double loudest = 0;
    for (double v : s)
        loudest = std::max(loudest, std::abs(v));
    if (loudest > 0)
        for (double& v : s)
            v *= peak / loudest;
}

void put16(QByteArray& out, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

QByteArray wavFile(const Samples& s) {
    const auto dataBytes = static_cast<quint32>(s.size() * 2);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(44 + dataBytes));
    out.append("RIFF");
    put32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);    // chunk size
    put16(out, 1);     // PCM
    put16(out, 1);     // mono
    put32(out, kRate); // samples per second
    put32(out, kRate * 2);
    put16(out, 2); // bytes per sample frame
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    for (double v : s)
        put16(out, static_cast<quint16>(static_cast<qint16>(std::lround(v * 32767))));
    return out;
}

Samples click() {
    // A soft, woody tick: two short-lived partials, a 1.5 ms rise so the
    // start does not pop, a fast decay and a fade to silence.
    Samples s(static_cast<std::size_t>(sampleCount(0.06)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double body = std::sin(2 * M_PI * 1450 * t) * std::exp(-t / 0.012);
        const double tap = 0.5 * std::sin(2 * M_PI * 2900 * t + 0.6) * std::exp(-t / 0.004);
        s[i] = ramp(t, 0.0015) * (body + tap);
    }
    fadeOut(s, 0.02);
    normalise(s, 0.5);
    return s;
}

Samples flourish() {
    // A rising C major arpeggio, C5 E5 G5 C6, each note a soft bell; the
    // top note rings on over the chord and everything fades out together.
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    constexpr double spacing = 0.11;
    constexpr double length = 1.15;
    Samples s(static_cast<std::size_t>(sampleCount(length)), 0.0);
    for (int n = 0; n < 4; ++n) {
        const double f = notes[n];
        const double start = n * spacing;
        const bool last = n == 3;
        const double decay = last ? 0.45 : 0.32;
        const double level = last ? 1.0 : 0.75;
        for (int i = sampleCount(start); i < static_cast<int>(s.size()); ++i) {
            const double t = double(i) / kRate - start;
            const double tone = std::sin(2 * M_PI * f * t) +
                                0.30 * std::sin(2 * M_PI * 2 * f * t) * std::exp(-t / 0.12) +
                                0.10 * std::sin(2 * M_PI * 3 * f * t) * std::exp(-t / 0.06);
            s[static_cast<std::size_t>(i)] += level * ramp(t, 0.008) * std::exp(-t / decay) * tone;
        }
    }
    fadeOut(s, 0.25);
    normalise(s, 0.7);
    return s;
}

} // namespace

QList<Sound> sounds() {
    return {
        {"WAVE", wavFile(click())},
        {"HIRED", wavFile(flourish())},
    };
}

} // namespace kivra::art
