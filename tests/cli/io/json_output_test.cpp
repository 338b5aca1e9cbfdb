// The JSON stream: containers opened and closed by hand, every value the library's, and the
// whole a document a parser reads back as it was meant.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <string>

#include "cli/io/buffered_writer.h"
#include "cli/io/json_output.h"

namespace pelk {
namespace {

// What a writer sent to an in-memory file.
class Written {
public:
    // memfd_create gives an anonymous file in memory, so nothing is left on disk; writer_ borrows
    // the descriptor, which must be open before it is handed over.
    Written() : fd_(::memfd_create("json", MFD_CLOEXEC)), writer_(fd_) {}
    ~Written() { ::close(fd_); }
    BufferedWriter& Writer() { return writer_; }
    // Flushes first, because bytes still in the writer's buffer are not yet in the file. lseek to
    // the end gives the size, and pread reads from offset 0 without moving the position, so later
    // writes still append.
    std::string Text() {
        writer_.Flush();
        std::string text(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
        EXPECT_EQ(::pread(fd_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
        return text;
    }

private:
    // Declared before writer_, since members are initialised in this order and writer_ takes fd_.
    int fd_;
    BufferedWriter writer_;
};

TEST(JsonStream, NestedContainersAndMembersMakeOneDocument) {
    Written written;
    JsonStream json(written.Writer());
    json.BeginObject();
    json.Key("faults");
    json.BeginArray();
    json.Value(Json{{"line", 2}, {"message", "'' is \"empty\""}});
    json.Value(Json{{"line", 3}});
    json.EndArray();
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.Key("nested");
    json.BeginObject();
    json.Member("k", 1);
    json.EndObject();
    // Control characters may not stand raw in a JSON string, so the parse below fails unless the
    // 0x1b is written escaped.
    json.Member("files", Json::array({Json{{"file", "a\x1b"}}}));
    json.Member("lines", 6);
    json.EndObject();
    json.Finish();

    const std::string text = written.Text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // Compares parsed values, which ignores member order; the order is therefore checked on the
    // text afterwards.
    EXPECT_EQ(nlohmann::json::parse(text),
              (nlohmann::json{{"faults", {{{"line", 2}, {"message", "'' is \"empty\""}}, {{"line", 3}}}},
                              {"empty", nlohmann::json::array()},
                              {"nested", {{"k", 1}}},
                              {"files", {{{"file", "a\x1b"}}}},
                              {"lines", 6}}));
    // Members in the order they were written.
    EXPECT_LT(text.find("\"faults\""), text.find("\"lines\""));
}

TEST(JsonStream, TextThatIsNoUtf8IsWrittenAsEscapesAndStillParses) {
    Written written;
    // The byte 0xFF becomes the four characters \xff, whose backslash JSON doubles and the parser
    // halves again; the two-byte letter is valid and stays as it is.
    WriteJson(written.Writer(), Json{{"file", JsonText("list\xff.txt")}, {"key", JsonText("\xC3\xA6")}});
    const nlohmann::json doc = nlohmann::json::parse(written.Text());
    EXPECT_EQ(doc.at("file"), "list\\xff.txt");
    EXPECT_EQ(doc.at("key"), "\xC3\xA6");
}

}  // namespace
}  // namespace pelk
