#pragma once

// The rules the viewer's media module applies to the texts it is given: which
// kind of player a file asks for, and which stretch of it a play request
// means. No Qt Multimedia here, so they are checked without any audio.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace kivra::presenter {

// The player kind for a file, by its last four characters compared exactly:
// ".avi" is "AviVideo", ".rmi" and ".mid" are "sequencer", and everything
// else, "SONG.MID" included, is "MPEGVideo".
QString mciDeviceType(const QString& fileName);

// A stretch to play, in milliseconds, both ends as the caller counts them
// (1 is the first position).
struct PlayRange {
    qint64 start = 1;
    qint64 end = -1;
    friend bool operator==(const PlayRange&, const PlayRange&) = default;
};

// The stretch meant by a play request whose texts may each be empty: a
// missing start is 1, a missing end is `length`. A text that is present is
// read as leadingNumber() reads it, so " 12abc" is 12 and "abc" is 0.
PlayRange mciPlayRange(const QString& from, const QString& to, qint64 length);

// The number a text starts with, read forgivingly: leading blanks skipped,
// an optional sign, then the longest run of decimal digits; 0 when there
// are none. Saturates instead of overflowing.
qint64 leadingNumber(const QString& text);

// The playing time in milliseconds of a RIFF/WAVE file of `fileSize` bytes,
// from its first bytes `head` (up to and including the "data" chunk's header
// is enough). The sound is taken to be no longer than the bytes the file
// holds after that header, so a damaged size cannot promise hours. -1 when
// `head` is not a WAVE header or gives no usable rate or data chunk.
qint64 wavDurationMs(QByteArrayView head, qint64 fileSize);

} // namespace kivra::presenter
