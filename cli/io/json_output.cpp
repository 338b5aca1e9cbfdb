#include "cli/io/json_output.h"

#include <nlohmann/json.hpp>

#include "cli/io/buffered_writer.h"
#include "cli/io/shown_text.h"

namespace pelk {

namespace {

// Every string has been made valid UTF-8 on its way in; should one not be, the library's
// replacement character is better than a document cut off by an exception.
std::string Encoded(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Json JsonText(std::string_view bytes) { return ValidUtf8Text(bytes); }

void WriteJson(BufferedWriter& out, const Json& document) { out.Write(Encoded(document) + "\n"); }

void JsonStream::BeforeItem() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!counts_.empty() && counts_.back()++ > 0) out_.Write(",");
}

void JsonStream::BeginObject() {
    BeforeItem();
    out_.Write("{");
    counts_.push_back(0);
}

void JsonStream::EndObject() {
    out_.Write("}");
    counts_.pop_back();
}

void JsonStream::BeginArray() {
    BeforeItem();
    out_.Write("[");
    counts_.push_back(0);
}

void JsonStream::EndArray() {
    out_.Write("]");
    counts_.pop_back();
}

void JsonStream::Key(std::string_view key) {
    BeforeItem();
    out_.Write(Encoded(JsonText(key)) + ":");
    afterKey_ = true;
}

void JsonStream::Value(const Json& value) {
    BeforeItem();
    out_.Write(Encoded(value));
}

void JsonStream::Member(std::string_view key, const Json& value) {
    Key(key);
    Value(value);
}

void JsonStream::Finish() { out_.Write("\n"); }

}  // namespace pelk
