/*
 * Builds pretty-printed JSON text in a single string as values are added one at a time. startValue
 * writes the separator, the line break and the two-space indent from depth_ and firstInContainer_,
 * and close undoes one level. Every begin call therefore needs a matching end call. For example,
 * beginObject(), number("a", 1), endObject() produces "{\n  \"a\": 1\n}\n".
 */
#include "JsonWriter.h"

#include <cstdio>

namespace kivra::inspect {
namespace {

void appendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

void JsonWriter::startValue(const char* key) {
    // The top-level value gets no comma or line break, so the document starts directly with its
    // bracket.
    if (depth_ > 0) {
        if (!firstInContainer_)
            out_ += ',';
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }
    firstInContainer_ = false;
    if (key) {
        appendQuoted(out_, key);
        out_ += ": ";
    }
}

void JsonWriter::close(char bracket) {
    --depth_;
    // A container with no values keeps firstInContainer_ true, so it closes on the same line as
    // "{}" or "[]".
    if (!firstInContainer_) {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }
    out_ += bracket;
    // Clearing the flag makes the next sibling after this container get its comma.
    firstInContainer_ = false;
    if (depth_ == 0)
        out_ += '\n';
}

void JsonWriter::beginObject(const char* key) {
    startValue(key);
    out_ += '{';
    ++depth_;
    firstInContainer_ = true;
}

void JsonWriter::endObject() {
    close('}');
}

void JsonWriter::beginArray(const char* key) {
    startValue(key);
    out_ += '[';
    ++depth_;
    firstInContainer_ = true;
}

void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::number(const char* key, std::int64_t value) {
    startValue(key);
    out_ += std::to_string(value);
}

void JsonWriter::boolean(const char* key, bool value) {
    startValue(key);
    out_ += value ? "true" : "false";
}

void JsonWriter::string(const char* key, std::string_view utf8) {
    startValue(key);
    appendQuoted(out_, utf8);
}

} // namespace kivra::inspect
