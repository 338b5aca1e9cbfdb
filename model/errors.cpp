/*
 * Builds the message texts of the error types, so that each exception carries its full text from
 * construction.
 */
#include "model/errors.h"

namespace pelk {

namespace {

std::string ConversionText(std::string_view field) {
    std::string text;
    AppendConversionText(text, field);
    return text;
}

}  // namespace

// Adds to the end and keeps what text already holds; the field 4x adds '4x' is not a valid integer
// value.
void AppendConversionText(std::string& text, std::string_view field) {
    text += '\'';
    text += field;
    text += "' is not a valid integer value";
}

// The base is constructed before field_, so the message has to come from the parameter.
ConversionError::ConversionError(const std::string& field) : PelkError(ConversionText(field)), field_(field) {}

ListIndexError::ListIndexError(std::int32_t index)
    : PelkError("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {}

FileOpenError::FileOpenError(const std::string& fullPath, const std::string& systemText)
    : PelkError("Cannot open file \"" + fullPath + "\". " + systemText) {}

FileReadError::FileReadError(const std::string& fullPath, const std::string& systemText)
    : PelkError("Cannot read file \"" + fullPath + "\". " + systemText) {}

}  // namespace pelk
