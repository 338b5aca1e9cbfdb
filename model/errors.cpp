#include "model/errors.h"

namespace pelk {

ConversionError::ConversionError(const std::string& field)
    : PelkError("'" + field + "' is not a valid integer value"), field_(field) {}

ListIndexError::ListIndexError(std::int32_t index)
    : PelkError("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {}

FileOpenError::FileOpenError(const std::string& fullPath, const std::string& systemText)
    : PelkError("Cannot open file \"" + fullPath + "\". " + systemText) {}

FileReadError::FileReadError(const std::string& fullPath, const std::string& systemText)
    : PelkError("Cannot read file \"" + fullPath + "\". " + systemText) {}

}  // namespace pelk
