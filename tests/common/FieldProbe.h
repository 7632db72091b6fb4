#pragma once

// Encodes a record in which exactly one field, named by its path
// ("settings.volume", "titles[2]", "picture.left"), holds a marker and every
// other field is zero or NUL. The bytes then show where the codec put that
// field and how wide it made it, independently of how the codec is written.

#include "package/ByteCodec.h"

#include <QByteArray>
#include <QTest>
#include <functional>
#include <map>
#include <string>

namespace kivra::test {

struct MarkerSetter {
    std::string wanted;
    std::string prefix;
    bool found = false;

    bool matches(const char* name) const { return prefix + name == wanted; }
    void operator()(const char* name, std::int32_t& v) {
        if (matches(name)) {
            v = 0x44434241; // "ABCD" little-endian
            found = true;
        }
    }
    void operator()(const char* name, std::uint32_t& v) {
        if (matches(name)) {
            v = 0x44434241;
            found = true;
        }
    }
    void operator()(const char* name, std::int16_t& v) {
        if (matches(name)) {
            v = 0x4241; // "AB"
            found = true;
        }
    }
    template <std::size_t N>
    void operator()(const char* name, package::FixedText<N>& t) {
        if (matches(name)) {
            t.assign(std::string(N, 'Z'));
            found = true;
        }
    }
    template <package::Record R>
    void operator()(const char* name, R& r) {
        const std::string saved = prefix;
        prefix += std::string(name) + ".";
        R::visit(r, *this);
        prefix = saved;
    }
    template <class T, std::size_t N>
    void operator()(const char* name, std::array<T, N>& items) {
        for (std::size_t i = 0; i < N; ++i) {
            const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
            (*this)(element.c_str(), items[i]);
        }
    }
};

// The record's bytes with only `fieldPath` marked; empty when no field has
// that path.
template <package::Record R>
QByteArray encodeWithMarker(const std::string& fieldPath) {
    R record{};
    MarkerSetter setter{fieldPath, {}};
    R::visit(record, setter);
    if (!setter.found)
        return {};
    const auto bytes = package::encode(record);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// What encodeWithMarker should give for a field at `offset` of `width` bytes
// in a record of `recordSize` bytes; `type` is "long", "integer" or "text".
inline QByteArray expectedMarkerBytes(int recordSize, int offset, int width,
                                      const QByteArray& type) {
    QByteArray bytes(recordSize, '\0');
    const QByteArray marker = type == "long"      ? QByteArray("ABCD")
                              : type == "integer" ? QByteArray("AB")
                                                  : QByteArray(width, 'Z');
    bytes.replace(offset, marker.size(), marker);
    return bytes;
}

// A data-driven layout table: one row per field, checked by checkFieldLayout.
inline void addFieldLayoutColumns() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("type");
}

inline void addFieldLayoutRow(const char* record, const char* field, int offset, int width,
                              const char* type) {
    QTest::addRow("%s.%s", record, field)
        << QByteArray(record) << QByteArray(field) << offset << width << QByteArray(type);
}

// The records a layout table may name: name -> (probe, size in bytes).
using FieldLayoutProbes =
    std::map<QByteArray, std::pair<std::function<QByteArray(const std::string&)>, int>>;

template <package::Record R>
std::pair<QByteArray, std::pair<std::function<QByteArray(const std::string&)>, int>>
layoutProbe(const char* name) {
    return {name, {encodeWithMarker<R>, static_cast<int>(package::encodedSize<R>())}};
}

// Checks the current row of a layout table; call it last in the test.
inline void checkFieldLayout(const FieldLayoutProbes& probes) {
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, field);
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(QByteArray, type);

    const int typeWidth = type == "long" ? 4 : type == "integer" ? 2 : width;
    QCOMPARE(width, typeWidth);
    const auto& [probe, recordSize] = probes.at(record);
    const QByteArray bytes = probe(field.toStdString());
    QVERIFY2(!bytes.isEmpty(), "no field of that name");
    QCOMPARE(bytes, expectedMarkerBytes(recordSize, offset, width, type));
}

} // namespace kivra::test
