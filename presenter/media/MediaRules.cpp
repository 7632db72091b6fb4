#include "MediaRules.h"

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace kivra::presenter {

QString mciDeviceType(const QString& fileName) {
    // Exactly the last four characters, case and all: the callers name
    // their files in lower case, and an upper-case MIDI name is deliberately
    // handed to the general player like any other file.
    const QString ending = fileName.right(4);
    if (ending == QLatin1String(".avi"))
        return QStringLiteral("AviVideo");
    if (ending == QLatin1String(".rmi") || ending == QLatin1String(".mid"))
        return QStringLiteral("sequencer");
    return QStringLiteral("MPEGVideo");
}

qint64 leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
    };
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number, whose range is one larger, so the
    // most negative value is read exactly; both directions saturate.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        if (value < (lowest + digit) / 10) {
            value = lowest;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    return value == lowest ? std::numeric_limits<qint64>::max() : -value;
}

PlayRange mciPlayRange(const QString& from, const QString& to, qint64 length) {
    PlayRange range{1, length};
    if (!from.isEmpty())
        range.start = leadingNumber(from);
    if (!to.isEmpty())
        range.end = leadingNumber(to);
    return range;
}

qint64 wavDurationMs(QByteArrayView head, qint64 fileSize) {
    const auto u32At = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(head.data() + at);
    };
    if (head.size() < 12 || head.first(4) != "RIFF" || head.sliced(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    qsizetype at = 12;
    while (at + 8 <= head.size()) {
        const QByteArrayView id = head.sliced(at, 4);
        const quint32 size = u32At(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size())
                return -1;
            byteRate = u32At(body + 8);
        } else if (id == "data") {
            if (byteRate == 0)
                return -1;
            const qint64 present = std::max<qint64>(fileSize - body, 0);
            const qint64 bytes = std::min<qint64>(size, present);
            return bytes * 1000 / byteRate;
        }
        // Chunks are padded to an even length.
        at = body + qsizetype(size) + qsizetype(size & 1);
    }
    return -1;
}

} // namespace kivra::presenter
