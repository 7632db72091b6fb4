#pragma once

#include "package/ByteCodec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kivra::inspect {

// Writes indented JSON with keys in the order they are given, so that the
// output reads in file order.
class JsonWriter {
public:
    // `key` is null for array elements and the top-level value.
    void beginObject(const char* key = nullptr);
    void endObject();
    void beginArray(const char* key = nullptr);
    void endArray();
    void number(const char* key, std::int64_t value);
    void boolean(const char* key, bool value);
    void string(const char* key, std::string_view utf8);

    const std::string& text() const { return out_; }

private:
    void startValue(const char* key);
    void close(char bracket);

    std::string out_;
    int depth_ = 0;
    bool firstInContainer_ = true;
};

// Writes a record's fields in file order: numbers as numbers, text fields
// after CutAtNull, nested records as objects, repeated fields as arrays.
struct JsonFields {
    JsonWriter& json;

    void operator()(const char* key, const std::int32_t& v) { json.number(key, v); }
    void operator()(const char* key, const std::uint32_t& v) { json.number(key, v); }
    void operator()(const char* key, const std::int16_t& v) { json.number(key, v); }
    template <std::size_t N>
    void operator()(const char* key, const package::FixedText<N>& t) {
        json.string(key, t.text());
    }
    template <package::Record R>
    void operator()(const char* key, const R& r) {
        json.beginObject(key);
        R::visit(r, *this);
        json.endObject();
    }
    template <class T, std::size_t N>
    void operator()(const char* key, const std::array<T, N>& items) {
        json.beginArray(key);
        for (const T& item : items)
            (*this)(nullptr, item);
        json.endArray();
    }
};

} // namespace kivra::inspect
