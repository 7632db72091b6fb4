#pragma once

#include "FixedText.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kivra::package {

// A record describes its fields, in file order, through a static
// `visit(self, visitor)` that calls `visitor(name, field)` once per field.
// The byte codec, the size computation and the inspector all walk that one
// list, so a field's place in the file is written down exactly once.
template <class T>
concept Record = requires(T& r) {
    T::visit(r, [](const char*, auto&) {});
};

// Appends little-endian values to a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void putI32(std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    void putU32(std::uint32_t value) { putI32(static_cast<std::int32_t>(value)); }
    void putI16(std::int16_t value) {
        const auto u = static_cast<std::uint16_t>(value);
        out_.push_back(static_cast<std::uint8_t>(u));
        out_.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    void putBytes(std::span<const char> bytes) {
        for (const char c : bytes)
            out_.push_back(static_cast<std::uint8_t>(c));
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Reads little-endian values from a byte span. The caller checks the length
// once up front (see decode), so the getters do not check it again.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::int32_t getI32() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= std::uint32_t{data_[pos_ + i]} << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }
    std::uint32_t getU32() { return static_cast<std::uint32_t>(getI32()); }
    std::int16_t getI16() {
        const auto u = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return static_cast<std::int16_t>(u);
    }
    void getBytes(std::span<char> out) {
        for (char& c : out)
            c = static_cast<char>(data_[pos_++]);
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

namespace detail {

struct SizeCounter {
    std::size_t bytes = 0;
    constexpr void operator()(const char*, const std::int32_t&) { bytes += 4; }
    constexpr void operator()(const char*, const std::uint32_t&) { bytes += 4; }
    constexpr void operator()(const char*, const std::int16_t&) { bytes += 2; }
    template <std::size_t N>
    constexpr void operator()(const char*, const FixedText<N>&) {
        bytes += N;
    }
    template <Record R>
    constexpr void operator()(const char*, const R& r) {
        R::visit(r, *this);
    }
    template <class T, std::size_t N>
    constexpr void operator()(const char* name, const std::array<T, N>& items) {
        for (const T& item : items)
            (*this)(name, item);
    }
};

struct Encoder {
    ByteWriter& out;
    void operator()(const char*, const std::int32_t& v) { out.putI32(v); }
    void operator()(const char*, const std::uint32_t& v) { out.putU32(v); }
    void operator()(const char*, const std::int16_t& v) { out.putI16(v); }
    template <std::size_t N>
    void operator()(const char*, const FixedText<N>& t) {
        out.putBytes(t.bytes());
    }
    template <Record R>
    void operator()(const char*, const R& r) {
        R::visit(r, *this);
    }
    template <class T, std::size_t N>
    void operator()(const char* name, const std::array<T, N>& items) {
        for (const T& item : items)
            (*this)(name, item);
    }
};

struct Decoder {
    ByteReader& in;
    void operator()(const char*, std::int32_t& v) { v = in.getI32(); }
    void operator()(const char*, std::uint32_t& v) { v = in.getU32(); }
    void operator()(const char*, std::int16_t& v) { v = in.getI16(); }
    template <std::size_t N>
    void operator()(const char*, FixedText<N>& t) {
        in.getBytes(t.bytes());
    }
    template <Record R>
    void operator()(const char*, R& r) {
        R::visit(r, *this);
    }
    template <class T, std::size_t N>
    void operator()(const char* name, std::array<T, N>& items) {
        for (T& item : items)
            (*this)(name, item);
    }
};

} // namespace detail

// The number of bytes a record takes in a file.
template <Record R>
constexpr std::size_t encodedSize() {
    detail::SizeCounter counter;
    const R record{};
    R::visit(record, counter);
    return counter.bytes;
}

// Appends the record's bytes to `out`.
template <Record R>
void encodeInto(const R& record, std::vector<std::uint8_t>& out) {
    ByteWriter writer(out);
    detail::Encoder encoder{writer};
    R::visit(record, encoder);
}

template <Record R>
std::vector<std::uint8_t> encode(const R& record) {
    std::vector<std::uint8_t> out;
    out.reserve(encodedSize<R>());
    encodeInto(record, out);
    return out;
}

// Decodes a record from the start of `bytes`. Returns false, leaving the
// record untouched, when `bytes` is shorter than the record.
template <Record R>
bool decode(std::span<const std::uint8_t> bytes, R& record) {
    if (bytes.size() < encodedSize<R>())
        return false;
    ByteReader reader(bytes);
    detail::Decoder decoder{reader};
    R::visit(record, decoder);
    return true;
}

} // namespace kivra::package
