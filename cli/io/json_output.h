#pragma once
// pelk's machine-readable output: one JSON document on standard output, every value encoded by
// nlohmann::json. A document that is small (show, a count) is built whole and written with
// WriteJson; one whose arrays grow with the list (check's faults, classes' lines) is written as
// it is made through JsonStream, so that a list of any length still costs little memory: the
// stream only opens and closes the containers and puts the commas, each member and element is
// the library's.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pelk {

class BufferedWriter;

// Keys in the order they are added, as a reader expects them ("line", "class", "first").
using Json = nlohmann::ordered_json;

// Bytes from outside (a file name, a message quoting a line) as a JSON string: JSON text is
// UTF-8, so a byte that is not is written \xNN, as pelk shows it on a terminal.
Json JsonText(std::string_view bytes);

// The document on one line, and a newline.
void WriteJson(BufferedWriter& out, const Json& document);

class JsonStream {
public:
    explicit JsonStream(BufferedWriter& out) : out_(out) {}
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // In an object: the key of the member that the next value or container is.
    void Key(std::string_view key);
    void Value(const Json& value);
    void Member(std::string_view key, const Json& value);
    // After the outermost container: the newline that ends the document.
    void Finish();

private:
    void BeforeItem();

    BufferedWriter& out_;
    std::vector<int> counts_;  // per open container, its items so far
    bool afterKey_ = false;
};

}  // namespace pelk
