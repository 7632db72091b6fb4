#pragma once

#include <QByteArray>

namespace kivra::sample {

// About twelve seconds of a gentle loop (22050 Hz, mono, 16-bit PCM WAV):
// the source of the sample's background music.
QByteArray themeWav();

} // namespace kivra::sample
